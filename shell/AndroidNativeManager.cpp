/*
 * Sends permission calls to an Android plug-in object and hands its text replies to the callback
 * waiting for that kind. Awake subscribes to the "CallGameFunc" message and fetches the activity;
 * isSet goes up only if that works, and CallJavaFunc returns at once while it is down.
 * CallJavaFunc stores the callback before it reaches the plug-in, and CallGameFunc later takes it
 * out and runs it. The request callback is static and so shared by every bridge, while the query
 * callback belongs to one.
 */
#include "shell/AndroidNativeManager.h"

#include <exception>
#include <sstream>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "platform/AndroidBridge.h"
#include "platform/AndroidException.h"

namespace {
using platform::AndroidBridge;
using platform::AndroidObject;

// Searches depth first: the object itself, then each child's whole subtree in order, stopping at
// the first match.
AndroidNativeManager* FindIn(engine::GameObject& obj) {
  if (auto* m = obj.GetComponent<AndroidNativeManager>()) return m;
  for (engine::Transform* c : obj.transform().children())
    if (AndroidNativeManager* m = FindIn(c->gameObject())) return m;
  return nullptr;
}
}  // namespace

AndroidNativeManager* AndroidNativeManager::Instance() {
  if (AndroidNativeManager* m = instance.get()) return m;
  engine::World* w = engine::World::Current();
  if (!w) return nullptr;
  for (engine::GameObject* root : w->roots())
    if (AndroidNativeManager* m = FindIn(*root)) {
      instance = engine::Ref<AndroidNativeManager>(m);
      return m;
    }
  engine::GameObject& obj = w->CreateObject(kObjectName);
  w->DontDestroyOnLoad(obj);
  auto& m = obj.AddComponent<AndroidNativeManager>();
  instance = engine::Ref<AndroidNativeManager>(&m);
  return &m;
}

void AndroidNativeManager::Awake() {
  if (!instance.get()) instance = engine::Ref<AndroidNativeManager>(this);
  // The pointer form of any_cast gives null on a type mismatch, so both a std::string and a C
  // string are accepted and an argument of another type is ignored.
  OnMessage("CallGameFunc", [this](const std::any& arg) {
    if (auto* text = std::any_cast<std::string>(&arg)) CallGameFunc(*text);
    else if (auto* chars = std::any_cast<const char*>(&arg)) CallGameFunc(*chars);
  });
  try {
    std::any activity = AndroidBridge::GetStatic(AndroidBridge::kPlayerClass, AndroidBridge::kCurrentActivityField);
    auto* object = std::any_cast<AndroidObject>(&activity);
    if (!object || !*object) throw platform::AndroidException("no current Android activity");
    std::any context = AndroidBridge::CallMethod(*object, "getApplicationContext");
    // Assigned only after both bridge calls have returned, so an exception from either leaves the
    // activity and isSet untouched. A context of another type leaves currentContext as it was, yet
    // the bridge still counts as set.
    currentActivity = *object;
    if (auto* c = std::any_cast<AndroidObject>(&context)) currentContext = *c;
    isSet = true;
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[AndroidNativeManager] Awake error : ") + e.what());
  }
}

void AndroidNativeManager::OnDestroy() {
  if (instance.get() == this) instance = {};
}

std::string AndroidNativeManager::TypeName(AndroidNativeDataType type) {
  switch (type) {
    case AndroidNativeDataType::EssentialData: return "EssentialData";
    case AndroidNativeDataType::AdditionalData: return "AdditionalData";
    case AndroidNativeDataType::RegistGCMID: return "RegistGCMID";
    case AndroidNativeDataType::RegistAccountIdxWithGCM: return "RegistAccountIdxWithGCM";
    case AndroidNativeDataType::LogoutGCM: return "LogoutGCM";
    case AndroidNativeDataType::RequestPermissions: return "RequestPermissions";
    case AndroidNativeDataType::Permissions: return "Permissions";
  }
  return {};
}

void AndroidNativeManager::CallJavaFunc(AndroidNativeDataType dataType, Callback callback, const std::string&,
                                        const std::string&) {
  if (!isSet) return;
  // The plug-in's method name follows the enumerator's name: `Permissions` calls "GetPermissions"
  // and `RequestPermissions` calls "GetRequestPermissions".
  const std::string method = "Get" + TypeName(dataType);
  try {
    if (dataType == AndroidNativeDataType::RequestPermissions) {
      RequestPermissionsCB = std::move(callback);
      const AndroidObject activity = currentActivity;
      // The task captures copies of the activity and the method name, not `this`, so it does not
      // need the bridge to be alive when it runs. It has its own try block because the outer one
      // cannot catch what is thrown after CallJavaFunc has returned.
      AndroidBridge::RunOnUiThread(activity, [activity, method] {
        try {
          AndroidObject requester = AndroidBridge::NewObject(kRequesterClass, {activity});
          AndroidBridge::CallMethod(requester, method);
        } catch (const std::exception& e) {
          engine::Log::Info(std::string("[AndroidNativeManager] CallJavaFunc error : ") + e.what());
        }
      });
    } else if (dataType == AndroidNativeDataType::Permissions) {
      PermissionsCB = std::move(callback);
      AndroidObject requester = AndroidBridge::NewObject(kRequesterClass, {currentActivity});
      AndroidBridge::CallMethod(requester, method);
    }
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[AndroidNativeManager] CallJavaFunc error : ") + e.what());
  }
}

void AndroidNativeManager::CallGameFunc(const std::string& reply) {
  std::vector<std::string> lines;
  std::istringstream in(reply);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  if (lines.empty()) return;
  const std::string kind = lines.front();
  // "Permissions\n\nA\nB" gives the kind "Permissions" and the values A and B. A reply with only a
  // kind still runs its callback, with no values.
  const std::vector<std::string> values(lines.begin() + 1, lines.end());
  // The waiting callback is taken out before it runs, so that one it starts may wait anew.
  Callback waiting;
  if (kind == "Permissions") waiting = std::exchange(PermissionsCB, nullptr);
  else if (kind == "RequestPermissions") waiting = std::exchange(RequestPermissionsCB, nullptr);
  if (waiting) waiting(values);
}

// A preference never written reads as 0, which means not asked yet.
bool AndroidNativeManager::HaveAskedPermission() { return engine::Prefs::GetInt(Have_Asked_Permission_Key, 0) == 1; }

void AndroidNativeManager::SetAskedPermission() { engine::Prefs::SetInt(Have_Asked_Permission_Key, 1); }
