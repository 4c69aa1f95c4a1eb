#pragma once
#include <vector>

#include "board/Define_GamePlay.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Bubble;
class GamePlay_BubbleSetter;
class GamePlay_ComboManager;
class GamePlay_EffectManager;
class GamePlay_GameClearManager;
class GamePlay_SameBubbleFinder;
class GamePlay_ScoreManager;
class Tutorial_Manager;

/// Removes bubbles from the board (scene object "GamePlay_DestroyBubble"), and holds the state of the
/// insects living on the field. The pop sequence, the hammer, the spider and the tornado come with the
/// matching; what stands now is the state the shooting reads and the turn's bookkeeping hooks.
class GamePlay_DestroyBubble : public engine::Component {
 public:
  using BubbleType = Define_GamePlay::BubbleType;

  /// True while a pop, hammer or spider routine runs.
  static inline bool IS_DESTROY = false;

  engine::Ref<GamePlay_BubbleSetter> mBubbleSetter;
  engine::Ref<GamePlay_SameBubbleFinder> gamePlay_SameBubbleFinder;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager;
  engine::Ref<GamePlay_ComboManager> gamePlay_ComboManager;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;
  std::vector<engine::Ref<Bubble>> floatingBubbleList;
  std::vector<engine::Ref<Bubble>> HoneychipList;
  /// Colours still on the board.
  std::vector<BubbleType> bubbleTypeList;
  /// Parent of the insects that live on the field ("Obstacle_Set").
  engine::ObjectRef Obstacle_Set;
  engine::Ref<Tutorial_Manager> tutorial_Manager;
  bool isBeetle = false, isStinkBug = false;
  int StinkBug_Count = 2;
  int InsectBug_Count = 0;
  bool isAnt = false, isFlybug = false, isCicada = false, isDungBeetle = false;
  bool isDungBeetle_Animationing = false;
  bool isLadybug = false, isMosquito = false, isMite = false, isFireFly = false;
  bool isScoreAdd = true;
  bool isFirstFlyTutorial = false;
  bool isRainbow = false;
  bool isHammer = false;
  engine::ObjectRef Obstacle_BeetleObj, Obstacle_StinkBugObj, Obstacle_AntObj, Obstacle_FlybugObj,
      Obstacle_CicadaObj, Obstacle_DungBeetleObj, Obstacle_SpiderObj;

  /// Looks up the managers that are empty.
  void Force_Start();

  /// Removes the bubble of a cell: returns it to the pool and empties the cell (the pop's score,
  /// sound, effect and insect come with the matching). Cells off the board and empty cells are ignored.
  void ResetBubble(int posX, int posY);
  /// The reset every bubble gets before it goes back to the pool (kinds None, cell -1, -1, board
  /// radius, a kinematic trigger, scale (0.65, 0.65, 1), score and marker picture back), then its return
  /// when the pool holds it as spawned. The board cell is left to the caller.
  static void ResetToPool(Bubble& bubble);
  /// Starts the pop sequence of `list` with `source` as the bubble that started it (comes with the
  /// matching; until then the list is dropped).
  void DestroyBubble(Bubble& source, std::vector<engine::Ref<Bubble>> list);
  /// Lets whatever no longer hangs from an anchor fall; true when something fell or was found floating
  /// (comes with the floating drop; until then nothing falls).
  bool ChangeFloatingBubbles();

  // ---- the turn's bookkeeping (with the obstacle spawner) ----
  /// Rebuilds bubbleTypeList: each plain colour on the live board once, in the order a scan (rows
  /// outer, columns inner) first meets it among active bubbles.
  void CheckRemainBubbleColorCount();
  /// The rider and crystal counts of the turn.
  void CheckObstacleCount();
  /// The field insects' turn, each only if on the field.
  void Check_Ant_Obstacle();
  void Check_Flybug_Obstacle();
  void Check_Cicada_Obstacle();
  void Check_DungBeetle_Obstacle();
  /// Ant, flybug, cicada and dung beetle, in that order.
  void FieldInsectsTurn();

 protected:
  void Start() override;
};
