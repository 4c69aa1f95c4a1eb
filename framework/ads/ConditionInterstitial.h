#pragma once
#include <functional>
#include <utility>

namespace Advertisement::Msg {

/// Asks the ad manager for its interstitial decision before a level starts: it shows an interstitial
/// first when one is due for `Level`, then runs `InterstitialAction` (at once when none is due).
class ConditionInterstitial {
 public:
  ConditionInterstitial(int level, std::function<void()> interstitialAction)
      : level_(level), interstitialAction_(std::move(interstitialAction)) {}

  int Level() const { return level_; }
  /// What starts the level; may be empty.
  const std::function<void()>& InterstitialAction() const { return interstitialAction_; }

 private:
  int level_;
  std::function<void()> interstitialAction_;
};

}  // namespace Advertisement::Msg
