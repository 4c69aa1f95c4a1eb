#pragma once
#include <optional>
#include <string>

namespace Zorvane::UserId {

/// Who the player is: a user id and a partner (platform) user id, either possibly absent.
class IUserInformation {
 public:
  virtual ~IUserInformation() = default;
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual void SetUserId(std::optional<std::string> userId) = 0;
  virtual const std::optional<std::string>& PUserId() const = 0;
  virtual void SetPUserId(std::optional<std::string> pUserId) = 0;
  /// The user id is present and not empty.
  virtual bool IsUserIdValid() const = 0;
  /// The partner user id is present and not empty.
  virtual bool IsPUserIdValid() const = 0;
};

}  // namespace Zorvane::UserId
