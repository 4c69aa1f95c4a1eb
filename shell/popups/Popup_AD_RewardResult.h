#pragma once
#include "engine/Component.h"

/// The reward result; its button closes every open popup. Nothing in the game opens it yet.
class Popup_AD_RewardResult : public engine::Component {
 public:
  /// Closes every popup of the popup manager, and this one.
  void OnClick();
};
