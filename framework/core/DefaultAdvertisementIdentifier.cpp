/*
 * Calls back synchronously, so the callback has finished by the time GetAdId returns.
 */
#include "framework/core/DefaultAdvertisementIdentifier.h"

#include "platform/DeviceId.h"

namespace Zorvane {

void DefaultAdvertisementIdentifier::GetAdId(Callback callback) {
  if (callback) callback(platform::DeviceId::UniqueIdentifier(), true);
}

}  // namespace Zorvane
