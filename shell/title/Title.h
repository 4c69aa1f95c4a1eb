#pragma once
#include "engine/Component.h"

/// The title scene's root component ("Title"): answers "Force_Start" when the title becomes current.
class Title : public engine::Component {
 public:
  void Awake() override;
  void Force_Start();
};
