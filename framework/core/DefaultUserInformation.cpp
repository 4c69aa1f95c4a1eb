#include "framework/core/DefaultUserInformation.h"

#include "platform/DeviceId.h"

namespace Zorvane::UserId {

DefaultUserInformation::DefaultUserInformation()
    : UserInformation(platform::DeviceId::UniqueIdentifier(), platform::DeviceId::UniqueIdentifier()) {}

}  // namespace Zorvane::UserId
