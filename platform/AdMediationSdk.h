#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Screen.h"
#include "platform/AdMediationPlan.h"
#include "platform/SdkEvent.h"

namespace engine {
class GameObject;
}

namespace platform {

/// Where a banner or a medium rectangle is created on screen.
enum class AdViewPosition { TopCenter, Centered, BottomCenter };

/// The ad mediation SDK as this desktop build has it. Nothing leaves the machine: every call is kept, in
/// order, for the rest of the run (tests read them), and the ads come from the plan of outcomes
/// (AdMediationPlan; every format fills unless told otherwise).
///
/// Timing: the SDK reports itself initialised in the frame after InitializeSdk; every load answers
/// kLoadSeconds of real time after it was asked for (or never, for a Timeout outcome); a full-screen ad
/// stays on screen kFullScreenSeconds of real time (a rewarded one then rewards and is hidden), unless
/// its plan outcome closes it after kEarlyCloseSeconds or the player taps its close control
/// "Btn_AdClose". The events are global and carry the unit id; they are raised on the main thread from
/// the frame loop, never inside an SDK call.
///
/// On screen: the SDK keeps one object of its own in the current world, across scene loads, holding the
/// full-screen overlay (in front of everything, taking every touch while it shows) and the banner
/// strip (320 x 50 pixels at the bottom centre while a loaded banner is shown). Unit ids and the SDK key
/// are ids of the build: the SDK never writes them to the log.
class AdMediationSdk {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kFullScreenSeconds = 5.0;
  static constexpr double kEarlyCloseSeconds = 1.0;
  static constexpr float kBannerWidth = 320.0f;
  static constexpr float kBannerHeight = 50.0f;
  /// The error code of a load that found no ad, and of a display failure.
  static constexpr int kNoFillCode = 204;
  static constexpr int kDisplayFailedCode = -23;

  /// One recorded call: the operation's name and the unit it was for ("" for none).
  struct Call {
    std::string op;
    std::string unit;
    bool operator==(const Call&) const = default;
  };

  // Set-up.
  static void SetSdkKey(const std::string& key);
  static void InitializeSdk();
  static bool IsSdkInitialized();

  // Banners.
  static void CreateBanner(const std::string& unit, AdViewPosition position);
  static void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
  static void ShowBanner(const std::string& unit);
  static void HideBanner(const std::string& unit);
  /// The banner's layout rectangle in points: x, y from the top-left, width and height.
  static engine::Rect GetBannerLayout(const std::string& unit);
  /// The adaptive banner height for a banner of `width` points (the full screen width when negative).
  static float GetAdaptiveBannerHeight(float width = -1.0f);

  // Interstitials and rewarded ads.
  static void LoadInterstitial(const std::string& unit);
  static bool IsInterstitialReady(const std::string& unit);
  static void ShowInterstitial(const std::string& unit);
  static void LoadRewardedAd(const std::string& unit);
  static bool IsRewardedAdReady(const std::string& unit);
  static void ShowRewardedAd(const std::string& unit);

  // Medium rectangles.
  static void CreateMRec(const std::string& unit, AdViewPosition position);
  static void UpdateMRecPosition(const std::string& unit, float x, float y);
  static void ShowMRec(const std::string& unit);
  static void HideMRec(const std::string& unit);

  // Events: (unit) or (unit, error code); the reward carries its label and amount.
  static SdkEvent<>& OnSdkInitialized();
  static SdkEvent<const std::string&>& OnBannerLoaded();
  static SdkEvent<const std::string&, int>& OnBannerLoadFailed();
  static SdkEvent<const std::string&>& OnInterstitialLoaded();
  static SdkEvent<const std::string&, int>& OnInterstitialLoadFailed();
  static SdkEvent<const std::string&, int>& OnInterstitialDisplayFailed();
  static SdkEvent<const std::string&>& OnInterstitialHidden();
  static SdkEvent<const std::string&>& OnRewardedAdLoaded();
  static SdkEvent<const std::string&, int>& OnRewardedAdLoadFailed();
  static SdkEvent<const std::string&, int>& OnRewardedAdDisplayFailed();
  static SdkEvent<const std::string&>& OnRewardedAdHidden();
  static SdkEvent<const std::string&, const std::string&, int>& OnRewardedAdReceivedReward();
  static SdkEvent<const std::string&>& OnMRecLoaded();
  static SdkEvent<const std::string&, int>& OnMRecLoadFailed();

  // The plan and the record.
  static void SetPlan(AdMediationPlan plan);
  static AdMediationPlan& Plan();
  static const std::vector<Call>& Calls();
  /// The recorded calls of one operation.
  static std::vector<Call> CallsOf(const std::string& op);
  static const std::string& SdkKey();

  // What shows now.
  /// The unit whose full-screen ad is on screen ("" for none).
  static const std::string& FullScreenUnit();
  static bool IsBannerVisible(const std::string& unit);
  static bool IsMRecVisible(const std::string& unit);
  /// The SDK's own object in the current world (nullptr before it is needed).
  static engine::GameObject* Root();
  /// The player's tap on the full-screen ad's close control.
  static void CloseFullScreenEarly();

  // The mediation debugger.
  /// Shows the debugger page ("AdMediationDebugger", in front of the screen): the SDK's key (set or
  /// not), its initialised flag and every ad unit by format and number (in the order of their ids,
  /// never the ids themselves) with its load state. A tap closes it.
  static void ShowMediationDebugger();
  static bool IsMediationDebuggerShowing();
  /// The debugger's text as it would show now.
  static std::string DebuggerReport();

  /// Tests only: forgets everything (calls, plan, units, handlers, the key) and removes its object.
  static void ResetForTests();
};

}  // namespace platform
