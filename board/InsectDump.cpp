/*
 * Writes a snapshot of the insects, their riders, the queen and the shooter's state into a JSON
 * object. DumpInsects looks the managers up in the world by name, then fills one key after another
 * from the obstacle holder, the board grid and the shoot manager. Insect and ShownState build the
 * single entries, and Round trims the coordinates. A key whose source object is not found stays
 * null, so a reader can tell "not there" from an empty list.
 */
#include "board/InsectDump.h"

#include <cmath>
#include <string>

#include "board/Bubble.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "obstacles/Obstacle_Ant.h"
#include "obstacles/Obstacle_Beetle.h"
#include "obstacles/Obstacle_Butterfly.h"
#include "obstacles/Obstacle_Cicada.h"
#include "obstacles/Obstacle_DragonFly.h"
#include "obstacles/Obstacle_DungBeetle.h"
#include "obstacles/Obstacle_Fly.h"
#include "obstacles/Obstacle_InsectBug.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Flybug.h"
#include "obstacles/Obstacle_Moth.h"
#include "obstacles/Obstacle_Scorpion.h"
#include "obstacles/Obstacle_StinkBug.h"
#include "obstacles/QueenAnimation_Manager.h"

namespace {

// Keeps four decimals, so 0.26549 becomes 0.2655 and tiny float differences mostly vanish from the
// output.
double Round(double v) { return std::round(v * 1e4) / 1e4; }

/// The name of the first animation state shown among an object's children, or null.
nlohmann::json ShownState(engine::GameObject& o) {
  for (engine::Transform* c : o.transform().childList()) {
    const std::string& n = c->gameObject().name();
    // activeSelf looks at the child's own switch, not at its parents. If several children qualify,
    // the first in child order wins.
    if (c->gameObject().activeSelf() && n.find("Anim") != std::string::npos) return n;
  }
  return nullptr;
}

/// {"type", "count"} of a field insect; null for an object that is none.
nlohmann::json Insect(engine::GameObject& o) {
  // Builds the entry shared by all kinds. Kinds without hit points pass nullptr, which becomes a
  // null count, so the key is present either way.
  auto entry = [&o](const char* type, nlohmann::json count) {
    const engine::Vec3 p = o.transform().position();
    return nlohmann::json{{"type", type}, {"count", count}, {"anim", ShownState(o)}, {"x", Round(p.x)}, {"y", Round(p.y)}};
  };
  // The cast to void merely marks i as used; the comma expression returns the entry. The tests run
  // in order, so an object takes the type of the first component found on it.
  if (auto* i = o.GetComponent<Obstacle_Fly>()) return (void)i, entry("Obstacle_Fly", nullptr);
  if (auto* i = o.GetComponent<Obstacle_DragonFly>()) return (void)i, entry("Obstacle_DragonFly", nullptr);
  if (auto* i = o.GetComponent<Obstacle_Beetle>()) return entry("Obstacle_Beetle", i->Beetle_HP);
  if (auto* i = o.GetComponent<Obstacle_Ant>()) return entry("Obstacle_Ant", i->Ant_HP);
  if (auto* i = o.GetComponent<Obstacle_Scorpion>()) return entry("Obstacle_Scorpion", i->Scorpion_HP);
  if (auto* i = o.GetComponent<Obstacle_Flybug>()) return entry("Obstacle_Flybug", i->Flybug_HP);
  if (auto* i = o.GetComponent<Obstacle_Cicada>()) return entry("Obstacle_Cicada", i->Cicada_HP);
  if (auto* i = o.GetComponent<Obstacle_Butterfly>()) return entry("Obstacle_Butterfly", i->Butterfly_HP);
  if (auto* i = o.GetComponent<Obstacle_StinkBug>()) return (void)i, entry("Obstacle_StinkBug", nullptr);
  if (auto* i = o.GetComponent<Obstacle_Moth>()) return (void)i, entry("Obstacle_Moth", nullptr);
  if (auto* i = o.GetComponent<Obstacle_DungBeetle>()) return entry("Obstacle_DungBeetle", i->DungBeetle_HP);
  return nullptr;
}

const char* AnimName(Queen::Queen_AnimType t) {
  switch (t) {
    case Queen::Queen_AnimType::Default: return "Default";
    case Queen::Queen_AnimType::Success: return "Success";
    case Queen::Queen_AnimType::Fail: return "Fail";
    case Queen::Queen_AnimType::Attack: return "Attack";
  }
  // Reached only by a value outside the four named states, for instance one cast from an int.
  return "";
}

}  // namespace

void DumpInsects(engine::World& world, nlohmann::json& out) {
  // Every key is set to null first, so it exists in the output even if its section below is
  // skipped or the function returns early.
  out["insects"] = nullptr;
  out["riders"] = nullptr;
  out["queen"] = nullptr;
  out["stinkBug"] = nullptr;
  for (const char* field : {"spiders", "bugs", "flags", "aim", "pots", "shooter"}) out[field] = nullptr;

  engine::GameObject* destroyObj = world.Find("GamePlay_DestroyBubble");
  auto* destroy = destroyObj ? destroyObj->GetComponent<GamePlay_DestroyBubble>() : nullptr;
  if (destroy) {
    nlohmann::json insects = nlohmann::json::array();
    engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
    // The holder may still have children that are not spawned from the pool at the moment. They
    // are left out, as are children for which Insect returns null.
    if (engine::GameObject* holder = destroy->Obstacle_Set.get())
      for (engine::Transform* child : holder->transform().childList())
        if (pool.IsSpawned(child->gameObject()))
          if (nlohmann::json e = Insect(child->gameObject()); !e.is_null()) insects.push_back(e);
    out["insects"] = insects;
    // The count is reported as 0 unless a stink bug is active; the "flags" section gives the raw
    // counter.
    out["stinkBug"] = destroy->isStinkBug ? destroy->StinkBug_Count : 0;
  }

  nlohmann::json riders = nlohmann::json::array();
  nlohmann::json spiders = nlohmann::json::array();
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      // The loops stay inside the grid, so At() cannot return nullptr here, but the reference in
      // the cell may be empty.
      const Bubble* b = board.At(x, y)->get();
      if (!b) continue;
      // At most one rider is listed per cell, tested in the order ladybug, mosquito, mite,
      // firefly. A flag without its object falls through to the next test. An entry reads [3, 5,
      // "Mosquito", 2] for column 3, row 5 and 2 hit points, with null in the last place if the
      // component is missing.
      if (b->isLadybug && b->LadyBug_Transform) {
        auto* r = b->LadyBug_Transform->GetComponent<Obstacle_Ladybug>();
        riders.push_back({x, y, "Ladybug", r ? nlohmann::json(r->Ladybug_HP) : nlohmann::json()});
      } else if (b->isMosquito && b->Mosquito_Transform) {
        auto* r = b->Mosquito_Transform->GetComponent<Obstacle_Mosquito>();
        riders.push_back({x, y, "Mosquito", r ? nlohmann::json(r->Mosquito_HP) : nlohmann::json()});
      } else if (b->isMite && b->Mite_Transform) {
        auto* r = b->Mite_Transform->GetComponent<Obstacle_Mite>();
        riders.push_back({x, y, "Mite", r ? nlohmann::json(r->Mite_HP) : nlohmann::json()});
      } else if (b->isFireFly && b->FireFly_Transform) {
        riders.push_back({x, y, "FireFly", nullptr});
      }
      // Stands outside the rider chain, so a spider's cell can appear in both lists.
      if (b->CurrentBubbleType == Define_GamePlay::BubbleType::Spider) {
        engine::GameObject* spider = b->Spider_Transform.get();
        spiders.push_back({{"cell", {x, y}}, {"anim", spider ? ShownState(*spider) : nlohmann::json()}});
      }
    }
  out["riders"] = riders;
  out["spiders"] = spiders;

  // Looked up once and used by three sections: the flags, the shooter and the queen. Each of them
  // tests it, because the world may have no shoot manager.
  engine::GameObject* shootObj = world.Find("GamePlay_ShootManager");
  auto* shoot = shootObj ? shootObj->GetComponent<GamePlay_ShootManager>() : nullptr;
  if (destroy) {
    nlohmann::json bugs = nlohmann::json::array();
    engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
    // Bugs come from the destroy manager's own list rather than the holder, and those not spawned
    // from the pool are skipped here too.
    for (Obstacle_InsectBug* bug : destroy->InsectBugs())
      if (pool.IsSpawned(bug->gameObject())) bugs.push_back({{"line", bug->CurrentLine}, {"moves", bug->InsectBug_HP}});
    out["bugs"] = bugs;
    // isDungBeetle_Start is kept by the shoot manager, not the destroy manager, so it alone
    // becomes null when there is no shoot manager.
    out["flags"] = {{"isAnt", destroy->isAnt},
                    {"isBeetle", destroy->isBeetle},
                    {"isCicada", destroy->isCicada},
                    {"isFlybug", destroy->isFlybug},
                    {"isDungBeetle", destroy->isDungBeetle},
                    {"isDungBeetle_Animationing", destroy->isDungBeetle_Animationing},
                    {"isDungBeetle_Start", shoot ? nlohmann::json(shoot->isDungBeetle_Start) : nlohmann::json()},
                    {"isStinkBug", destroy->isStinkBug},
                    {"StinkBug_Count", destroy->StinkBug_Count},
                    {"InsectBug_Count", destroy->InsectBug_Count},
                    {"isInsectBug_Moving", GamePlayDatas::isInsectBug_Moving}};
  }
  if (engine::GameObject* c = world.Find("Canon_Top"))
    if (auto* canon = c->GetComponent<GamePlay_Canon_Top>()) out["aim"] = {canon->L_Aim, canon->R_Aim};
  nlohmann::json pots = nlohmann::json::array();
  for (int i = 1; i <= 5; ++i) {
    // The pots of the play scene are its holes "Hole_1" to "Hole_5" where no "Pot_<n>" exists.
    engine::GameObject* pot = world.Find("Pot_" + std::to_string(i));
    if (!pot) pot = world.Find("Hole_" + std::to_string(i));
    // A missing pot is written as null instead of being left out, so the list has five entries and
    // pot n stays at index n - 1.
    if (!pot) {
      pots.push_back(nullptr);
      continue;
    }
    const engine::Vec3 p = pot->transform().localPosition();
    pots.push_back({Round(p.x), Round(p.y)});
  }
  out["pots"] = pots;
  if (shoot) {
    // Gives the bubble's sprite, or null for an empty place, so "shooter" holds two entries: the
    // cannon first, then the waiting bubble.
    auto sprite = [](const engine::Ref<Bubble>& r) {
      const Bubble* b = r.get();
      return b ? nlohmann::json(b->ImageSprite()) : nlohmann::json();
    };
    out["shooter"] = {sprite(shoot->mReadyBubble), sprite(shoot->mChangeBubble)};
  }

  // Outside boss mode "queen" stays null. This return ends the function, so a section that applies
  // to other modes has to go above it.
  if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Boss) return;
  if (QueenAnimation_Manager* q = shoot ? shoot->queenAnimation_Manager.get() : nullptr)
    out["queen"] = {{"gauge", q->GaugeCount},
                    {"anim", AnimName(q->CurrentQueenAnimType)},
                    {"mode", q->AttackMode},
                    {"shots", shoot->Shooting_Count}};
}
