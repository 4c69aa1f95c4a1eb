// The network command of the script driver, and the dump fields of the map's hints and the network.
#include <string>

#include "app/GameApp.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "platform/ReachabilityChecker.h"
#include "shell/GameStart.h"
#include "shell/IRVManager.h"
#include "shell/worldmap/TutorialManagerForWorldMap.h"

namespace app {
namespace {
using Status = ReachabilityChecker::Status;

// The template an object was spawned from: its name up to "(Clone)".
std::string TemplateOf(const engine::ObjectRef& ref) {
  // An empty reference gives "". A name without the suffix is returned whole, because find then
  // yields npos and substr takes everything: "Hint(Clone)" and "Hint" both give "Hint".
  engine::GameObject* o = ref.get();
  if (!o) return "";
  const std::string& name = o->name();
  return name.substr(0, name.find("(Clone)"));
}

// Null while there is no GameStart instance or it holds no manager, so both callers test the
// result before using it.
IRVManager* Irv() {
  Wimbro2::GameStart::GameStart* start = Wimbro2::GameStart::GameStart::Instance();
  return start ? start->mIRVManager.get() : nullptr;
}
}  // namespace

void GameApp::AddLivesHooks(ScriptHooks& h) {
  h.net = [](const std::string& name) -> std::optional<std::string> {
    // The name is matched by spelling against StatusName, so an unlisted status ends in the error
    // text below.
    for (Status s : {Status::Offline, Status::PendingVerification, Status::Error, Status::Mismatch, Status::Verified}) {
      if (ReachabilityChecker::StatusName(s) != name) continue;
      // Set before CheckNow, so that the check runs under the new status. With no checker yet, the
      // status is still set and the command counts as done.
      ReachabilityChecker::SetSimulatedStatus(s);
      IRVManager* irv = Irv();
      if (ReachabilityChecker* checker = irv ? irv->checker.get() : nullptr) checker->CheckNow();
      return std::nullopt;
    }
    return "net: unknown status '" + name + "' (Offline, PendingVerification, Error, Mismatch or Verified)";
  };
}

void GameApp::DumpLives(nlohmann::json& j) {
  // Both keys exist from the start, so the dump keeps its shape when the tutorial manager is
  // absent.
  nlohmann::json pet = {{"overlay", ""}, {"blind", ""}};
  if (engine::GameObject* o = world_->Find("TutorialManagerForWorldMap"))
    if (auto* m = o->GetComponent<TutorialManagerForWorldMap>()) {
      pet["overlay"] = TemplateOf(m->currerntTutorial);
      pet["blind"] = TemplateOf(m->background);
    }
  j["pet"] = pet;
  IRVManager* irv = Irv();
  // "" means there is no manager to ask, as opposed to a named status.
  j["net"] = irv ? std::string(ReachabilityChecker::StatusName(irv->CurrentNetStatus)) : std::string();
}

}  // namespace app
