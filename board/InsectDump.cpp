#include "board/InsectDump.h"

#include "board/Bubble.h"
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
#include "obstacles/Obstacle_Flybug.h"
#include "obstacles/Obstacle_Moth.h"
#include "obstacles/Obstacle_Scorpion.h"
#include "obstacles/Obstacle_StinkBug.h"
#include "obstacles/QueenAnimation_Manager.h"

namespace {

/// {"type", "count"} of a field insect; null for an object that is none.
nlohmann::json Insect(engine::GameObject& o) {
  auto entry = [](const char* type, nlohmann::json count) { return nlohmann::json{{"type", type}, {"count", count}}; };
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
  return "";
}

}  // namespace

void DumpInsects(engine::World& world, nlohmann::json& out) {
  out["insects"] = nullptr;
  out["riders"] = nullptr;
  out["queen"] = nullptr;
  out["stinkBug"] = nullptr;

  engine::GameObject* destroyObj = world.Find("GamePlay_DestroyBubble");
  auto* destroy = destroyObj ? destroyObj->GetComponent<GamePlay_DestroyBubble>() : nullptr;
  if (destroy) {
    nlohmann::json insects = nlohmann::json::array();
    engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
    if (engine::GameObject* holder = destroy->Obstacle_Set.get())
      for (engine::Transform* child : holder->transform().childList())
        if (pool.IsSpawned(child->gameObject()))
          if (nlohmann::json e = Insect(child->gameObject()); !e.is_null()) insects.push_back(e);
    out["insects"] = insects;
    out["stinkBug"] = destroy->isStinkBug ? destroy->StinkBug_Count : 0;
  }

  nlohmann::json riders = nlohmann::json::array();
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      const Bubble* b = board.At(x, y)->get();
      if (!b) continue;
      const char* kind = b->isLadybug && b->LadyBug_Transform       ? "Ladybug"
                         : b->isMosquito && b->Mosquito_Transform   ? "Mosquito"
                         : b->isMite && b->Mite_Transform           ? "Mite"
                         : b->isFireFly && b->FireFly_Transform     ? "FireFly"
                                                                    : nullptr;
      if (kind) riders.push_back({x, y, kind});
    }
  out["riders"] = riders;

  if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Boss) return;
  engine::GameObject* shootObj = world.Find("GamePlay_ShootManager");
  auto* shoot = shootObj ? shootObj->GetComponent<GamePlay_ShootManager>() : nullptr;
  if (QueenAnimation_Manager* q = shoot ? shoot->queenAnimation_Manager.get() : nullptr)
    out["queen"] = {{"gauge", q->GaugeCount},
                    {"anim", AnimName(q->CurrentQueenAnimType)},
                    {"mode", q->AttackMode},
                    {"shots", shoot->Shooting_Count}};
}
