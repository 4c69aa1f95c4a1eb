#pragma once
#include "engine/Component.h"
#include "engine/Subscription.h"

/// The honey counter's text: the text item on the same object shows the stored honey (with group
/// separators) from start on, and every later change of it, until the object goes.
class TextHonetQty : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Subscription honey_;
};
