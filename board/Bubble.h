#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board/Define_GamePlay.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class CircleCollider2D;
class Collider2D;
struct Collision2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class GamePlay_BubbleSetter;
class GamePlay_ComboManager;
class GamePlay_DestroyBubble;
class GamePlay_EffectManager;
class GamePlay_GameClearManager;
class GamePlay_SameBubbleFinder;
class GamePlay_ScoreManager;
class GamePlay_ShootManager;
class SpringPhysicsManager;

/// The component on every bubble object of play: board bubbles, the cannon's ready and next bubbles,
/// the shot in flight and the bubbles falling into the pots. Its kinds say what it is, its cell where
/// it sits on the live board (-1, -1 off the board), and its overlay fields hold the pooled objects drawn
/// on it. Bubbles come from the pool "PoolManager" and go back to it; whoever changes a bubble's kinds
/// calls SetBubbleImg afterwards.
class Bubble : public engine::Component {
 public:
  using BubbleType = Define_GamePlay::BubbleType;
  using ObstacleType = Define_GamePlay::ObstacleType;

  int STANDARD_SCORE = 100;
  BubbleType CurrentBubbleType = BubbleType::None;
  ObstacleType CurrentObstacleType = ObstacleType::None;
  Define_GamePlay::CollectType CurrentCollectType = Define_GamePlay::CollectType::None;
  Define_GamePlay::PlugType CurrentPlugType = Define_GamePlay::PlugType::None;
  Define_GamePlay::HoneyChipType CurrentHoneyChipType = Define_GamePlay::HoneyChipType::None;
  Define_GamePlay::ClusterType CurrentClusterType = Define_GamePlay::ClusterType::None;
  Define_GamePlay::HoneyChipColorType CurrentHoneyChipColorType = Define_GamePlay::HoneyChipColorType::None;
  Define_GamePlay::CurrentObstacle CurrentObstacle = Define_GamePlay::CurrentObstacle::None;
  /// The kind kept while the bubble is something else for a while; ReturnBeforeColor restores it.
  BubbleType BeforeBubbleType = BubbleType::None;
  // Parts of the bubble's own template (its pictures, collider, body and child objects) are held by
  // plain pointers: they live and die with the bubble, and the pool renews the bubble's handles at
  // every spawn.

  /// The small insect-marker picture (template).
  engine::SpriteRenderer* obstacle_Img = nullptr;

  engine::Ref<GamePlay_SameBubbleFinder> gamePlay_SameBubbleFinder;
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::ObjectRef mSpringPhysicsManager;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::ObjectRef gamePlay_ScoreManager;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;
  engine::Ref<GamePlay_ComboManager> gamePlay_ComboManager;

  bool isLastBubble = false;
  bool isLastDropBubble = false;
  int PosX = -1;
  int PosY = -1;
  int Cluster_Num = 0;
  int C_Cluster_Num = 0;
  bool isCluster = false;
  bool isDroping = false;
  bool isReadyBubble = false;
  bool isTornading = false;
  bool isSpiking = false;
  bool isBreakingIce = false;
  bool isFireball = false;
  bool isInsectBug = false;
  /// The bubble's own picture (template).
  engine::SpriteRenderer* BubbleImg = nullptr;
  engine::ObjectRef Bee_Bubble, Bee_Anim, Bee_Anim_Goal;
  engine::ObjectRef Spike_Bubble, Tornado_Bubble, Ice_Bubble;
  bool isShoot = false;
  bool isTriggerChecking = false;
  engine::Transform* mTransform = nullptr;
  /// Scene holders: "Bubble_Board", "DropingBubble_Set", "Shoot_Pos", "Shoot_StartPos".
  engine::ObjectRef Bubbles_Transform, DropingBubbles_Transform, ShootingPos_Transform, ShootingStartPos_Transform;
  /// Radius 0.4 on the board, 0.13 in flight, 0.2 while falling (template).
  engine::CircleCollider2D* mCircleCollider2D = nullptr;
  /// Kinematic on the board, dynamic while falling (template).
  engine::Rigidbody2D* Bubble_rigidbody2D = nullptr;
  engine::TweenRef collisionTween_position, collisionTween_scale;
  engine::Transform* bubbleShoot_mGoTr = nullptr;
  double TweenCount = -1;
  engine::Vec3 bubbleShoot_lDirection{0, 1, 0};
  engine::Vec3 bubbleShoot_lDirection_ForSave{0, 1, 0};
  engine::ObjectRef Spider_Transform;
  bool isLadybug = false, isMosquito = false, isMite = false, isFireFly = false, isSmoke = false;
  engine::ObjectRef LadyBug_Transform, Mosquito_Transform, Mite_Transform, FireFly_Transform;
  /// The fireball aura (template).
  engine::GameObject* FireBall_Transform = nullptr;
  bool isHoneyChipChild = false;
  engine::ObjectRef HoneyChip_Transform;
  bool isWall_Collision = false;
  std::vector<engine::Ref<Bubble>> sameBubbleList;
  engine::Ref<Bubble> FindTornadoBubble;
  engine::ObjectRef Tornado_Appear, Tornado_Default, Tornado_Collision;
  /// The four colour faces of a honey chip (template).
  engine::GameObject *Honeychip_Green = nullptr, *Honeychip_Purple = nullptr, *Honeychip_Red = nullptr,
                     *Honeychip_Yellow = nullptr;
  int HoneyChipIdx = 0;
  engine::Ref<Bubble> FindHoneyChipBubble;
  Define_GamePlay::HoneyChipColorType FindHoneyChipColor = Define_GamePlay::HoneyChipColorType::None;
  int bubble_Score = 100;
  bool isHoneyChipInActive = false;
  int FireBall_CollisionCount = 0;
  bool isCrystal = false;
  BubbleType CrystalBubbleType = BubbleType::None;
  engine::ObjectRef CurrentCrystal_Effect, NewCrystal_Effect, TempCrystal_Effect;
  engine::ObjectRef Smoke_Transform;

  /// The picture the template gives BubbleImg, shown again for kinds that have no picture of their own.
  std::string templateSprite;

  /// Looks up the stage managers where still empty.
  void Force_Start();
  /// Resets the shot state, releases every overlay and finds the scene holders and managers.
  void Init();
  /// Sets pictures and overlays from the kinds; the one way to refresh a bubble's looks.
  void SetBubbleImg();
  /// Puts an ice cover on the bubble; a colour bubble keeps its colour in BeforeBubbleType (marker O47).
  void SetIceBubble();
  /// A colour bubble becomes a crystal bubble with two overlays (its colour and a partner colour).
  void SetCrystalSetting();
  /// Puts a smoke cover on the bubble (marker O49).
  void SetSmokeSetting();
  /// A crystal bubble switches to its other colour.
  void ChangeCrystal_Bubble();
  /// A honey chip shows a colour other than the one it has.
  void SetHoneyChipImg();
  /// Put an insect rider on the bubble: its appear sound, rider kind and flag, the pooled rider started
  /// on the bubble and kept in its field.
  void SetLadybugBubble();
  void SetMosquitoBubble();
  void SetMiteBubble();
  void SetFireFlyBubble();
  /// Mode 0 switches on the first child of the first child of the fireball aura.
  void SetFireBall(int mode);
  /// Ends a shot that will not land.
  void SetReadyState();
  /// Gives the bubble back its kept kind.
  void ReturnBeforeColor();
  /// Removes the smoke cover.
  void ReturnSmokeColor();
  /// Release one overlay to the pool when the pool still holds it as spawned; an overlay it no longer
  /// holds is left alone (the mite and the crystals are forgotten). Spike, tornado and ice show
  /// BubbleImg again afterwards.
  void DespawnSpikeBubble();
  void DespawnTornadoBubble();
  void DespawnIceBubble();
  void DespawnLadybugBubble();
  void DespawnMosquitoBubble();
  void DespawnMiteBubble();
  void DespawnFireFlyBubble();
  void DespawnCrystalBubble();
  void DespawnSmokeBubble();
  /// Returns the spider to the pool without asking the pool first.
  void DespawnSpider();
  /// Returns an object to the pool.
  void DespawnEffect(engine::Transform& effect);

  /// Releases every overlay that is present (spike, tornado, ice, riders, crystal, smoke).
  void ReleaseOverlays();
  /// Shows BubbleImg with the template's own picture (a freshly spawned cell before its kinds are set).
  void ShowTemplatePicture();
  /// The picture of a bomb sitting on the board ("Bubble_bomb_active", in front of the bubble).
  void SetBombOnBoardPicture();

  /// The sprite BubbleImg shows ("" without one), for tests and the dump.
  std::string ImageSprite() const;
  /// The marker picture's sprite while it is shown, else "".
  std::string MarkerSprite() const;
  /// Whether BubbleImg's object is shown.
  bool IsImageShown() const;

  /// The marker picture of markers 1 to 18 ("Bubble_character_01_Fly" ...); "" for any other marker.
  static std::string MarkerSpriteName(ObstacleType marker);
  /// The pool every bubble and overlay belongs to.
  static constexpr const char* kPoolName = "PoolManager";
  /// The bubble of a live-board cell (GamePlayDatas::Bubble_Tile); nullptr off the board or for an
  /// empty cell.
  static Bubble* AtCell(int x, int y);

  // ---- The shot: flight, contact and snapping (BubbleShot.cpp) ----
  /// Rows between a bubble placed in the honey-chip mode and the last chip's row at which it is popped.
  static constexpr int kHoneyChipReach = 6;
  /// Collider radius of a shot in flight, and of a landed bubble.
  static constexpr float kFlightRadius = 0.13f;
  static constexpr float kLandedRadius = 0.4f;
  /// Starts the flight of this bubble (the firing step calls it on the ready bubble).
  void Shoot();
  /// One physics step of the flight: walls, the fireball's end, the lost shot, the move, the probe.
  void ShootLogic();
  /// The contact probe ahead of the shot; true when it handed a contact on.
  bool CheckRayCast(engine::Vec2 origin, engine::Vec2 direction);
  /// A probed or trigger contact of a flying shot: a landing, or what a fireball does to a bubble.
  void CheckCollision(engine::Collider2D& other, bool fromTrigger = false);
  /// Snap and landing of a normal shot.
  void CheckCollision_Process(engine::Collider2D& other);
  /// The nearest empty cell of the live board to a local board position; (-1, -1) when none.
  std::pair<int, int> CheckCloseRange(engine::Vec3 localPos) const;
  /// The fireball's closing effects and turn end.
  void FireBall_End();
  /// A collect bubble touched by the fireball ignores contacts for 0.2 s.
  engine::Routine DelayCollectObj(engine::Ref<Bubble> touched);

 private:
  /// The shot leaves the top unplaced: the turn ends and the bubble goes back to the pool.
  void LoseShot();
  /// The fireball's end of flight, from its bookkeeping to the return to ready.
  void FireballEndSequence();
  /// What the fireball does to a bubble it touches.
  void FireballContact(engine::Collider2D& other, bool fromTrigger);
  /// A landing that matched nothing: the stone, spike or tornado reaction, or the plain turn end.
  void LandingTurnEnd(bool chipBroke);

 public:

  // ---- Neighbour reactions (BubbleNeighbours.cpp) ----
  // Every scan visits the six cells around a bubble in the board's neighbour order and skips cells off
  // the live board and empty cells; the per-cell variants test one cell.
  /// Whether a spider host (kind Spider) is next to the bubble.
  bool CheckSpiderArround();
  bool CheckSpiderArroundBubble(int x, int y);
  /// Whether a spike block (kind O45) is next to the bubble.
  bool CheckSpikeArround();
  bool CheckSpikeArroundBubble(int x, int y);
  /// Whether a tornado block (kind O46) is next to the bubble; the first one found goes into
  /// FindTornadoBubble.
  bool CheckTornadoArround();
  bool CheckTornadoArroundBubble(int x, int y);
  /// The bubble turns into a larva 0.5 s from now (with the larva's sound when `isSound`).
  void SetLarvaBubble(bool isSound);
  /// The bubble turns into a spider host 0.5 s from now.
  void SetSpiderBubble();
  /// The combo is lost and the bubble turns into a web 0.5 s from now; the turn comes back 0.5 s later.
  void SetSpiderArroundBubble();
  /// The larva's leaving effect (0.5 s).
  engine::Routine Larva_Disappear();
  /// The tornado block swallows `source`: 0.5 s of its pull, then the bubble is popped and the turn
  /// ends.
  engine::Routine SetTornado_Collision(engine::Ref<Bubble> source);
  /// The first neighbouring bomb (kind M1), or nullptr.
  Bubble* CheckM1Arround();
  /// The bomb at a cell, or nullptr.
  Bubble* CheckM1ArroundBubble(int x, int y);
  /// Whether a honey-chip ring cell (kind D1) is next to the bubble; the first one found sets
  /// FindHoneyChipBubble and FindHoneyChipColor from its chip. The arguments only name `bubble` in the log.
  bool CheckD1Arround(Define_GamePlay::HoneyChipColorType color = Define_GamePlay::HoneyChipColorType::None,
                      Bubble* bubble = nullptr);
  /// The same for one cell.
  bool CheckD1Bubble(int x, int y, Define_GamePlay::HoneyChipColorType color = Define_GamePlay::HoneyChipColorType::None,
                     Bubble* bubble = nullptr);
  /// Breaks `chip` when this bubble's kind may break a chip of `color`, else recolours it (a wrong
  /// colour) or leaves it; true when it broke.
  bool CheckHoneyChipColor(Define_GamePlay::HoneyChipColorType color, Bubble* chip);
  /// Pops the six ring cells around the chip cell (x, y).
  void FindHoneyChipArroundD1Bubble(int x, int y);
  /// Collects the bubbles two cells away from the chip cell (x, y) into the pop manager's HoneychipList.
  void FindHoneyChipArroundNormalBubble(int x, int y);
  /// Appends the bubble of cell (x, y), if any, to the pop manager's HoneychipList.
  void CheckHoneyChipArroundBubble(int x, int y);
  /// Snaps a bubble carried by a turning chip into the nearest free cell; pops it when it ends too far
  /// from the last chip or touched a side wall.
  void SetPositionHoneyChip();
  /// Neighbours under smoke (marker O49) lose it.
  void ReturnSmokeArround();
  void ReturnSmokeArroundBubble(int x, int y);
  /// Neighbouring larvae get their colour back.
  void ReturnLarvaArround();
  void ReturnLarvaArroundBubble(int x, int y);
  /// Neighbours under ice (marker O47) lose it and get their colour back.
  void ReturnIceArround();
  void ReturnIceArroundBubble(int x, int y);
  /// Neighbouring wooden blocks (kind O42) are popped.
  void CheckWoodenArround();
  void CheckWoodenArroundBubble(int x, int y);
  /// A spider host going: its web's bubbles get their colour back, its spider dies, then the host
  /// gets its own kind back.
  void ReturnSpiderArround();
  void ReturnSpiderArroundBubble(int x, int y);
  /// Appends the neighbouring stones (kinds O43, O44) to `list`, and this bubble once right after the
  /// first; true when a stone was found.
  bool CheckBrokenStoneArround(std::vector<engine::Ref<Bubble>>& list);
  /// One cell of the stone scan: appends a stone there to `list`; true when it was one.
  bool CheckBrokenStoneArroundBubble(std::vector<engine::Ref<Bubble>>& list, int x, int y);
  /// The spike and tornado reactions of a landing (they come with their finders).
  void SetSpikeReaction();
  void SetTornadoReaction();
  /// The wobble of a landing: the six neighbours, then the landed bubble itself.
  void ShowCollisionAction();
  /// The wobble push for one cell (plain colours only).
  void SetAroundCollisionBall(int x, int y);

  // ---- Falling bubbles: pots, acorns, walls (BubblePots.cpp) ----
  /// Most a plain bubble scores in a pot.
  static constexpr int kMaxPotScore = 3700;
  /// Collider radius of a falling bubble.
  static constexpr float kFallingRadius = 0.2f;
  /// A trigger contact of a bubble that is not a flying shot: pots, acorns and walls for falling ones.
  void OnFallingTrigger(engine::Collider2D& other);
  /// Tells the goal manager that one bubble has finished leaving (the end checks once none is left).
  void CheckCurrentDestroyBallCount();
  /// Endless mode: counts a bubble into pot `pot` (1 to 5; 100 for a bubble eaten on the way).
  void CheckEndlessBubbleCount(int pot);
  /// What pot `pot` (1 to 5) scores for this bubble at combo `combo`: the special amount for a plug,
  /// collect or honey-chip bubble, else bubble_Score with the combo's and the pot's share, capped.
  int PotScore(int pot, int combo) const;

 protected:
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void OnCollisionExit2D(engine::Collision2D& collision) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  /// The name table of a falling bubble's contacts; `solid` for a collision contact.
  void FallingContact(engine::GameObject& other, bool solid);
  /// Into pot `pot`: counted, scored, gone.
  void IntoPot(int pot, engine::GameObject& potObj);
  /// The bubble comes to rest: a kinematic trigger again, its overlays released.
  void StopFalling();
  /// Marker shown, score back, back under the board holder (before leaving).
  void BackToBoardState();
  /// Last-bubble bookkeeping, board radius, back to the pool.
  void LeavePlay();
  /// A falling bubble stops touching a honeycomb.
  void FallingContactEnds(engine::GameObject& other);

 public:

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine SetTornado_Appear();
  /// The larva, spider and web routines: 0.5 s, the kind `kind` (the bubble keeping its colour), 0.5 s
  /// of `effect`, then the picture.
  /// The honey-chip mode's turn end after a chip broke: the floating drop and scroll, else the refill.
  void DropOrRefill();
  engine::Routine TemporaryKind(BubbleType kind, const char* effect, engine::Vec3 effectPos, float effectScale,
                                bool sound, bool web);
  /// Makes an overlay a child of the pool's object and returns it, when the pool holds it as spawned;
  /// true when it did.
  static bool Release(engine::ObjectRef& field);
  engine::GameObject* SpawnOverlay(const char* templateName, engine::Vec3 localPos, engine::Vec3 scale);
  /// Spawns a rider on the bubble, sets its kind and flag and keeps it in `field`; returns it.
  engine::GameObject* SetRider(const char* templateName, Define_GamePlay::CurrentObstacle kind, bool& flag,
                               engine::ObjectRef& field, engine::Vec3 localPos, engine::Vec3 scale);
  void ShowImage(bool on);
  void ShowMarker(bool on);
  void SetImageSprite(const std::string& name);
  int Get_RandNum(int colourIndex);
};
