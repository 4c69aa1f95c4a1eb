/*
 * Forwards id requests to one provider, a function-local static built on the first call and kept
 * until the process ends.
 */
#include "framework/core/AdId.h"

#include "framework/core/AndroidAdvertisementIdentifier.h"

namespace Zorvane {

IAdvertisementIdentifier& AdId::Provider() {
  static std::unique_ptr<IAdvertisementIdentifier> _advertisementIdentifier =
      std::make_unique<AndroidAdvertisementIdentifier>();
  return *_advertisementIdentifier;
}

void AdId::GetAdId(IAdvertisementIdentifier::Callback callback) { Provider().GetAdId(std::move(callback)); }

}  // namespace Zorvane
