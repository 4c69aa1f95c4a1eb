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
  /// Reads the static field `field` of the Android class `className` (recorded with the field as its
  /// method). Answers nothing here unless a test gives the engine's player class an activity.
  static std::any GetStatic(const std::string& className, const std::string& field);
  /// Constructs an object of the Android class `className` (recorded as the method "<init>"): a new
  /// object of that class, unless the responder answers another one or raises.
  static AndroidObject NewObject(const std::string& className, std::vector<std::any> args = {});
  /// Runs `action` on the activity's UI thread (recorded as its "runOnUiThread"). This build has no
  /// separate UI thread: the action runs at once, after the responder has had its say.
  static void RunOnUiThread(const AndroidObject& activity, const std::function<void()>& action);

  /// The engine's Android player class and its static field holding the current activity.
  static constexpr const char* kPlayerClass = "com.bubbleshooter.engine.GamePlayer";
  static constexpr const char* kCurrentActivityField = "currentActivity";

  /// Every call so far, oldest first.
  static const std::vector<Call>& Calls();
  /// Tests only: answers the calls from now on (an empty responder answers nothing again).
  static void SetResponderForTests(Responder responder);
  /// Tests only: the activity the player class's current-activity field holds (and whose
  /// "getApplicationContext" answers a context); an empty object: none, as on the desktop.
  static void SetPlayerActivityForTests(AndroidObject activity);
  /// Tests only: forgets the calls, the responder and the player activity.
  static void ResetForTests();
};

}  // namespace platform
