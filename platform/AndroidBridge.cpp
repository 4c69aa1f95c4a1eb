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
  return Answer({object.className, object.id, method, std::move(args)});
}

AndroidObject AndroidBridge::CurrentActivity() { return {"android.app.Activity", 1}; }

const std::vector<AndroidBridge::Call>& AndroidBridge::Calls() { return CallList(); }

void AndroidBridge::SetResponderForTests(Responder responder) { CurrentResponder() = std::move(responder); }

void AndroidBridge::ResetForTests() {
  CallList().clear();
  CurrentResponder() = nullptr;
}

}  // namespace platform
