/*
 * Holds two independent optional ids: setting one leaves the other as it was, and passing nullopt
 * clears it.
 */
#pragma once
#include <optional>
#include <string>

#include "framework/core/IUserInformation.h"

namespace Zorvane::UserId {

/// User information whose two ids start as the device's unique identifier.
class DefaultUserInformation : public IUserInformation {
 public:
  DefaultUserInformation();

  // Returns a reference to the member, so a caller that keeps it sees the value change with the
  // next SetUserId.
  const std::optional<std::string>& UserId() const override { return userId_; }
  void SetUserId(std::optional<std::string> userId) override { userId_ = std::move(userId); }
  const std::optional<std::string>& PUserId() const override { return pUserId_; }
  void SetPUserId(std::optional<std::string> pUserId) override { pUserId_ = std::move(pUserId); }
  // Both an absent id and an empty text count as invalid.
  bool IsUserIdValid() const override { return userId_ && !userId_->empty(); }
  bool IsPUserIdValid() const override { return pUserId_ && !pUserId_->empty(); }

 private:
  std::optional<std::string> userId_;
  std::optional<std::string> pUserId_;
};

}  // namespace Zorvane::UserId
