/*
 * Reads the device identifier once, so both ids start from the same text.
 */
#include "framework/core/DefaultUserInformation.h"

#include "platform/DeviceId.h"

namespace Zorvane::UserId {

DefaultUserInformation::DefaultUserInformation() {
  const std::string device = platform::DeviceId::UniqueIdentifier();
  userId_ = device;
  pUserId_ = device;
}

}  // namespace Zorvane::UserId
