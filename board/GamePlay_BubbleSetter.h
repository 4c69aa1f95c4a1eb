#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BubbleData.h"
#include "board/Define_GamePlay.h"
#include "board/GamePlayDatas.h"
#include "board/Grid2D.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Bubble;
class GamePlay_GameClearManager;
class GamePlay_DestroyBubble;
class GamePlay_ShootManager;

/// The board of a level (scene object "GamePlay_BubbleSetter"). At a level start Force_Start clears what
/// the last level left, reads the stage record's map string into pooled bubbles, honeycombs and honey
/// chips, colours the colourless cells by the stage's colour shares and hands the board to the live
/// board (GamePlayDatas::Bubble_Tile).
///
/// The map string: rows separated by "/", cells by ",", a cell's parts by ":". A row holds at most 12
/// cells, odd rows 11. Codes: "N1" to "N4" plain colours (part "P" a plug, "O.." a marker), "C" and a
/// group digit (cluster cells coloured by group; parts "P5", "O..", "M"), "0" empty, "R1" a random cell
/// (parts: "O41" to "O46" and "O48" blocks, other "O.." markers, "M" bomb, "Q1" to "Q4" bees, "D1"
/// honey-chip ring cell, "P5" plug, "F1" honeycomb, "T1" to "T3" honey chips). Cells the tables do not
/// know are logged and placed as the tables say; a cell beyond a row's width is logged and skipped.
class GamePlay_BubbleSetter : public engine::Component {
 public:
  using BubbleType = Define_GamePlay::BubbleType;
  using BubbleList = std::vector<engine::Ref<Bubble>>;

  /// Parent of every placed bubble and honeycomb ("Bubble_Board").
  engine::ObjectRef Bubbles_Transform;
  /// The stage grid: 12 columns by the map string's rows, the bubbles as the map places them.
  BubbleGrid Bubble_Tile;
  /// Snapshot of the initial board, same size as the stage grid.
  Grid2D<std::optional<BubbleData>> bubble_Data;
  /// Random cells still to be coloured, and the random cells coloured green, purple, red, yellow.
  BubbleList Random_Bubble_R1;
  BubbleList GreenBubble_Random_Pot, PurpleBubble_Random_Pot, RedBubble_Random_Pot, YellowBubble_Random_Pot;
  /// The honeycombs of the level, in map order.
  std::vector<engine::ObjectRef> boss_Obj_List;
  /// The honey chips in map order (top row first); the last one is the lowest.
  BubbleList HoneyChip_Obj_List;
  /// The bubbles that turn with a honey chip.
  BubbleList HoneyChip_RotationList;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  /// The pop manager, whose stick insects the turn ends move.
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  /// Cells counted by the map reader: the base of the colour shares.
  int Total_Bubble_Count = 0;
  /// Colour budgets: random cells each colour may still receive after seeding.
  int GreenBubble_Count = 0, PurpleBubble_Count = 0, RedBubble_Count = 0, YellowBubble_Count = 0;
  /// Seeds: random cells each colour gets in the first pass.
  int GreenBubble_Cluster_Count = 0, PurpleBubble_Cluster_Count = 0, RedBubble_Cluster_Count = 0,
      YellowBubble_Cluster_Count = 0;
  /// Total number of seeds, from the stage record.
  int Cluster_Count = 0;
  /// Running number given to each coloured random cell.
  int CLUSTER_NUM = 0;
  int BossCollect_Count = 0;
  int HoneyChipCollect_Count = 0;
  bool isClurstering = false;
  bool isClursterFind = true;
  int DontFindCount = 0;
  /// The board holder: the object that scrolls; the bubble holder is below it.
  engine::ObjectRef Bubble_Set_Transform;
  /// Parent of falling bubbles ("DropingBubble_Set").
  engine::ObjectRef DropingBubble_Set_Transform;
  /// Duration of a board scroll.
  float bubbleLineMoveTweenTime = 1.2f;
  /// The crystal partner colour per colour (an index 0 green to 3 yellow), fixed at its first draw.
  int Crystal_Green_Color = 0, Crystal_Purple_Color = 0, Crystal_Red_Color = 0, Crystal_Yellow_Color = 0;
  bool isFirstCrystal_Green = true, isFirstCrystal_Purple = true, isFirstCrystal_Red = true,
       isFirstCrystal_Yellow = true;
  /// Endless mode: the lowest occupied row when the start scroll ended.
  int FirstLineCount = 0;
  /// A honey-chip rotation is under way.
  bool isRotatingT3 = false;

  /// Level start of the board: clears the last level, builds the board from the stage record and
  /// colours it. A level without a stage record (or without a map) is refused with an error: the old
  /// board is cleared and no new one is built.
  void Force_Start();
  /// Clears the board of the last level: every pooled object the board holds goes back to the pool
  /// exactly once (only objects the pool still holds as spawned and, on the grids, only bubbles whose
  /// cell still holds them).
  void Init();
  void Cleaner() { Init(); }
  /// Reads the map string and builds the stage grid.
  void BubbleSetting();
  /// Places an object at a cell of the bubble holder.
  void SetBubble_PosXY(int _PosX, int _PosY, engine::Transform& _Transform);
  /// Copies the stage grid into the live board and takes the snapshot.
  void SetGamePlayDataBubble();
  /// Links the six cells around a honey chip to it; a missing ring cell is logged and skipped.
  void SetD1Bubble_HoneyChip(int posX, int posY);
  /// The lowest row of the live board holding a bubble; -1 for an empty board.
  int GetLastPos() const;
  /// The stage-end drop of a cleared level.
  void Clear_RemainBubble();

  // ---- Board scrolling and the endless refill (GamePlay_BubbleSetterScroll.cpp) ----
  /// The holder's local y that puts lowest row `last` at its fixed height.
  static float ScrollTarget(int last);
  /// The start scroll, started by name by Force_Start.
  engine::Routine StartSetBubblePositionTop();
  void SetBubblePositionTop_Start();
  void StartBubblePositionTopEnd();
  /// The turn scroll, the last board step of every turn.
  void SetBubblePositionTop();
  /// End of an endless-mode turn scroll.
  void SetBubblePositionTop_Complete();
  /// Honey-chip mode: whether the board may scroll now.
  bool CheckHoneyChipInActive();
  /// The lowest row of the snapshot that holds a record; -1 when none.
  int GetMakeLastPos() const;

  // ---- The end-of-turn hub (GamePlay_BubbleSetterTurn.cpp) ----
  void CheckBossModeChange();
  void RotatingT3HoneyChipStart();
  void Check_IceBubble();

  // ---- Colouring (GamePlay_BubbleSetterColouring.cpp) ----
  /// Colour shares, cluster groups, random cells, then SetGamePlayDataBubble.
  void SetCluster();
  void MakeCluster_C_Type(int green_bubble, int purple_bubble, int red_bubble, int yellow_bubble);
  static void FillColorList(std::vector<BubbleType>& Bubble_Color);
  void FillColorCType(std::vector<BubbleType>& Bubble_Color, int ColorNum);
  void MakeCluster_R_Type(int green_bubble, int purple_bubble, int red_bubble, int yellow_bubble);
  /// One growth step for the colour whose list is `PotList` (one of the four colour lists).
  void Add_RandomToNormal(BubbleList& FindList, BubbleList& PotList);
  void MakeNewPot(BubbleList& FindList, BubbleList& PotList);
  /// Whether a neighbour on the live board has the picked cell's kind (the re-draw test of a pick).
  bool CheckNearSameColorPot(const Bubble& bubble, int pos_X, int pos_Y) const;
  /// Inside the live board and holding a bubble.
  bool CheckNullBubble(int posX, int posY) const;
  /// CheckNullBubble, and the bubble is no bee, ring cell or honey chip.
  bool isNullBubbleCheck(int posX, int posY) const;
  /// Takes out of the bag the colours of coloured cluster cells next to the group `ColorNum`.
  void Check_C_Type_Arround(std::vector<BubbleType>& Bubble_Color, int ColorNum) const;
  void SearchNearCType(std::vector<BubbleType>& Bubble_Color, int posX, int posY) const;
  /// The partner colour (an index 0 to 3) of the crystals of colour `bubble_num`, fixed per level.
  int Get_RandNum(int bubble_num);
  /// The partner colour of `colourIndex` for a draw `r` of 0 to 2.
  static int CrystalPartner(int colourIndex, int r);

  /// The stage's colour shares in percent as the colour string gives them (0 for a colour it does not
  /// give); exposed for the tests.
  struct Shares {
    int p[4] = {0, 0, 0, 0};
  };
  static Shares ParseColorCount(std::string_view color_count);
  /// Steps 2 and 3 of the colouring: the counts per colour, rounded to `total` by random draws; no
  /// count drops below 0. Ends (logged) when no colour can take the difference.
  static std::array<int, 4> ColourCounts(const Shares& shares, int total);
  /// Steps 4 and 5: the seeds per colour over `randomCells` cells, rounded to `clusterCount`. Ends
  /// (logged) when no colour can take the difference.
  static std::array<int, 4> SeedCounts(const std::array<int, 4>& counts, int clusterCount, int randomCells);

  /// The pooled objects the board holds now (bubbles of both grids, honeycombs, falling bubbles), for
  /// tests.
  int HeldObjectCount() const;

 protected:
  void Awake() override;

 private:
  void PlaceCell(int x, int y, const std::string& cell);
  Bubble* SpawnBubble(const char* templateName, int x, int y);
  void PlaceBossCollect(int x, int y);
  void PlaceHoneyChip(int x, int y, const std::string& part);
  /// The reset of a bubble the board gives back, then its return; a stage-grid bubble also returns its
  /// bee objects and has its pictures' renderers switched on.
  void ResetToPool(Bubble& b, bool stageGridBubble);
  void DropBubble(Bubble& b);
  int& Budget(int colour);
  int& Seeds(int colour);
  BubbleList& Pot(int colour);
  engine::Ref<Bubble> PickRandom(BubbleList& list, size_t& index);
};
