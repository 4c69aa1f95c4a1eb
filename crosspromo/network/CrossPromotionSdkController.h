#pragma once
#include <memory>
#include <string>

#include "crosspromo/network/AdType.h"
#include "framework/core/IUserInformation.h"

namespace Zorvane::CrossPromotion::Core {

/// The cross-promotion network behind the static facade CrossPromotionSdk: the facade hands every call
/// to the one controller installed with CrossPromotionSdk::SetController. Results come back through
/// the static events of CrossPromotionCallbacks; a Show the network does not put on screen raises the
/// type's fallback event before it returns.
class CrossPromotionSdkController {
 public:
  virtual ~CrossPromotionSdkController() = default;

  /// Starts a session with the server (the key, server and user of the first call are kept).
  virtual void Initialize(const std::string& adKey, bool debugMode,
                          std::shared_ptr<UserId::IUserInformation> userInformation) = 0;
  /// The configuration is present and the session reply with the placement ratios has arrived.
  virtual bool IsInitialized() const = 0;
  virtual void Load(Data::AdType type) = 0;
  /// The type's ad and its creative are ready.
  virtual bool IsLoaded(Data::AdType type) const = 0;
  /// Rolls against the server's ratio, then puts the ad on screen or raises the type's fallback event.
  virtual void Show(Data::AdType type) = 0;
  virtual bool IsShowing(Data::AdType type) const = 0;
  virtual void Close(Data::AdType type) = 0;
};

}  // namespace Zorvane::CrossPromotion::Core
