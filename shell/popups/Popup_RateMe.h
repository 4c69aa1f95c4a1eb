#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"

/// The rate-me popup ("Popup_Rate_Me", type RateMe), opened instead of the stage-clear popup on every
/// 10th level until the player has rated. Both answers close every popup and, on the next frame, lead
/// on to the stage-clear popup; OK also marks the player as having rated (saved) and opens the game's
/// rating page in the store.
class Popup_RateMe : public engine::Component {
 public:
  /// Click sound, every popup closed; next frame: rated flag set and saved, the stage-clear popup
  /// opened, the store's rating page opened.
  void OnClickOK();
  /// Click sound, every popup closed; next frame: the stage-clear popup opened.
  void OnClickNotNow();
  /// The store's page of the game where it is rated (the build setting "GooglePlayStoreURL"); nothing
  /// when the build has none.
  static std::optional<std::string> RatingPageAddress();

 private:
  /// Closes every popup and runs `step` on the next frame. The step is a frame timer of the world, not
  /// a routine of this popup, which has just been closed (and so could run none).
  void CloseAllThen(void (*step)());
  engine::Subscription nextFrame_;
};
