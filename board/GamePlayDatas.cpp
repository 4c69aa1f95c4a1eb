#include "board/GamePlayDatas.h"

#include "data/MapDataManager.h"
#include "engine/Log.h"

using Tarvello::LocalData::JSON_GAMEINFO_ROOT;
using Tarvello::LocalData::MapDataManager;

namespace {
constexpr int kDefaultLevel = 49;
}

const JSON_GAMEINFO_ROOT& GamePlayDatas::JSONGameRootData() {
  if (!rootSet_) SetLevel(kDefaultLevel);
  return root_;
}

void GamePlayDatas::SetLevel(int level) {
  currentPlayLevel = level;
  JSON_GAMEINFO_ROOT root;
  if (MapDataManager* maps = MapDataManager::Instance()) root.game = maps->GetMapData(level);
  if (root.game == nullptr) engine::Log::Warning("level " + std::to_string(level) + " has no stage record");
  root_ = std::move(root);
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
