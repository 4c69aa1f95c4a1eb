#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/AndroidObject.h"

namespace platform {

/// The bridge to Android classes as this desktop build has it: static methods of a named class and
/// methods of an Android object, called by name with their arguments. There is no Android side here:
/// every call is kept, in order, and answers nothing (an empty value), unless a test installs a
/// responder that answers (or raises an AndroidException) in the Android side's place. Main thread only.
class AndroidBridge {
 public:
  struct Call {
    std::string className;  ///< the class called, or the class of the object called
    int objectId = 0;       ///< 0 for a static call
    std::string method;
    std::vector<std::any> args;
  };
  using Responder = std::function<std::any(const Call&)>;

  /// Calls the static method `method` of the Android class `className`.
  static std::any CallStatic(const std::string& className, const std::string& method, std::vector<std::any> args = {});
  /// Calls `method` on an Android object.
  static std::any CallMethod(const AndroidObject& object, const std::string& method, std::vector<std::any> args = {});
  /// The app's current Android activity.
  static AndroidObject CurrentActivity();

  /// Every call so far, oldest first.
  static const std::vector<Call>& Calls();
  /// Tests only: answers the calls from now on (an empty responder answers nothing again).
  static void SetResponderForTests(Responder responder);
  /// Tests only: forgets the calls and the responder.
  static void ResetForTests();
};

}  // namespace platform
