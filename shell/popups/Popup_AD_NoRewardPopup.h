#pragma once
#include "engine/Component.h"

/// The notice that an ad gave no reward; its only button closes it. Nothing in the game opens it yet.
class Popup_AD_NoRewardPopup : public engine::Component {};
