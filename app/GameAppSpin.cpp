// The retry wheel's dump field.
#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "data/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shell/GameDataManager.h"
#include "shell/popups/Popup_AD_RetrySpin.h"

namespace app {

void GameApp::DumpSpin(nlohmann::json& j) {
  const RetrySpinInfoManager& state = GameDataManager::RetrySpinManager;
  // Time already past counts as 0, and the ticks become seconds with a fraction: one and a half
  // times kTicksPerSecond gives 1.5.
  const double left = double(std::max<int64_t>(state.FreeSpinTimeLeft(), 0)) / double(DateTime::kTicksPerSecond);
  // "free" and "left" come from the manager and hold without a wheel in the scene; the other
  // fields keep these defaults until one is found.
  nlohmann::json spin = {{"face", ""},
                         {"free", state.IsAbleToUseFreeSpin()},
                         {"left", std::round(left * 1000) / 1000},
                         {"spinning", false},
                         {"angle", 0.0}};
  Popup_AD_RetrySpin* wheel = nullptr;
  // Stops at the first root that has a wheel; wheel is null again after each root without one.
  for (engine::GameObject* root : world_->roots())
    if ((wheel = root->GetComponentInChildren<Popup_AD_RetrySpin>(true))) break;
  if (wheel) {
    // The face of the spin button shown now; "" while the page is closed.
    const struct {
      const char* name;
      engine::ObjectRef* face;
    } faces[] = {{"FreeSpin", &wheel->goFreeSpinButton},
                 {"ADFreeSpin", &wheel->goADSpinButton},
                 {"HoneySpin", &wheel->goHoneySpinButton}};
    // There is no break, so the last active face in the table wins: with FreeSpin and HoneySpin
    // both active the field reads "HoneySpin".
    for (const auto& f : faces)
      if (engine::GameObject* o = f.face->get(); o && o->activeInHierarchy()) spin["face"] = f.name;
    spin["spinning"] = wheel->isSpining;
    // Rounded to three decimals, so 123.45678 is dumped as 123.457; without a disc the angle stays
    // 0.
    if (engine::GameObject* disc = wheel->goWheelObject.get())
      spin["angle"] = std::round(double(disc->transform().localEulerAngles().z) * 1000) / 1000;
  }
  j["spin"] = spin;
}

}  // namespace app
