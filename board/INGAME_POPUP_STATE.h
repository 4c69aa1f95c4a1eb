#pragma once
#include "board/EnumNames.h"

/// Which in-game booster popup is open (kept in GamePlayDatas::currentIngamePopupState).
enum class INGAME_POPUP_STATE : int {
  MODE = 0,
  RAINBOW = 1,
  LONG_GUIDE = 2,
  HONEY_DIPPER = 3,
  SWATTER = 4,
  FIRE_BALL = 5,
  PLUS_5 = 6,
  NONE = 7,
};

template <>
std::span<const EnumEntry<INGAME_POPUP_STATE>> EnumMembers<INGAME_POPUP_STATE>();
