#pragma once
// A stand-in for the cross-promotion network behind CrossPromotionSdk: it records every call into a
// journal and raises the network's events when the test tells it to. A Show raises the type's
// fallback event before it returns when nothing is loaded or the ratio roll is set to fail, as the
// network does; otherwise the ad goes on screen (or, in "ignore" mode, nothing happens at all).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/network/CrossPromotionCallbacks.h"
#include "crosspromo/network/CrossPromotionSdk.h"
#include "crosspromo/network/CrossPromotionSdkController.h"

namespace crosspromo_test {

using Zorvane::CrossPromotion::Core::CrossPromotionCallbacks;
using Zorvane::CrossPromotion::Core::CrossPromotionSdk;
using SdkType = Zorvane::CrossPromotion::Data::AdType;

inline std::string Name(SdkType t) { return std::to_string(static_cast<int>(t)); }

class ControllerDouble : public Zorvane::CrossPromotion::Core::CrossPromotionSdkController {
 public:
  enum class ShowMode { Roll, FailRoll, Ignore };

  /// Installs a new double in the facade and returns it (the facade owns it).
  static ControllerDouble& Install() {
    auto owned = std::make_unique<ControllerDouble>();
    ControllerDouble& d = *owned;
    CrossPromotionSdk::SetController(std::move(owned));
    return d;
  }

  void Initialize(const std::string& adKey, bool debugMode,
                  std::shared_ptr<Zorvane::UserId::IUserInformation> userInformation) override {
    journal.push_back("Initialize");
    key = adKey;
    debug = debugMode;
    user = std::move(userInformation);
    if (initializeAnswers) {
      initialized = true;
      CrossPromotionCallbacks::OnInitializedEvent.Raise();
    }
  }
  bool IsInitialized() const override { return initialized; }
  void Load(SdkType t) override { journal.push_back("Load(" + Name(t) + ")"); }
  bool IsLoaded(SdkType t) const override { return loaded.contains(t) && loaded.at(t); }
  void Show(SdkType t) override {
    journal.push_back("Show(" + Name(t) + ")");
    if (mode == ShowMode::Ignore) return;
    if (!IsLoaded(t) || mode == ShowMode::FailRoll) {
      RaiseFallback(t);
      return;
    }
    showing[t] = true;
    if (t != SdkType::Banner) loaded[t] = false;
  }
  bool IsShowing(SdkType t) const override { return showing.contains(t) && showing.at(t); }
  void Close(SdkType t) override {
    journal.push_back("Close(" + Name(t) + ")");
    showing[t] = false;
  }

  // What the network reports later.
  void FinishLoad(SdkType t) {
    loaded[t] = true;
    Zorvane::CrossPromotion::Data::AdInfo info;
    info.PlacementType = t;
    if (t == SdkType::Banner) CrossPromotionCallbacks::OnBannerLoadedEvent.Raise(info);
    if (t == SdkType::Interstitial) CrossPromotionCallbacks::OnInterstitialLoadedEvent.Raise(info);
    if (t == SdkType::Reward) CrossPromotionCallbacks::OnRewardLoadedEvent.Raise(info);
  }
  void FailLoad(SdkType t) {
    const Zorvane::CrossPromotion::Data::AdErrorInfo error(
        t, Zorvane::CrossPromotion::Data::AdErrorType::NoAdData, "no ad");
    if (t == SdkType::Banner) CrossPromotionCallbacks::OnBannerLoadFailedEvent.Raise(error);
    if (t == SdkType::Interstitial) CrossPromotionCallbacks::OnInterstitialLoadFailedEvent.Raise(error);
    if (t == SdkType::Reward) CrossPromotionCallbacks::OnRewardLoadFailedEvent.Raise(error);
  }
  /// The rewarded ad on screen counts as watched.
  void FinishDisplay() { CrossPromotionCallbacks::OnRewardDisplayFinishedEvent.Raise({}); }
  /// The player closes the full-screen ad on screen.
  void CloseDisplay(SdkType t) {
    showing[t] = false;
    if (t == SdkType::Interstitial) CrossPromotionCallbacks::OnInterstitialDisplayClosedEvent.Raise({});
    if (t == SdkType::Reward) CrossPromotionCallbacks::OnRewardDisplayClosedEvent.Raise({});
  }
  static void RaiseFallback(SdkType t) {
    if (t == SdkType::Banner) CrossPromotionCallbacks::OnBannerFallbackEvent.Raise();
    if (t == SdkType::Interstitial) CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();
    if (t == SdkType::Reward) CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  }
  /// The journal entries that start with `prefix`.
  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& e : journal) n += e.rfind(prefix, 0) == 0;
    return n;
  }

  std::vector<std::string> journal;
  bool initializeAnswers = true;
  bool initialized = false;
  ShowMode mode = ShowMode::Roll;
  std::map<SdkType, bool> loaded, showing;
  std::string key;
  bool debug = false;
  std::shared_ptr<Zorvane::UserId::IUserInformation> user;
};

}  // namespace crosspromo_test
