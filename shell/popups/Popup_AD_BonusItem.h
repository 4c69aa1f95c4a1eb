#pragma once
#include "engine/Component.h"

/// The bonus-item offer: its watch-ad button does nothing. Nothing in the game opens it yet.
class Popup_AD_BonusItem : public engine::Component {
 public:
  void OnClickShowAD();
};
