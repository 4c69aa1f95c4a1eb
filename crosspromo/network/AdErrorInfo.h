#pragma once
#include <string>
#include <utility>

#include "crosspromo/network/AdType.h"

namespace Zorvane::CrossPromotion::Data {

/// Why a load of one placement type failed.
struct AdErrorInfo {
  AdErrorInfo(Data::AdType adType, AdErrorType errorType, std::string message)
      : AdType(adType), ErrorType(errorType), Message(std::move(message)) {}

  Data::AdType AdType;
  AdErrorType ErrorType;
  std::string Message;
};

}  // namespace Zorvane::CrossPromotion::Data
