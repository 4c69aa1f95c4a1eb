/*
 * Keeps the store page and the adapter parameters in one state object, created on first use; the
 * getters return references into it and the reset assigns a fresh state over it.
 */
#include "platform/HeaderBiddingSdk.h"

namespace platform {
namespace {
struct State {
  std::string storeUrl;
  std::map<std::tuple<HeaderBiddingSdk::AdUnitKind, std::string, std::string>, HeaderBiddingSdk::Value> params;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void HeaderBiddingSdk::SetApplicationInfo(const std::string& storeUrl) { S().storeUrl = storeUrl; }
const std::string& HeaderBiddingSdk::StoreUrl() { return S().storeUrl; }
void HeaderBiddingSdk::SetAdUnitExtraParameter(AdUnitKind kind, const std::string& adUnitId, const std::string& key,
                                               Value value) {
  // Setting the same kind, unit and key again replaces the earlier value.
  S().params[{kind, adUnitId, key}] = value;
}
const std::map<std::tuple<HeaderBiddingSdk::AdUnitKind, std::string, std::string>, HeaderBiddingSdk::Value>&
HeaderBiddingSdk::ExtraParameters() {
  return S().params;
}
void HeaderBiddingSdk::ResetForTests() { S() = State{}; }

}  // namespace platform
