/*
 * Holds the stage record of the level being played and translates state numbers to names and back.
 * SetLevel fetches the record and marks it as set; JSONGameRootData calls SetLevel itself when no
 * level has been chosen yet, so a plain read can trigger a load. Both name lookups walk the same
 * table.
 */
#include "board/GamePlayDatas.h"

#include "data/MapDataManager.h"
#include "engine/Log.h"

using Tarvello::LocalData::JSON_GAMEINFO_ROOT;
using Tarvello::LocalData::MapDataManager;

namespace {
constexpr int kDefaultLevel = 49;
}

const JSON_GAMEINFO_ROOT& GamePlayDatas::JSONGameRootData() {
  // The load goes through SetLevel, so a first read also writes currentPlayLevel = 49.
  if (!rootSet_) SetLevel(kDefaultLevel);
  return root_;
}

void GamePlayDatas::SetLevel(int level) {
  currentPlayLevel = level;
  JSON_GAMEINFO_ROOT root;
  if (MapDataManager* maps = MapDataManager::Instance()) root.game = maps->GetMapData(level);
  if (root.game == nullptr) engine::Log::Warning("level " + std::to_string(level) + " has no stage record");
  root_ = std::move(root);
  // Set even when no record was found, so a later read returns the empty holder instead of loading
  // level 49 over the chosen level.
  rootSet_ = true;
}

void GamePlayDatas::ResetForTests() {
  rootSet_ = false;
  root_ = JSON_GAMEINFO_ROOT{};
  JSONExcangeHoneyRootData.reset();
  InterstitialTimeStart = DateTime();
  Bubble_Tile = BubbleGrid();
  Touch_Middle = -3.2f;
  Bubble_Speed = 15.0f;
  MaxWidth = 12;
  MaxHeight = 200;
  ViewBubbleCount = 9;
  GreenBubbleCount = PurpleBubbleCount = RedBubbleCount = YellowBubbleCount = 0;
  GameMode = 0;
  CURRENT_STATE = STATE_READY;
  DestroyBubble_Count = 0;
  currentPlayLevel = kDefaultLevel;
  beforePlayLevel = 0;
  GamePlayCount = 0;
  isFirstPlay = true;
  isRetrying = isCollisioning = isInsectBug_Moving = false;
  currentIngamePopupState = INGAME_POPUP_STATE::NONE;
  willRetryInStuck = isAfterStuck = isBuying = isOscarTutorial = false;
}

namespace {
struct StateEntry {
  int value;
  const char* name;
};
// The value 3 names no state, so StateName(3) gives nullptr. A new state needs an entry here, or
// neither lookup will know it.
constexpr StateEntry kStates[] = {
    {GamePlayDatas::STATE_READY, "STATE_READY"},
    {GamePlayDatas::STATE_SHOOT, "STATE_SHOOT"},
    {GamePlayDatas::STATE_CHANGING, "STATE_CHANGING"},
    {GamePlayDatas::STATE_SUCCESS, "STATE_SUCCESS"},
    {GamePlayDatas::STATE_FAILED, "STATE_FAILED"},
    {GamePlayDatas::STATE_SCROLLING, "STATE_SCROLLING"},
    {GamePlayDatas::STATE_HAMMER, "STATE_HAMMER"},
    {GamePlayDatas::STATE_START, "STATE_START"},
    {GamePlayDatas::STATE_BOSSATTACK, "STATE_BOSSATTACK"},
    {GamePlayDatas::STATE_TUTORIAL, "STATE_TUTORIAL"},
    {GamePlayDatas::STATE_STARTSCROLLING, "STATE_STARTSCROLLING"},
    {GamePlayDatas::STATE_TORNADO, "STATE_TORNADO"},
};
}  // namespace

const char* GamePlayDatas::StateName(int state) {
  for (const auto& e : kStates)
    if (e.value == state) return e.name;
  return nullptr;
}

int GamePlayDatas::StateFromName(std::string_view name) {
  for (const auto& e : kStates)
    if (name == e.name) return e.value;
  return -1;
}
