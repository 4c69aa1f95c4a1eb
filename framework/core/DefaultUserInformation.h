#pragma once
#include "framework/core/UserInformation.h"

namespace Zorvane::UserId {

/// User information whose two ids start as the device's unique identifier; otherwise it behaves as
/// UserInformation.
class DefaultUserInformation : public UserInformation {
 public:
  DefaultUserInformation();
};

}  // namespace Zorvane::UserId
