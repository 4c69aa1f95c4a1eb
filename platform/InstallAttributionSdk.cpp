/*
 * Records the key set in advance, the app id and the key passed at start, so that the two keys can
 * be compared afterwards.
 */
#include "platform/InstallAttributionSdk.h"

namespace platform {
namespace {
struct State {
  std::string devKey, appId, startKey;
  bool started = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void InstallAttributionSdk::SetDevKey(const std::string& devKey) { S().devKey = devKey; }
void InstallAttributionSdk::SetAppId(const std::string& appId) { S().appId = appId; }
void InstallAttributionSdk::Start(const std::string& devKey) {
  S().startKey = devKey;
  S().started = true;
}
bool InstallAttributionSdk::Started() { return S().started; }
const std::string& InstallAttributionSdk::AppId() { return S().appId; }
bool InstallAttributionSdk::StartedWithTheKeySet() {
  // Without the emptiness test, starting with an empty key when none was set would count as a
  // match.
  return S().started && !S().devKey.empty() && S().startKey == S().devKey;
}
void InstallAttributionSdk::ResetForTests() { S() = State{}; }

}  // namespace platform
