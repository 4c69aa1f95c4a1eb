#pragma once
#include "engine/Component.h"

/// The power child of the options menu as the world map binds it: a tap opens the quit popup (in its
/// go-to-title form) after closing every popup. On the play screen the same child is bound to
/// Btn_Option::GameOff instead, which asks to quit the level.
class Btn_Option_Power : public engine::Component {
 public:
  void OnClick();
};
