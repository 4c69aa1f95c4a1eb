#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/AndroidObject.h"

/// The game's bridge to its Android plug-in for runtime permissions: it asks the plug-in class
/// "com.tarvello.androidnative.PermissionRequester" which permissions the app holds, or to request
/// them, and hears the answers as text replies the plug-in sends to the scene object
/// "AndroidNativeManager" ("CallGameFunc"). It also remembers in the preferences whether the user has
/// been asked once. Without an Android activity (the desktop) every call does nothing.
class AndroidNativeManager : public engine::Component {
 public:
  enum class AndroidNativeDataType {
    EssentialData = 0,
    AdditionalData = 1,
    RegistGCMID = 2,
    RegistAccountIdxWithGCM = 3,
    LogoutGCM = 4,
    RequestPermissions = 5,
    Permissions = 6,
  };
  using Callback = std::function<void(const std::vector<std::string>&)>;

  static constexpr const char* kObjectName = "AndroidNativeManager";
  static constexpr const char* kRequesterClass = "com.tarvello.androidnative.PermissionRequester";
  static constexpr const char* Have_Asked_Permission_Key = "Have_Asked_Permission_Key";

  /// The bridge of the current world: the one in the scene, else a new object "AndroidNativeManager"
  /// (kept across scene loads) carrying it.
  static AndroidNativeManager* Instance();

  /// Obtains the current activity and its application context; a failure is logged and leaves the
  /// bridge unset.
  void Awake() override;
  void OnDestroy() override;

  /// Starts a permission query (`Permissions`) or request (`RequestPermissions`); `callback` waits
  /// for the plug-in's reply, replacing one still waiting of the same kind. Other types, and any call
  /// on an unset bridge, do nothing. The two texts are not used.
  void CallJavaFunc(AndroidNativeDataType dataType, Callback callback, const std::string& param1 = {},
                    const std::string& params2 = {});
  /// The plug-in's reply: "\n"-separated lines (empty ones dropped), the kind first ("Permissions" or
  /// "RequestPermissions"), then the values handed to that kind's waiting callback, which is cleared.
  void CallGameFunc(const std::string& reply);

  /// Whether the user has been asked for the permissions once (the preference holds 1).
  static bool HaveAskedPermission();
  static void SetAskedPermission();

  bool isSet = false;
  platform::AndroidObject currentActivity;
  platform::AndroidObject currentContext;
  static inline Callback RequestPermissionsCB;
  Callback PermissionsCB;

  /// The name of a data type ("Permissions"), "" for a value outside the type.
  static std::string TypeName(AndroidNativeDataType type);

 private:
  static inline engine::Ref<AndroidNativeManager> instance;
};
