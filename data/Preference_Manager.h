#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

/// The player's small settings in the preferences, one operation per setting with its fixed key and
/// default: tutorial-seen flags ("<level>tut"), the sound switches ("isEffect", "isBGM"), the fail
/// counter ("failCount") and two unused keys ("<level>item", "HeartCount").
class Preference_Manager : public engine::Component {
 public:
  /// Stores `isview` (1 = seen) under the level's "tut" key, then writes the preferences out.
  static void SetTutorialView(int32_t level, int32_t isview);
  /// True when the level's "tut" key holds 1.
  static bool GetTutorialView(int32_t level);
  /// "isEffect": 1 on, 0 off; written out at once.
  static void SetEffectSound(int32_t isEffect);
  /// True only when "isEffect" holds 1 (default 1).
  static bool GetEffectSound();
  /// "isBGM": 1 on, 0 off; written out at once.
  static void SetBGMSound(int32_t isBGM);
  /// True only when "isBGM" holds 1 (default 1).
  static bool GetBGMSound();
  /// "failCount", the end decision's count of failures (not written out by itself).
  static void SetFailCount(int32_t failCount);
  static int32_t GetFailCount();
  static void SetInsertItem(int32_t level, int32_t isused);
  /// True only when the level's "item" key holds 1.
  static bool GetInsertItem(int32_t level);
  static void SetHeartCount(int32_t heartCount);
  static int32_t GetHeartCount();

  /// The key of a level's tutorial-seen flag: the level in decimal followed by "tut".
  static std::string TutorialKey(int32_t level) { return std::to_string(level) + "tut"; }
  static std::string InsertItemKey(int32_t level) { return std::to_string(level) + "item"; }
};
