/*
 * Stores two optional ids independently of each other, each replaceable at any time and checked
 * only for being present and non-empty.
 */
#pragma once
#include <optional>
#include <string>

#include "framework/core/IUserInformation.h"

namespace Zorvane::UserId {

/// User information with the ids it is given (none by default).
class UserInformation : public IUserInformation {
 public:
  UserInformation() = default;
  UserInformation(std::optional<std::string> userId, std::optional<std::string> pUserId)
      : userId_(std::move(userId)), pUserId_(std::move(pUserId)) {}

  // The reference follows later SetUserId calls; copy the value to keep the old id.
  const std::optional<std::string>& UserId() const override { return userId_; }
  void SetUserId(std::optional<std::string> userId) override { userId_ = std::move(userId); }
  const std::optional<std::string>& PUserId() const override { return pUserId_; }
  void SetPUserId(std::optional<std::string> pUserId) override { pUserId_ = std::move(pUserId); }
  // Presence is tested first, so the string is read only when there is one; no id and an empty id
  // both give false.
  bool IsUserIdValid() const override { return userId_ && !userId_->empty(); }
  bool IsPUserIdValid() const override { return pUserId_ && !pUserId_->empty(); }

 private:
  std::optional<std::string> userId_;
  std::optional<std::string> pUserId_;
};

}  // namespace Zorvane::UserId
