// The game clock's script command and the daily bonus's dump fields.
#include <string>

#include "app/GameApp.h"
#include "app/Options.h"
#include "data/DateTime.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"

namespace app {

void GameApp::AddDailyHooks(ScriptHooks& h) {
  // The clock restarts from the given date-time and runs on with the loop, as --now does from the start.
  h.setNow = [this](const std::string& text) -> std::optional<std::string> {
    std::optional<DateTime> at = ParseNowOption(text);
    if (!at) return "now takes a local date-time such as 2026-03-05T10:00:00, not '" + text + "'";
    const double from = world_->clock().realtimeSinceStartup();
    DateTime::InstallClock(DateTime::OffsetClock(*at, [this, from] {
      return world_ ? world_->clock().realtimeSinceStartup() - from : 0.0;
    }));
    return std::nullopt;
  };
}

void GameApp::DumpDaily(nlohmann::json& j) {
  j["now"] = DateTime::Now().ToIsoString();
  bool open = false;
  if (engine::GameObject* panel = world_->Find("Panel_DailyBonus")) open = panel->activeInHierarchy();
  std::string claim;
  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) {
    const DateTime at = users->Data().AttenDateTime.Value();
    if (at != DateTime::MinValue()) claim = at.ToIsoString();
  }
  j["daily"] = {{"open", open}, {"claim", claim}};
}

}  // namespace app
