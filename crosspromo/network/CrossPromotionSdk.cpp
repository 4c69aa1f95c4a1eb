/*
 * Forwards static calls to one owned controller, through a gate that opens at the first Initialize
 * made while a controller is installed. Controller, gate and banner size share one function-local
 * state. The order is SetController, then Initialize, then the rest: an Initialize made before
 * that is dropped, not remembered.
 */
#include "crosspromo/network/CrossPromotionSdk.h"

#include <optional>
#include <utility>

#include "crosspromo/network/DeviceDetectingUtils.h"

namespace Zorvane::CrossPromotion::Core {

namespace {
struct State {
  std::unique_ptr<CrossPromotionSdkController> controller;
  bool started = false;  // an Initialize reached the controller
  std::optional<engine::Vec2> bannerSize;
};
State& S() {
  static State s;
  return s;
}
// The controller once an Initialize reached it; null while inert.
CrossPromotionSdkController* Live() {
  State& s = S();
  return s.started ? s.controller.get() : nullptr;
}
}  // namespace

void CrossPromotionSdk::Initialize(const std::string& adKey, bool debugMode,
                                   std::shared_ptr<UserId::IUserInformation> userInformation) {
  State& s = S();
  if (!s.controller) return;
  // Set before the call, so that a facade call made from within the controller's Initialize
  // already gets through Live().
  s.started = true;
  s.controller->Initialize(adKey, debugMode, std::move(userInformation));
}

bool CrossPromotionSdk::IsInitialized() {
  CrossPromotionSdkController* c = Live();
  return c && c->IsInitialized();
}

void CrossPromotionSdk::Load(Data::AdType type) {
  if (CrossPromotionSdkController* c = Live()) c->Load(type);
}

bool CrossPromotionSdk::IsLoaded(Data::AdType type) {
  CrossPromotionSdkController* c = Live();
  return c && c->IsLoaded(type);
}

void CrossPromotionSdk::Show(Data::AdType type) {
  if (CrossPromotionSdkController* c = Live()) c->Show(type);
}

bool CrossPromotionSdk::IsShowing(Data::AdType type) {
  CrossPromotionSdkController* c = Live();
  return c && c->IsShowing(type);
}

void CrossPromotionSdk::Close(Data::AdType type) {
  if (CrossPromotionSdkController* c = Live()) c->Close(type);
}

engine::Vec2 CrossPromotionSdk::GetBannerSize() {
  State& s = S();
  // The screen is measured once; later calls repeat the stored size even if the screen has
  // changed.
  if (!s.bannerSize) {
    s.bannerSize = Utils::DeviceDetectingUtils::IsTablet() ? engine::Vec2{728.0f, 90.0f} : engine::Vec2{320.0f, 50.0f};
  }
  return *s.bannerSize;
}

void CrossPromotionSdk::SetController(std::unique_ptr<CrossPromotionSdkController> controller) {
  State& s = S();
  // Destroys the previous controller, so a pointer obtained earlier from Controller() is no longer
  // valid.
  s.controller = std::move(controller);
  s.started = false;
}

// Skips the started check, so it gives the installed controller even while the facade is inert.
// Ownership stays with the state.
CrossPromotionSdkController* CrossPromotionSdk::Controller() { return S().controller.get(); }

void CrossPromotionSdk::ResetForTests() { S() = State{}; }

}  // namespace Zorvane::CrossPromotion::Core
