/*
 * Spawns the visual effects of the play from the shared bubble pool and sees that they go back.
 * Short effects are started and handed to a routine that returns them after a fixed time. Lasting
 * ones, such as button glows, the cannon glow and the auras of special balls, are held in member
 * slots until they are replaced or despawned. Before a slot's object is returned, the pool is
 * asked whether it is still out, because another path may have returned it. A few of the methods
 * also move a showing tutorial on, and the end of the swatter sweep puts the game state back to
 * ready. A template the pool lacks means no effect, so callers must accept nullptr.
 */
#include "stage/GamePlay_EffectManager.h"

#include <string>
#include <string_view>

#include "board/BoardLog.h"
#include "board/BoardTemplates.h"
#include "board/Bubble.h"
#include "board/Define_GamePlay.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "board/GamePlay_AimLine.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/Tutorial_Manager.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Transform;
using engine::Vec3;
using BubbleType = Define_GamePlay::BubbleType;

namespace {

constexpr float kPopTime = 1.0f;
// Pops of kind O44 are returned sooner and drawn smaller than the others, which use kPopTime and
// full scale.
constexpr float kHardStoneTime = 0.2f;
constexpr float kHardStoneScale = 0.85f;
constexpr float kCannonFlashTime = 0.8f;
constexpr float kBombTime = 1.0f;
constexpr float kDropTime = 1.0f;
constexpr float kRainbowHitTime = 0.8f;
constexpr float kBonusTime = 2.0f;
constexpr float kHammerTime = 1.0f;
constexpr float kSwatterTime = 2.0f;
// The tutorials of the rainbow ball, the swatter and the fireball (the fireball's from this level on).
constexpr int kRainbowTutorialLevel = 6;
constexpr int kSwatterTutorialLevel = 8;
constexpr int kFireballTutorialLevel = 26;
// While its tutorial shows, a ready ball's aura stands this far in front of the ball (in front of the
// tutorial's dimmer) instead of just in front of it.
constexpr float kAuraDepth = 3.0f;
constexpr float kTutorialAuraDepth = 320.0f;
// Where the cannon glow stands while the tutorial that armed it shows.
constexpr float kTutorialGlowZ = -400.0f;

engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

int Kind(BubbleType t) { return static_cast<int>(t); }

void PlayParticles(GameObject& o) {
  // Just the first emitter found in the object or its children is started; an effect without
  // particles is left as it is.
  if (auto* p = o.GetComponentInChildren<engine::ParticleEmitter>()) p->Play();
}
void StopParticles(GameObject& o) {
  if (auto* p = o.GetComponentInChildren<engine::ParticleEmitter>()) p->Stop();
}

// The object a slot holds while the pool still has it out.
GameObject* Spawned(const ObjectRef& slot) {
  // A live reference is not enough: a pooled object outlives its return, so the slot could still
  // point to one that is already back in the pool.
  GameObject* o = slot.get();
  return o && ThePool().IsSpawned(*o) ? o : nullptr;
}

// The tutorial the booster manager holds while it shows a tutorial; nullptr otherwise.
Tutorial_Manager* ShowingTutorial(GamePlay_ItemManager* items) {
  Tutorial_Manager* tutorial = items ? items->tutorial_Manager.get() : nullptr;
  return tutorial && tutorial->isTutorialViewing ? tutorial : nullptr;
}

// Puts a cannon glow at the cannon top's x and y at z -400, in front of a tutorial's dimmer.
void PlaceTutorialGlow(GameObject* glow, GamePlay_Canon_Top* canon) {
  // Accepts a missing glow or cannon, so callers can pass on the results of a spawn and a lookup
  // unchecked.
  if (!glow || !canon) return;
  Vec3 top = canon->transform().position();
  glow->transform().SetPosition({top.x, top.y, kTutorialGlowZ});
}

// How far in front of the ready ball its aura stands: further while the tutorial of `tutorialLevel`
// shows.
float AuraDepth(GamePlay_ItemManager* items, int tutorialLevel) {
  // Both conditions are needed: a tutorial must be on screen and the level must be exactly the one
  // given. A ball at z 0 then gets its aura at -320 instead of -3.
  const bool shown = ShowingTutorial(items) && GamePlayDatas::currentPlayLevel == tutorialLevel;
  return shown ? kTutorialAuraDepth : kAuraDepth;
}

// Returns what the slot holds (its particles stopped first when asked) and empties the slot.
void ReturnSlot(ObjectRef& slot, bool stopParticles) {
  // Particles are stopped while the object is still out. The slot is emptied in either case, so
  // calling this twice, or on an empty slot, does nothing more.
  if (GameObject* o = Spawned(slot)) {
    if (stopParticles) StopParticles(*o);
    ThePool().Despawn(*o);
  }
  slot.reset();
}

// A template of the pool, or nothing (a template the pool lacks is skipped, not an error).
GameObject* SpawnIfKnown(const std::string& name, Vec3 position, Transform* parent) {
  engine::Pool& pool = ThePool();
  return pool.HasTemplate(name) ? pool.Spawn(name, position, parent) : nullptr;
}

const char* LongGuideTemplate(const Bubble* ready) {
  // With no ready ball the kind counts as None and falls to the default, the same glow as for a
  // yellow bubble.
  switch (ready ? ready->CurrentBubbleType : BubbleType::None) {
    case BubbleType::Green_Bubble: return "Eff_Lguideline_G";
    case BubbleType::Purple_Bubble: return "Eff_Lguideline_P";
    case BubbleType::Red_Bubble: return "Eff_Lguideline_R";
    case BubbleType::Yellow_Bubble: return "Eff_Lguideline_Y";
    case BubbleType::M1: return "Eff_turtle_gl";
    case BubbleType::FireBall: return "Eff_Fireball_gl";
    case BubbleType::RainBowBall: return "Eff_Rainbow_gl";
    case BubbleType::FeatherBall: return "Eff_Owl_gl";
    default: return "Eff_Lguideline_Y";
  }
}

// The effect templates the play spawns, as placeholders: a bubble-sized picture of the effect's own name.
constexpr const char* kEffectTemplates[] = {
    "Eff_Bubble_G",    "Eff_Bubble_P",     "Eff_Bubble_R",     "Eff_Bubble_Y",     "FireballPop",
    "Eff_Rainbow_one", "Eff_Woodenball_bomb", "Eff_Stone_bomb", "HardStone",       "Eff_Cannon_P",
    "Bomb_Boom",       "Eff_Drop",         "Eff_Rainbow_big",  "Eff_Combo",        "Eff_Collect_B",
    "Eff_Lguideline_G", "Eff_Lguideline_P", "Eff_Lguideline_R", "Eff_Lguideline_Y", "Eff_turtle_gl",
    "Eff_Fireball_gl", "Eff_Rainbow_gl",   "Eff_Owl_gl",       "Eff_Rainbow_turn", "NewHoneyDipper",
    "Eff_Obstacle_Eliminato", "Eff_itemuse_P", "Eff_itemuse_R",  "Eff_itemuse_G",    "Eff_itemuse_Y",
    "Eff_Congratulations", "Eff_Collect_A_1", "Eff_Collect_A_2", "Eff_Collect_A_3",
    "HoneyChip_Green", "HoneyChip_Purple", "HoneyChip_Red", "HoneyChip_Yellow",
};

}  // namespace

void GamePlay_EffectManager::Awake() { FindScene(); }

// Fills only references that are still empty, so it is cheap to repeat. Several methods call it
// right before use, which picks up objects created after Awake.
void GamePlay_EffectManager::FindScene() {
  if (!Canon_TopPos.get()) {
    // The muzzle "Canon_Gun" is preferred, with the whole cannon top as the fallback, so a cannon
    // without a separate muzzle still gets its flash.
    GameObject* muzzle = FindSceneObject("Canon_Gun");
    Canon_TopPos = ObjectRef(muzzle ? muzzle : FindSceneObject("Canon_Top"));
  }
  if (!Canon_ShootPos.get()) Canon_ShootPos = ObjectRef(FindSceneObject("Shoot_StartPos"));
  FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  FindIfEmpty(gamePlay_Canon_Top, "Canon_Top");
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  // The aim line is looked up on the same scene object as the cannon top.
  FindIfEmpty(gamePlay_AimLine, "Canon_Top");
  FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  struct Named {
    engine::ObjectRef* slot;
    const char* name;
  } buttons[] = {{&Item_Ranbow_BT_Port, "Item_Ranbow_BT"},   {&Item_LongGuide_BT_Port, "Item_LongGuide_BT"},
                 {&Item_Hammer_BT_Port, "Item_Hammer_BT"},   {&Item_Swatter_BT_Port, "Item_Swatter_BT"},
                 {&Item_FireBall_BT_Port, "Item_FireBall_BT"}};
  for (Named& b : buttons)
    if (!b.slot->get()) *b.slot = ObjectRef(FindSceneObject(b.name));
}

Bubble* GamePlay_EffectManager::ReadyBubble() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  // May be nullptr, either without a shoot manager or between two balls; callers have to check.
  return shoot ? shoot->mReadyBubble.get() : nullptr;
}

engine::Routine GamePlay_EffectManager::ResetItem(ObjectRef effect, float time) {
  co_await engine::Seconds(time);
  // `effect` is the routine's own copy, so emptying it does not clear a member slot that refers to
  // the same object. This version stops the particles first; AnimatorResetItem returns the object
  // without doing so.
  ReturnSlot(effect, true);
}

engine::Routine GamePlay_EffectManager::AnimatorResetItem(ObjectRef effect, float time) {
  co_await engine::Seconds(time);
  ReturnSlot(effect, false);
}

GameObject* GamePlay_EffectManager::SpawnTimed(const std::string& name, Vec3 position, float lifetime,
                                               Transform* parent) {
  // The object is returned to the caller for adjustments such as scale or rotation, but it is
  // already due to go back after `lifetime` seconds and must not be kept longer.
  GameObject* o = SpawnIfKnown(name, position, parent);
  if (!o) return nullptr;
  PlayParticles(*o);
  StartRoutine("ResetItem", ResetItem(ObjectRef(o), lifetime));
  return o;
}

std::string GamePlay_EffectManager::BubbleDestroyedTemplate(int bubbleType) {
  Bubble* ready = ReadyBubble();
  // The order decides: a fireball as the ready ball overrides the kind of the bubble, and the
  // rainbow flag comes next. Only then does the kind choose, and kinds without a picture of their
  // own use the yellow pop.
  if (ready && ready->CurrentBubbleType == BubbleType::FireBall) return "FireballPop";
  if (isRainbowBubble_Destroyed) return "Eff_Rainbow_one";
  if (bubbleType == Kind(BubbleType::Green_Bubble)) return "Eff_Bubble_G";
  if (bubbleType == Kind(BubbleType::Purple_Bubble)) return "Eff_Bubble_P";
  if (bubbleType == Kind(BubbleType::Red_Bubble)) return "Eff_Bubble_R";
  if (bubbleType == Kind(BubbleType::O42)) return "Eff_Woodenball_bomb";
  if (bubbleType == Kind(BubbleType::O43)) return "Eff_Stone_bomb";
  if (bubbleType == Kind(BubbleType::O44)) return "HardStone";
  return "Eff_Bubble_Y";
}

GameObject* GamePlay_EffectManager::Effect_BubbleDestroyed(int posX, int posY, int bubbleType) {
  // At the bubble of the cell; a cell already emptied gives the cell's own place on the board.
  Vec3 at = GameUtils::GetPosXY(posX, posY);
  const BubbleGrid& grid = GamePlayDatas::Bubble_Tile;
  // The range is checked before At, since its result is dereferenced at once; a cell outside the
  // grid counts as empty.
  Bubble* there = grid.Contains(posX, posY) ? grid.At(posX, posY)->get() : nullptr;
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  GameObject* board = setter ? setter->Bubbles_Transform.get() : nullptr;
  if (there) at = there->transform().position();
  else if (board) at = board->transform().TransformPoint(at);
  const bool hardStone = bubbleType == Kind(BubbleType::O44);
  // Placed 10 nearer the viewer than the bubble, so the pop is drawn in front of its neighbours.
  GameObject* o = SpawnTimed(BubbleDestroyedTemplate(bubbleType), {at.x, at.y, at.z - 10},
                             hardStone ? kHardStoneTime : kPopTime);
  if (o) {
    // The scale is written for ordinary pops as well, because pooled objects are reused and may
    // carry the scale of an earlier use.
    const float s = hardStone ? kHardStoneScale : 1.0f;
    o->transform().SetLocalScale({s, s, s});
  }
  return o;
}

GameObject* GamePlay_EffectManager::CanonFireEffect() {
  FindScene();
  GameObject* muzzle = Canon_TopPos.get();
  if (!muzzle) return nullptr;
  GameObject* o = SpawnTimed("Eff_Cannon_P", muzzle->transform().position(), kCannonFlashTime);
  // The flash takes the muzzle's rotation so that it points along the shot. It has no parent and
  // stays where it was fired, even if the cannon turns meanwhile.
  if (o) o->transform().SetRotation(muzzle->transform().rotation());
  return o;
}

GameObject* GamePlay_EffectManager::BombEffect(Transform& bubble) {
  Vec3 p = bubble.position();
  return SpawnTimed("Bomb_Boom", {p.x, p.y, p.z - 0.1f}, kBombTime);
}

GameObject* GamePlay_EffectManager::Effect_BubbleInHole(Transform& pot) {
  // Any object can be passed in: the effect appears only if the name contains one of the five pot
  // names, so a longer name around "Hole_3" matches too.
  const std::string& name = pot.gameObject().name();
  bool hole = false;
  for (const char* h : {"Hole_1", "Hole_2", "Hole_3", "Hole_4", "Hole_5"})
    if (name.find(h) != std::string::npos) hole = true;
  if (!hole) return nullptr;
  Vec3 p = pot.position();
  return SpawnTimed("Eff_Drop", {p.x, p.y + 0.4f, p.z - 10}, kDropTime);
}

GameObject* GamePlay_EffectManager::RainBowBubble_Destroy_Effect(Transform& pos) {
  return SpawnTimed("Eff_Rainbow_big", pos.position(), kRainbowHitTime);
}

void GamePlay_EffectManager::Despawn_BonusEffect(Transform& effect) {
  // The effect already exists and was spawned by the caller; this merely schedules its return
  // after two seconds.
  StartRoutine("ResetItem", ResetItem(ObjectRef(&effect.gameObject()), kBonusTime));
}

GameObject* GamePlay_EffectManager::Hammer_Effect(Transform& obj) {
  Vec3 p = obj.position();
  GameObject* o = SpawnIfKnown("NewHoneyDipper", {p.x, p.y - 1, -300}, nullptr);
  // The hammer is returned without its particles being started or stopped here, unlike the effects
  // made by SpawnTimed.
  if (o) StartRoutine("AnimatorResetItem", AnimatorResetItem(ObjectRef(o), kHammerTime));
  return o;
}

GameObject* GamePlay_EffectManager::Swatter_Effect_Spawn() {
  GameObject* o = SpawnIfKnown("Eff_Obstacle_Eliminato", {0, 0, -300}, nullptr);
  // The swatter's use ends after the sweep's time even when the sweep has no template.
  StartRoutine("ResetItem_Swatter", ResetItem_Swatter(ObjectRef(o), kSwatterTime));
  return o;
}

engine::Routine GamePlay_EffectManager::ResetItem_Swatter(ObjectRef effect, float time) {
  co_await engine::Seconds(time);
  ReturnSlot(effect, false);
  GamePlay_ItemManager* items = FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  // The use flag is cleared and the button glow removed only now, so the swatter counts as in use
  // for the whole sweep.
  if (items) items->isUsingSwatter = false;
  Swatter_Item_BT_Used();
  // The swatter tutorial ends with the sweep.
  if (Tutorial_Manager* tutorial = ShowingTutorial(items);
      tutorial && GamePlayDatas::currentPlayLevel == kSwatterTutorialLevel) {
    tutorial->Popup_Close_Tutorial8();
    // Dropping the reference makes ShowingTutorial return nullptr from here on, so later effects
    // no longer treat this tutorial as open.
    items->tutorial_Manager.reset();
    BoardLog::InGame("?!?!?!?!?!?!?!?!? = " + std::to_string(GamePlayDatas::CURRENT_STATE));
  }
  // A stage decided while the sweep ran keeps its end state: only play goes back to ready.
  const int state = GamePlayDatas::CURRENT_STATE;
  if (state != GamePlayDatas::STATE_SUCCESS && state != GamePlayDatas::STATE_FAILED)
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
}

void GamePlay_EffectManager::ArmButton(ObjectRef& slot, const std::string& name, ObjectRef& button) {
  // The old glow goes back first, so a slot holds at most one. If a later check leaves early, the
  // slot is correctly empty.
  ReturnSlot(slot, false);
  // `button` refers to one of the members FindScene fills, so this call has to come before it is
  // read.
  FindScene();
  // Without the button in the scene there is nothing to glow on.
  GameObject* bt = button.get();
  if (!bt) return;
  GameObject* o = SpawnIfKnown(name, bt->transform().position(), &bt->transform());
  if (!o) return;
  // The glow is a child of the button, and its local scale is set to 1 in case the spawn or an
  // earlier use left another value.
  o->transform().SetLocalScale({1, 1, 1});
  PlayParticles(*o);
  slot = ObjectRef(o);
}

void GamePlay_EffectManager::RainBow_Item_BT_Using() { ArmButton(RainBow_Item_BT_Eff_Port, "Eff_itemuse_P", Item_Ranbow_BT_Port); }
void GamePlay_EffectManager::RainBow_Item_BT_Used() { ReturnSlot(RainBow_Item_BT_Eff_Port, true); }
void GamePlay_EffectManager::LongGuide_Item_BT_Using() {
  ArmButton(LongGuide_Item_BT_Eff_Port, "Eff_itemuse_R", Item_LongGuide_BT_Port);
}
void GamePlay_EffectManager::LongGuide_Item_BT_Used() { ReturnSlot(LongGuide_Item_BT_Eff_Port, true); }
void GamePlay_EffectManager::Hammer_Item_BT_Using() { ArmButton(Hammer_Item_BT_Eff_Port, "Eff_itemuse_G", Item_Hammer_BT_Port); }
void GamePlay_EffectManager::Hammer_Item_BT_Used() { ReturnSlot(Hammer_Item_BT_Eff_Port, true); }
void GamePlay_EffectManager::Swatter_Item_BT_Using() {
  ArmButton(Swatter_Item_BT_Eff_Port, "Eff_itemuse_Y", Item_Swatter_BT_Port);
}
void GamePlay_EffectManager::Swatter_Item_BT_Used() { ReturnSlot(Swatter_Item_BT_Eff_Port, true); }
void GamePlay_EffectManager::FireBall_Item_BT_Using() {
  Bubble* ready = ReadyBubble();
  // The button glows only when the fireball really is the ready ball; a request made before the
  // ball is swapped in does nothing.
  if (!ready || ready->CurrentBubbleType != BubbleType::FireBall) return;
  ArmButton(FireBall_Item_BT_Eff_Port, "Eff_itemuse_P", Item_FireBall_BT_Port);
}
void GamePlay_EffectManager::FireBall_Item_BT_Used() { ReturnSlot(FireBall_Item_BT_Eff_Port, true); }

GameObject* GamePlay_EffectManager::SpawnCannonGlow(const std::string& name, bool stopOld) {
  // The long guide, rainbow, fireball, feather and bomb glows all share this one slot. Arming one
  // therefore replaces the glow of another, and LongGuideLine_Effect_DeSpawn removes whichever is
  // showing.
  ReturnSlot(LongGuideLine_Effect, stopOld);
  GamePlay_Canon_Top* canon = FindIfEmpty(gamePlay_Canon_Top, "Canon_Top");
  if (!canon) return nullptr;
  Transform& top = canon->transform();
  // Spawned as a child of the cannon top and given its rotation, so the glow turns along with the
  // aim.
  GameObject* o = SpawnIfKnown(name, top.position(), &top);
  if (!o) return nullptr;
  o->transform().SetRotation(top.rotation());
  PlayParticles(*o);
  LongGuideLine_Effect = ObjectRef(o);
  return o;
}

GameObject* GamePlay_EffectManager::LongGuideLine_Effect_Spawn() {
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  // Either flag is enough to suppress the guide glow, and one that is already showing is taken
  // away as well.
  if ((destroy && destroy->isDungBeetle) || (shoot && shoot->isDungBeetle_Start)) {
    ReturnSlot(LongGuideLine_Effect, true);
    return nullptr;
  }
  // The template follows the ready ball at this moment, so the method has to be called again after
  // the ball changes to update the colour.
  return SpawnCannonGlow(LongGuideTemplate(ReadyBubble()), true);
}

void GamePlay_EffectManager::LongGuideLine_Effect_DeSpawn() { ReturnSlot(LongGuideLine_Effect, false); }

GameObject* GamePlay_EffectManager::RainBowBubble_Effect_Spawn() {
  // The glow is made first, because the tutorial branch below moves it in front of the dimmer.
  // Without a template it is nullptr and the tutorial still moves on.
  GameObject* o = SpawnCannonGlow("Eff_Rainbow_gl", false);
  // The rainbow tutorial moves on to its second page once the ball is armed.
  GamePlay_ItemManager* items = FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  if (Tutorial_Manager* tutorial = ShowingTutorial(items);
      tutorial && GamePlayDatas::currentPlayLevel == kRainbowTutorialLevel) {
    PlaceTutorialGlow(o, FindIfEmpty(gamePlay_Canon_Top, "Canon_Top"));
    tutorial->Click_OK_BT();
    // After this the tutorial no longer counts as showing. An aura spawned by
    // RainBowBubble_Spin_Spawn before this call gets the tutorial depth, while one spawned
    // afterwards gets the normal depth unless the reference is filled again.
    items->tutorial_Manager.reset();
  }
  return o;
}

GameObject* GamePlay_EffectManager::FireBubble_Effect_Spawn() {
  Bubble* ready = ReadyBubble();
  // Checked before the glow is spawned, so a call for another kind of ball leaves the current
  // cannon glow in place.
  if (!ready || ready->CurrentBubbleType != BubbleType::FireBall) return nullptr;
  GameObject* o = SpawnCannonGlow("Eff_Fireball_gl", false);
  GamePlay_ItemManager* items = FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  if (Tutorial_Manager* tutorial = ShowingTutorial(items);
      tutorial && GamePlayDatas::currentPlayLevel >= kFireballTutorialLevel) {
    PlaceTutorialGlow(o, FindIfEmpty(gamePlay_Canon_Top, "Canon_Top"));
    tutorial->Click_OK_BT();
  }
  return o;
}

GameObject* GamePlay_EffectManager::FeatherBall_Effect_Spawn(Bubble&) { return SpawnCannonGlow("Eff_Owl_gl", false); }

GameObject* GamePlay_EffectManager::Bomb_Effect_Spawn() { return SpawnCannonGlow("Eff_turtle_gl", false); }

GameObject* GamePlay_EffectManager::RainBowBubble_Spin_Spawn(Bubble& bubble) {
  // One spin at a time: nullptr also means that one is already out. A spin the pool has taken back
  // does not block a new one.
  if (Spawned(RainbowBubble_Spin_Effect)) return nullptr;
  FindScene();
  Transform& tr = bubble.transform();
  GameObject* slot = Canon_ShootPos.get();
  // x and y come from the shooting position, so the aura stands there even while the ball is still
  // on its way; the ball's own place is used only without that object.
  Vec3 base = slot ? slot->transform().position() : tr.position();
  const float z = tr.position().z - AuraDepth(FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager"), kRainbowTutorialLevel);
  // The parent is the ball's parent, not the ball, so the spin stays behind when the ball moves
  // and must be removed with RainBowBubble_Spin_Despawn.
  GameObject* o = SpawnIfKnown("Eff_Rainbow_turn", {base.x, base.y, z}, tr.parent());
  RainbowBubble_Spin_Effect = ObjectRef(o);
  return o;
}

void GamePlay_EffectManager::RainBowBubble_Spin_Despawn() { ReturnSlot(RainbowBubble_Spin_Effect, false); }

GameObject* GamePlay_EffectManager::FireBallBubble_Spawn(Bubble& bubble) {
  if (Spawned(FireBallBubble_Effect)) return nullptr;
  FindScene();
  Transform& tr = bubble.transform();
  GameObject* slot = Canon_ShootPos.get();
  Vec3 base = slot ? slot->transform().position() : tr.position();
  const float z = tr.position().z - AuraDepth(FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager"), kFireballTutorialLevel);
  // Unlike the rainbow spin, this aura is a child of the ball and flies with it.
  GameObject* o = SpawnIfKnown("Fireball", {base.x, base.y, z}, &tr);
  FireBallBubble_Effect = ObjectRef(o);
  // The ball's own aura shows its glow.
  bubble.SetFireBall(0);
  return o;
}

void GamePlay_EffectManager::FireBallBubble_Despawn(Bubble& bubble) {
  // The aura held in the slot is returned first; what follows deals with the one the ball itself
  // points to.
  ReturnSlot(FireBallBubble_Effect, false);
  GameObject* aura = bubble.FireBall_Transform;
  if (!aura) return;
  if (ThePool().IsSpawned(*aura)) {
    // Detached from the ball before it is returned, so that the pooled object does not stay in the
    // ball's hierarchy and move or vanish with it.
    aura->transform().SetParent(&ThePool().root().transform(), true);
    ThePool().Despawn(*aura);
    // This is a plain pointer, so it has to be cleared: the pool may hand the same object to
    // another user.
    bubble.FireBall_Transform = nullptr;
    return;
  }
  // The ball's own aura: its glow goes out.
  Transform* first = aura->transform().GetChild(0);
  // The glow sits two levels down, as the first child of the first child. Only that object is
  // switched off; the aura stays attached for the next use.
  if (Transform* glow = first ? first->GetChild(0) : nullptr) glow->gameObject().SetActive(false);
}

void GamePlay_EffectManager::RegisterTemplates() {
  engine::Pool& pool = ThePool();
  for (const char* name : kEffectTemplates) {
    // A template already registered under the name is kept, so placeholders fill the gaps and the
    // method can run more than once.
    if (pool.HasTemplate(name)) continue;
    std::string n(name);
    // The factory runs later, whenever the pool needs a new object, so it holds its own copy of
    // the name instead of a reference to the loop's string.
    pool.RegisterTemplate(n, [n](engine::World& w) -> GameObject& {
      GameObject& root = w.CreateObject(n);
      BoardTemplates::AddPicture(root, n + "_Img", n, {0, 0, 0}, 1.0f);
      return root;
    });
  }
}

void GamePlay_EffectManager::AddTemplateStep() {
  // As with the character's step, the name check keeps a repeated call from adding it twice.
  if (!GamePlayScene::HasStep("stage.effects.templates"))
    GamePlayScene::AddStep("stage.effects.templates", 160, [](GameObject&) { RegisterTemplates(); });
}
