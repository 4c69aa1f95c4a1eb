#pragma once
#include "engine/Component.h"

/// The base of the popups that give something for watching a rewarded ad: the watch-ad button, the
/// reward the ad layer grants once the ad flow ends (whatever its outcome) and the close button.
/// Subclasses override the three virtual operations, declared here in this order.
class Popup_AD_DefaultPopup : public engine::Component {
 public:
  /// The watch-ad button: closes every popup, shows the loading screen and asks for a rewarded ad
  /// whose end runs OnRewardCallBack (the override of the actual class). A refused request hides the
  /// loading screen again, closes this popup and logs "Show reward failed!!!".
  virtual void OnClickShowAD();
  /// The reward; nothing here.
  virtual void OnRewardCallBack();
  /// An ad that failed or was cancelled; nothing here (the ad layer never reports one).
  virtual void OnFailedCallBack(bool isUserCancel);

  /// Always true.
  bool IsNetVerified() const;
  /// The close button: the close-popup sound, then this popup closed through the popup manager.
  void OnClose();

 protected:
  /// Asks for the rewarded ad bound to OnRewardCallBack; false when the request was refused. The
  /// callback reaches this popup only while it still exists.
  bool RequestRewardAd();
  static void ShowLoading();
  static void HideLoading();
  /// Closes this popup's object through the popup manager (or deactivates it without one).
  void CloseThis();
};
