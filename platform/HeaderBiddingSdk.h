#pragma once
#include <map>
#include <string>
#include <tuple>
#include <variant>

namespace platform {

/// The header-bidding SDK that rides on the ad mediation SDK, as this desktop build has it: it keeps the
/// application information and the adapter parameters it is given (tests read them); nothing leaves the
/// machine. Main thread only.
class HeaderBiddingSdk {
 public:
  enum class AdUnitKind { Banner, Interstitial, Rewarded };
  using Value = std::variant<bool, int>;

  /// The application information record: the app's store page.
  static void SetApplicationInfo(const std::string& storeUrl);
  static const std::string& StoreUrl();
  /// A local extra parameter of the header-bidding adapter on an ad unit of the mediation SDK.
  static void SetAdUnitExtraParameter(AdUnitKind kind, const std::string& adUnitId, const std::string& key, Value value);
  /// The parameters set so far, by (kind, unit id, key).
  static const std::map<std::tuple<AdUnitKind, std::string, std::string>, Value>& ExtraParameters();
  /// Tests only: a fresh SDK.
  static void ResetForTests();
};

}  // namespace platform
