/*
 * Stands in for calls into Java by recording them and making up the answers. Nearly every
 * operation goes through Answer, which logs the call and asks the responder, if one is set; when
 * that gives no value, the caller falls back to its own default. The list, responder, activity and
 * id counter are function-local statics, created on first use.
 */
#include "platform/AndroidBridge.h"

namespace platform {

namespace {
std::vector<AndroidBridge::Call>& CallList() {
  static std::vector<AndroidBridge::Call> calls;
  return calls;
}
AndroidBridge::Responder& CurrentResponder() {
  static AndroidBridge::Responder responder;
  return responder;
}
AndroidObject& PlayerActivity() {
  static AndroidObject activity;
  return activity;
}
int& LastObjectId() {
  static int id = 1000;
  return id;
}
// Records the call before the responder runs, so a responder that reads Calls() finds the current
// one last. An empty result means no answer.
std::any Answer(AndroidBridge::Call call) {
  CallList().push_back(call);
  if (const auto& responder = CurrentResponder()) return responder(CallList().back());
  return {};
}
}  // namespace

std::any AndroidBridge::CallStatic(const std::string& className, const std::string& method, std::vector<std::any> args) {
  return Answer({className, 0, method, std::move(args)});
}

std::any AndroidBridge::CallMethod(const AndroidObject& object, const std::string& method, std::vector<std::any> args) {
  std::any answer = Answer({object.className, object.id, method, std::move(args)});
  if (answer.has_value()) return answer;
  // The given player activity knows its application context.
  if (PlayerActivity() && object.id == PlayerActivity().id && method == "getApplicationContext")
    return AndroidObject{"android.content.Context", PlayerActivity().id + 1};
  return {};
}

// A fixed activity with id 1, neither recorded nor taken from the player activity set by tests.
AndroidObject AndroidBridge::CurrentActivity() { return {"android.app.Activity", 1}; }

std::any AndroidBridge::GetStatic(const std::string& className, const std::string& field) {
  std::any answer = Answer({className, 0, field, {}});
  if (answer.has_value()) return answer;
  if (className == kPlayerClass && field == kCurrentActivityField && PlayerActivity()) return PlayerActivity();
  return {};
}

// Without an answer of type AndroidObject, a new id is handed out, starting at 1001.
AndroidObject AndroidBridge::NewObject(const std::string& className, std::vector<std::any> args) {
  std::any answer = Answer({className, 0, "<init>", std::move(args)});
  if (auto* object = std::any_cast<AndroidObject>(&answer)) return *object;
  return {className, ++LastObjectId()};
}

// Runs the action at once on the calling thread, so it has finished when this returns.
void AndroidBridge::RunOnUiThread(const AndroidObject& activity, const std::function<void()>& action) {
  Answer({activity.className, activity.id, "runOnUiThread", {}});
  if (action) action();
}

const std::vector<AndroidBridge::Call>& AndroidBridge::Calls() { return CallList(); }

void AndroidBridge::SetResponderForTests(Responder responder) { CurrentResponder() = std::move(responder); }

void AndroidBridge::SetPlayerActivityForTests(AndroidObject activity) { PlayerActivity() = std::move(activity); }

// The id counter is kept, so objects created after a reset do not repeat earlier counter ids.
void AndroidBridge::ResetForTests() {
  CallList().clear();
  CurrentResponder() = nullptr;
  PlayerActivity() = {};
}

}  // namespace platform
