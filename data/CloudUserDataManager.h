#pragma once
#include <cstdint>
#include <string>

#include "data/DateTime.h"
#include "data/Singleton.h"
#include "engine/RxStream.h"
#include "engine/Subject.h"

/// The cloud-save hook of the user record. It has no behaviour of its own: Save does nothing and no
/// value is ever sent on CloudUserData.
class CloudUserDataManager : public Singleton<CloudUserDataManager> {
 public:
  static constexpr const char* Key = "userHoneyData";

  struct CloudInfo {
    int32_t honey = 0;
    DateTime time;
  };

  /// Texts of a cloud record (none are ever sent).
  engine::rx::Stream<std::string> CloudUserData() const { return cloudUserData_.AsStream(); }
  /// Called at the end of every user-record save; does nothing.
  void Save() {}

 private:
  engine::Subject<std::string> cloudUserData_;
};
