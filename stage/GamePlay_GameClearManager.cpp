#include "stage/GamePlay_GameClearManager.h"

#include "board/BoardLog.h"
#include "board/GamePlayDatas.h"
#include "board/GameUtils.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "data/NumberText.h"
#include "engine/Pool.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_Main.h"

namespace {
int Number(const std::string& text) { return Tarvello::LocalData::NumberText::TryInt(text).value_or(0); }

std::string PotCount() {
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  return game ? game->pot_count.value_or("") : "";
}
}  // namespace

void GamePlay_GameClearManager::Force_Start() {
  Pot_1_normal = Pot_2_normal = Pot_3_normal = Pot_4_normal = Pot_5_normal = true;
  isBeforeClearCheck = isClearCheck = false;
  FindIfEmpty(gamePlay_Main, "GamePlay");
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  isOpenPopup = false;
  BoardLog::InGame("Collect_Count = " + std::to_string(Collect_Count));
  BoardLog::InGame("BeforeCollect_Count = " + std::to_string(BeforeCollect_Count));
  BoardLog::InGame("FloatingCollect_Count = " + std::to_string(FloatingCollect_Count));
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  GamePlayDatas::GameMode = game ? game->controller : 0;
  if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Boss &&
      GamePlayDatas::GameMode != GamePlayDatas::GameMode_HoneyChip) {
    ClearCondition_total = 0;
    ClearCondition_current = 0;
  }
  SetGameMode();
}

void GamePlay_GameClearManager::ShowTopBlockers(bool on) {
  for (engine::ObjectRef* b : {&TopBlocker, &TopBlocker_1, &TopBlocker_2, &TopBlocker_3, &TopBlocker_4, &TopBlocker_5})
    if (engine::GameObject* o = b->get()) o->SetActive(on);
}

void GamePlay_GameClearManager::ReadHoles(const std::string& pot_count) {
  Collect_Hole = GameUtils::Convert_Str_ClearCondition(pot_count);
  for (std::string& entry : Collect_Hole) {
    std::vector<std::string> fields = GameUtils::Convert_Str_Comma(entry);
    if (fields.size() >= 2) {
      int n = Number(fields[1]);
      Collect_Count = BeforeCollect_Count = ClearCondition_total = n;
    }
    // Goal strings are well formed in the packaged stages; an entry too short keeps nothing.
    entry = entry.size() >= 2 ? entry.substr(1, 1) : std::string();
  }
}

void GamePlay_GameClearManager::SetGameMode() {
  const int mode = GamePlayDatas::GameMode;
  const std::string pot = PotCount();
  if (mode != GamePlayDatas::GameMode_Endless && mode != GamePlayDatas::GameMode_HoneyChip) {
    engine::GameObject* first = TopBlocker.get();
    if (first && !first->activeSelf()) ShowTopBlockers(true);
  }
  if (mode == GamePlayDatas::GameMode_Collect) {
    BoardLog::InGame("GamePlayDatas.JSONGameRootData.game.pot_count = " + pot);
    std::vector<std::string> fields = GameUtils::Convert_Str_Comma(pot);
    int n = fields.size() >= 2 ? Number(fields[1]) : fields.empty() ? 0 : Number(fields[0]);
    Collect_Count = BeforeCollect_Count = ClearCondition_total = n;
  } else if (mode == GamePlayDatas::GameMode_Plug) {
    BoardLog::InGame("GamePlayDatas.JSONGameRootData.game.pot_count.Substring(1) = " + pot);
    ReadHoles(pot);
  } else if (mode == GamePlayDatas::GameMode_Endless) {
    ShowTopBlockers(false);
    ReadHoles(pot);
    bool* flags[] = {&Pot_1_normal, &Pot_2_normal, &Pot_3_normal, &Pot_4_normal, &Pot_5_normal};
    for (const std::string& entry : Collect_Hole) {
      int pot = Number(entry);
      if (pot >= 1 && pot <= 5) *flags[pot - 1] = false;
    }
  }
  // The goal and pot pictures of the HUD come with it.
  BoardLog::InGame("Game Mode is !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!= " + std::to_string(mode));
}

void GamePlay_GameClearManager::SetBossGameMode() {
  ClearCondition_current = 0;
  ClearCondition_total = Collect_Count;
  Collect_Hole = GameUtils::Convert_Str_Comma(PotCount());
  BossAttack_Mode = Collect_Hole.size() >= 1 ? Number(Collect_Hole[0]) : 0;
  BossAttack_Count = Collect_Hole.size() >= 2 ? Number(Collect_Hole[1]) : 0;
}

void GamePlay_GameClearManager::SetHoneyChipGameMode() {
  ShowTopBlockers(false);
  ClearCondition_current = 0;
  ClearCondition_total = Collect_Count;
}

void GamePlay_GameClearManager::SetClearCount() { ClearCondition_current = ClearCondition_total - Collect_Count; }

void GamePlay_GameClearManager::TargetUI_Effect() {
  const engine::ScreenOrientation o = engine::Screen::orientation();
  const bool portrait = o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
  engine::GameObject* goal = Goal_Img_Port.get();
  if (portrait && goal) {
    engine::Pool& pool = engine::Pools::Get("PoolManager");
    engine::Vec3 p = goal->transform().position();
    engine::GameObject* effect = pool.HasTemplate("Eff_Collect_B") ? pool.Spawn("Eff_Collect_B", {p.x, p.y, p.z - 1}) : nullptr;
    if (effect) StartRoutine("Effect_Despawn", Effect_Despawn(engine::ObjectRef(effect)));
  }
  AudioPlay_Manager::InGame_Play_Target_Get();
}

engine::Routine GamePlay_GameClearManager::Effect_Despawn(engine::ObjectRef effect) {
  co_await engine::Seconds(2.0);
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  if (engine::GameObject* o = effect.get(); o && pool.IsSpawned(*o)) pool.Despawn(*o);
}

// The end decision comes with the end of a stage: until then no check ends a stage.
void GamePlay_GameClearManager::Before_ClearCheck() {}
void GamePlay_GameClearManager::Check_GameClear() {}
void GamePlay_GameClearManager::MoveToLobby() {}
