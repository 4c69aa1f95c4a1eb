#pragma once
#include <memory>
#include <string_view>

#include "board/Grid2D.h"
#include "board/INGAME_POPUP_STATE.h"
#include "data/DateTime.h"
#include "data/JSON_Exchange_Honey_Root.h"
#include "data/JSON_GAME.h"
#include "engine/Ref.h"

class Bubble;

/// The board's cells: a handle to the bubble in each cell, empty where there is none.
using BubbleGrid = Grid2D<engine::Ref<Bubble>>;

/// The process-wide state of the level being played: its stage record, the live board, the state
/// machine value, the game mode, the colour shares and a few flags, with the names of the states and
/// modes. Main thread only. A new level overwrites the values; nothing clears them.
class GamePlayDatas {
 public:
  /// The holder of the level being played; its `game` is the stage record (nullptr when the level has
  /// none). Before any level is chosen it is the holder of level 49, loaded on first use.
  static const Tarvello::LocalData::JSON_GAMEINFO_ROOT& JSONGameRootData();
  /// Makes `level` the current level: currentPlayLevel = level, and a new holder with the level's stage
  /// record from MapDataManager (nothing when the level has no readable record, logged) replaces
  /// JSONGameRootData. Code that starts a stage must refuse it while `game` is nullptr.
  static void SetLevel(int level);

  /// Kept for a booster purchase result; nothing stores one.
  static inline std::shared_ptr<Tarvello::LocalData::JSON_Exchange_Honey_Root> JSONExcangeHoneyRootData;
  /// Start of the cool-down between interstitial ads.
  static inline DateTime InterstitialTimeStart;
  /// The live board, MaxWidth columns by MaxHeight rows, allocated by the board builder.
  static inline BubbleGrid Bubble_Tile;
  /// World height splitting the screen into the upper and the lower aiming zone.
  static inline float Touch_Middle = -3.2f;
  static inline float Bubble_Speed = 15.0f;
  static inline int MaxWidth = 12;
  static inline int MaxHeight = 200;
  /// Rows above the lowest occupied row the queen's attack picks from.
  static inline int ViewBubbleCount = 9;
  /// Colour shares in percent.
  static inline int GreenBubbleCount = 0;
  static inline int PurpleBubbleCount = 0;
  static inline int RedBubbleCount = 0;
  static inline int YellowBubbleCount = 0;

  static constexpr int STATE_READY = 0;
  static constexpr int STATE_SHOOT = 1;
  static constexpr int STATE_CHANGING = 2;
  static constexpr int STATE_SUCCESS = 4;
  static constexpr int STATE_FAILED = 5;
  static constexpr int STATE_SCROLLING = 6;
  static constexpr int STATE_HAMMER = 7;
  static constexpr int STATE_START = 8;
  static constexpr int STATE_BOSSATTACK = 9;
  static constexpr int STATE_TUTORIAL = 10;
  static constexpr int STATE_STARTSCROLLING = 11;
  static constexpr int STATE_TORNADO = 12;

  /// Game mode of the level (the stage record's `controller`); 0 before the first level.
  static inline int GameMode = 0;
  static constexpr int GameMode_Collect = 1;
  static constexpr int GameMode_Plug = 2;
  static constexpr int GameMode_Endless = 3;
  static constexpr int GameMode_Boss = 4;
  static constexpr int GameMode_HoneyChip = 5;

  static inline int CURRENT_STATE = STATE_READY;
  /// Bubbles that left the board and have not finished their removal; the end checks wait for 0.
  static inline int DestroyBubble_Count = 0;
  static inline int currentPlayLevel = 49;
  static inline int beforePlayLevel = 0;
  static inline int GamePlayCount = 0;
  static inline bool isFirstPlay = true;
  static inline bool isRetrying = false;
  static inline bool isCollisioning = false;
  static inline bool isInsectBug_Moving = false;
  static inline INGAME_POPUP_STATE currentIngamePopupState = INGAME_POPUP_STATE::NONE;
  static inline bool willRetryInStuck = false;
  static inline bool isAfterStuck = false;
  static inline bool isBuying = false;
  static inline bool isOscarTutorial = false;

  /// The name of a state value ("STATE_READY" ...); nullptr for a value that names no state.
  static const char* StateName(int state);
  /// The state value of a name; -1 for a name that is no state.
  static int StateFromName(std::string_view name);

  /// Tests only: every value back to its start value, and level 49 to be loaded again on first use.
  static void ResetForTests();

 private:
  static inline bool rootSet_ = false;
  static inline Tarvello::LocalData::JSON_GAMEINFO_ROOT root_;
};
