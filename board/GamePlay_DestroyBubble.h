#pragma once
#include <vector>

#include "board/Define_GamePlay.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class Bubble;
class GamePlay_BubbleSetter;
class GamePlay_ComboManager;
class GamePlay_EffectManager;
class GamePlay_GameClearManager;
class GamePlay_SameBubbleFinder;
class GamePlay_ScoreManager;
class GamePlay_ShootManager;
class Obstacle_InsectBug;
class Tutorial_Manager;

/// Removes bubbles from the board (scene object "GamePlay_DestroyBubble"): the timed pop sequence of a
/// match with its end of turn, the single-bubble removal, the hammer blow, the spider host's removal and
/// the tornado pull; and holds the state of the insects living on the field.
class GamePlay_DestroyBubble : public engine::Component {
 public:
  using BubbleType = Define_GamePlay::BubbleType;
  using ObstacleType = Define_GamePlay::ObstacleType;
  using BubbleList = std::vector<engine::Ref<Bubble>>;

  /// True while a pop, hammer or spider routine runs (one flag for all of them).
  static inline bool IS_DESTROY = false;

  engine::Ref<GamePlay_BubbleSetter> mBubbleSetter;
  engine::Ref<GamePlay_SameBubbleFinder> gamePlay_SameBubbleFinder;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager;
  engine::Ref<GamePlay_ComboManager> gamePlay_ComboManager;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;
  BubbleList floatingBubbleList;
  BubbleList HoneychipList;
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
  /// Score switch of ResetBubble: while cleared, the next scoring bubble gives nothing and sets it again.
  bool isScoreAdd = true;
  bool isFirstFlyTutorial = false;
  /// The running pop sequence was started by a rainbow ball.
  bool isRainbow = false;
  bool isHammer = false;
  engine::ObjectRef Obstacle_BeetleObj, Obstacle_StinkBugObj, Obstacle_AntObj, Obstacle_FlybugObj,
      Obstacle_CicadaObj, Obstacle_DungBeetleObj, Obstacle_SpiderObj;

  /// Looks up the managers that are empty.
  void Force_Start();

  /// Sets IS_DESTROY and starts the pop sequence of `list` (the pop counter already counts its
  /// entries); `source` is the bubble that started it.
  void DestroyBubble(Bubble& source, BubbleList list);
  /// Pops the bubble of a cell: its web, a plugged hive's goal, its insect, its sound, effect and score,
  /// then the pool reset and the empty cell. Cells off the board and empty cells are ignored.
  void ResetBubble(int posX, int posY);
  /// The reset every bubble gets before it goes back to the pool (kinds None, cell -1, -1, board
  /// radius, a kinematic trigger, scale (0.65, 0.65, 1), score and marker picture back), then its return
  /// when the pool holds it as spawned. The board cell is left to the caller.
  static void ResetToPool(Bubble& bubble);
  /// Sets IS_DESTROY and starts the hammer blow on `hit` (isHammer is set by the booster).
  void DestroyHammer(Bubble& hit);
  /// Adds the cell's bubble to the hammer list, sets off a bomb there, or skips the cell.
  void isHammerNullCheck(int posX, int posY, BubbleList& hammerList);
  /// Sets IS_DESTROY and starts the removal of a spider's host bubble.
  void DestroySpider(Bubble& host);
  /// Pulls `bubble` into the tornado block `tornado` (0.5 s, shrinking to nothing).
  void MoveToTornado(Bubble& bubble, Bubble& tornado);
  /// Takes every entry at cell (posX, posY) out of a pop list, one off the pop counter each, except a
  /// rainbow ball and a stone.
  void RemoveDestroyList(BubbleList& list, int posX, int posY);
  /// Lets whatever no longer hangs from an anchor fall; true when something fell or was found floating.
  bool ChangeFloatingBubbles();

  // ---- the obstacle spawner and the turn's bookkeeping ----
  /// The insect of a popped marker: ends the combo (nothing while a hammer blow or a rainbow pop runs,
  /// nor for the bomb marker M1).
  void CheckObstacleBubble(ObstacleType marker, Bubble& bubble);
  /// The spider-host rule for entry `i` of a pop list (the host and its neighbours stay).
  void CheckSpiderBubble(BubbleList& list, int i);
  void CheckFindSpiderBubble(BubbleList& list, int i, int posX, int posY);
  /// The larva rule for entry `i` of a pop list (a marked colour group turns into larvae).
  void CheckLarvaBubble(BubbleList& list, int i);
  void CheckFindLarvaBubble(BubbleList& list, int i, int posX, int posY);
  /// Four dragonflies at random spots over the board, 0.2 s apart.
  engine::Routine MakeDragonFly();
  /// The level-8 fly tutorial: the swatter counts as in use for 2 s before the tutorial goes on.
  engine::Routine FlyTutorial_Delay();
  /// The stage reset's sweep: every spawned field insect removed at once, the spider hosts, larvae and
  /// riders of the board ended, the stick insects gone.
  void Clean_Obstacle();
  /// The stick insects under the board holder (those back in the pool too).
  std::vector<Obstacle_InsectBug*> InsectBugs() const;
  /// The bubble of cell (posX, posY), if any, turns into a web.
  void SetSpiderArroundBubble(int posX, int posY);
  /// Rebuilds bubbleTypeList: each plain colour on the live board once, in the order a scan (rows
  /// outer, columns inner) first meets it among active bubbles.
  void CheckRemainBubbleColorCount();
  /// The riders' turn on the rows near the bottom of the board, and the crystals' colour change.
  void CheckObstacleCount();
  /// The field insects' turn, each only if on the field.
  void Check_Ant_Obstacle();
  void Check_Flybug_Obstacle();
  void Check_Cicada_Obstacle();
  void Check_DungBeetle_Obstacle();
  /// Every stick insect under the board holder makes its move.
  void MoveInsectBugs();
  /// Ant, flybug, cicada and dung beetle, in that order.
  void FieldInsectsTurn();
  /// Spread one rider kind over plain bubbles near the bottom of the board (at most 10 ladybugs,
  /// 5 mosquitoes, 4 mites, 5 fireflies), each drawn from the candidates left.
  void SetLadyBubble();
  void SetMosquitoBubble();
  void SetMiteBubble();
  void SetFireFlyBubble();
  /// The bubbles a rider may be put on, rows outer, columns inner: plain colours in the rows from
  /// nine above the lowest occupied row down (all rows when that is above row 1), never rows 0 and 1,
  /// with no marker, overlay or rider state, plug, honey chip or rider, on a cell and not falling.
  BubbleList RiderCandidates() const;
  /// Put one rider on `bubble` at once, with no candidate test (the mite's jump uses MakeMiteBubble).
  void MakeLadyBubble(Bubble& bubble);
  void MakeMosquitoBubble(Bubble& bubble);
  void MakeMiteBubble(Bubble& bubble);
  void MakeFireFlyBubble(Bubble& bubble);

 protected:
  void Start() override;

 private:
  engine::Routine PopSequence(engine::Ref<Bubble> source, BubbleList list);
  engine::Routine HammerBlow(engine::Ref<Bubble> hit);
  engine::Routine SpiderRemoval(engine::Ref<Bubble> host);
  /// Runs a pop-list rule once for each entry the list held when the walk began, at the entry's index
  /// of the moment; entries a rule has already taken out are passed over.
  void CheckEachEntryOnce(BubbleList& list, void (GamePlay_DestroyBubble::*rule)(BubbleList&, int));
  /// The clear checks after a drop that dropped nothing.
  void ClearChecks();
  /// The shooter's ready bubble, or nullptr.
  Bubble* ReadyBubble();

  /// A rider on a popped host leaves on its own.
  void RiderLeavesWith(Bubble& host);
  /// A field insect of `templateName` from the pool under "Obstacle_Set"; nullptr without the template.
  engine::GameObject* SpawnFieldInsect(const char* templateName);
  /// The spider settles on `host` and its six neighbours turn into webs.
  void SpawnSpider(Bubble& host);

  engine::Ref<GamePlay_ShootManager> shootManager_;
};
