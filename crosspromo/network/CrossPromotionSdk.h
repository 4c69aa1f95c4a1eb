#pragma once
#include <memory>
#include <string>

#include "crosspromo/network/AdType.h"
#include "crosspromo/network/CrossPromotionSdkController.h"
#include "engine/Math.h"
#include "framework/core/IUserInformation.h"

namespace Zorvane::CrossPromotion::Core {

/// The cross-promotion network's one entry for the rest of the app. Every call goes to the installed
/// controller (CrossPromotionSdkController). Until the first Initialize that reaches a controller the
/// facade is inert: queries answer false, actions do nothing and raise no event. Without a controller
/// it stays so, as the network without its configuration: never initialised, so the ad layer hands
/// every request on to the next source. Main thread only.
class CrossPromotionSdk {
 public:
  CrossPromotionSdk() = delete;

  /// Hands the key, the debug flag (test server) and the player's ids to the network, which starts its
  /// session. Every call reaches the controller; the first one ends the inert state.
  static void Initialize(const std::string& adKey, bool debugMode,
                         std::shared_ptr<UserId::IUserInformation> userInformation);
  static bool IsInitialized();
  static void Load(Data::AdType type);
  static bool IsLoaded(Data::AdType type);
  static void Show(Data::AdType type);
  static bool IsShowing(Data::AdType type);
  static void Close(Data::AdType type);
  /// The banner's size in points, decided when first asked: 728 x 90 on a tablet, else 320 x 50.
  static engine::Vec2 GetBannerSize();

  /// Installs the network (null removes it); the facade is inert again until the next Initialize.
  static void SetController(std::unique_ptr<CrossPromotionSdkController> controller);
  static CrossPromotionSdkController* Controller();

  /// Tests only: no controller, inert, and the banner size decided again at the next ask.
  static void ResetForTests();
};

}  // namespace Zorvane::CrossPromotion::Core
