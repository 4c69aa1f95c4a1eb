#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The ad formats of the mediation SDK.
enum class AdFormat { Banner, Interstitial, Rewarded, MRec };

/// How one ad request of the desktop mediation SDK turns out. Every load takes the next outcome of its
/// format; the outcomes that load (everything but NoFill and Timeout) also decide how the loaded ad
/// then shows.
enum class AdOutcome {
  Fill,         ///< loads; a full-screen ad then shows its whole time (a rewarded one rewards)
  NoFill,       ///< the load fails
  Timeout,      ///< the load never answers
  DisplayFail,  ///< loads, but fails to show
  Close,        ///< loads, and the player closes it early (no reward)
  Reward,       ///< loads, shows its whole time and rewards (as Fill)
};

/// The outcomes the desktop mediation SDK gives, per format: a list taken in order, then Fill; or,
/// in random mode, drawn from a seeded generator among the outcomes that make sense for the format.
class AdMediationPlan {
 public:
  /// The outcome's name as the plan text writes it ("fill", "nofill", "timeout", "displayfail",
  /// "close", "reward").
  static std::string_view Name(AdOutcome outcome);
  static std::optional<AdOutcome> ParseOutcome(std::string_view name);
  /// The format's name in the plan text ("banner", "interstitial", "reward", "mrec").
  static std::string_view Name(AdFormat format);
  static std::optional<AdFormat> ParseFormat(std::string_view name);

  /// Reads a plan text: "random", or entries "format=outcome,outcome,..." separated by ';'
  /// (e.g. "interstitial=nofill,fill;reward=close"). Formats not named get Fill. On a bad text
  /// returns nothing and fills `error`. `seed` seeds random mode.
  static std::optional<AdMediationPlan> Parse(std::string_view text, uint32_t seed, std::string& error);
  /// Random mode with this seed.
  static AdMediationPlan Random(uint32_t seed);

  /// Sets the outcomes of a format (replacing what was left of them).
  void Set(AdFormat format, std::vector<AdOutcome> outcomes) { queued_[format] = std::move(outcomes); }
  /// Takes the next outcome of a format.
  AdOutcome Next(AdFormat format);
  /// What is left of a format's list.
  const std::vector<AdOutcome>& Remaining(AdFormat format) const;
  bool random() const { return random_; }

 private:
  bool random_ = false;
  uint32_t state_ = 1;
  std::map<AdFormat, std::vector<AdOutcome>> queued_;
};

}  // namespace platform
