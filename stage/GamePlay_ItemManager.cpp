/*
 * Runs the five in-game boosters: rainbow ball, long guide, hammer, swatter and fireball. A level
 * start works out which are unlocked and fills the button counts. A use first tests balls left,
 * unlock, game state and goals, then opens the buy page if none is owned, or takes one from the
 * saved count and arms the effect. The isUsing flags and GamePlayDatas::CURRENT_STATE keep
 * boosters from overlapping. A ball booster changes the ready bubble, the hammer waits for a tap
 * read in Update, and the swatter sweeps the board from a delayed routine. An unspent hammer,
 * rainbow or fireball can be cancelled, which gives it back.
 */
#include "stage/GamePlay_ItemManager.h"

#include <limits>
#include <optional>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "data/JSON_Exchange_Honey_Root.h"
#include "data/LocalDataManager.h"
#include "data/Preference_Manager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_InsectBug.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/Darari.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/InGame_PopupItem.h"
#include "stage/Item_Setting.h"
#include "stage/Tutorial_Manager.h"

using engine::GameObject;
using BubbleType = Define_GamePlay::BubbleType;
using Anim = Darari::Darari_AnimType;
using GPD = GamePlayDatas;

namespace {

// The aim line's dots without and with the long guide.
constexpr int kShortGuideDots = 20;
constexpr int kLongGuideDots = 40;
// Depths of the hammer's targets: raised in front of the dark layer, and back on the board.
constexpr float kRaisedZ = -25;
// Of the three types IsHoneyChip accepts, only T2 can be lifted, since IsHammerTarget refuses T1
// and T3.
constexpr float kHoneyChipZ = -1;
// The character's cheer lasts this long; with more balls than this left it returns to Default.
constexpr double kCheerTime = 2.0;
// The limit is inclusive: 6 balls left give Default, 5 give Bubbles5.
constexpr int kFewBalls = 5;
// The swatter's sweep starts this long after its use.
constexpr double kSwatterDelay = 0.5;
// Where a tutorial puts a lifted booster button back.
constexpr float kButtonZ = -320;

// Tutorial levels that teach a booster.
constexpr int kSwatterTutorial = 8;
constexpr int kLongGuideTutorial = 12;
constexpr int kHammerTutorial = 22;
// Compared with "greater than", so level 26 is the first that matches.
constexpr int kFireballTutorialAbove = 25;
// The tutorial-seen flags that unlock a booster early.
constexpr int kRainbowSeen = 6;
constexpr int kLongGuideSeen = 12;
constexpr int kHammerSeen = 22;

// An empty reference is skipped, so callers may pass scene objects that were not found.
void Show(engine::ObjectRef& r, bool on) {
  if (GameObject* o = r.get()) o->SetActive(on);
}

// Points into the user data itself, so a count changed through it is what the next Save writes.
// Null without a user data manager, and each booster use then stops before it changes anything.
Tarvello::LocalData::ITEM_INFO* Items() {
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  return users ? &users->Data().ItemInfo : nullptr;
}

// The unlock level of a booster's table row; nothing when the table, the row or a readable value is
// missing (the booster then stays locked).
std::optional<int> UnlockLevel(const Tarvello::LocalData::SPEC_ITEM* spec, eGamePlayItem item) {
  const auto* row = spec ? spec->Find(static_cast<int32_t>(item)) : nullptr;
  if (!row || !row->unlock_level) return std::nullopt;
  return GameUtils::ParseInt(*row->unlock_level);
}

// An empty unlock level counts as not reached. With a table value of 10, offset 0 opens the
// booster from level 10 and offset -1 from level 9.
bool ReachedFrom(const std::optional<int>& unlock, int offset) {
  return unlock && GPD::currentPlayLevel >= *unlock + offset;
}

// These two types cannot be turned into a rainbow ball or a fireball. Null gives false, so callers
// must test for a missing bubble themselves.
bool IsBombOrFeather(const Bubble* b) {
  return b && (b->CurrentBubbleType == BubbleType::M1 || b->CurrentBubbleType == BubbleType::FeatherBall);
}

bool IsHoneyChip(BubbleType t) { return t == BubbleType::T1 || t == BubbleType::T2 || t == BubbleType::T3; }

void SetLocalZ(engine::Transform& t, float z) {
  const engine::Vec3 p = t.localPosition();
  t.SetLocalPosition({p.x, p.y, z});
}

void SetWorldZ(engine::ObjectRef& r, float z) {
  if (GameObject* o = r.get()) {
    const engine::Vec3 p = o->transform().position();
    o->transform().SetPosition({p.x, p.y, z});
  }
}

}  // namespace

GamePlay_ItemManager* GamePlay_ItemManager::FindInstance() {
  return ComponentOnObject<GamePlay_ItemManager>("GamePlay_ItemManager");
}

// ---- Level start, unlocks and counts ----

void GamePlay_ItemManager::FindReferences() {
  // Each lookup runs only while its reference is empty, so this is cheap enough to repeat at every
  // level start and booster use, and it picks up objects that were not there the last time.
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_AimLine, "Canon_Top");
  FindIfEmpty(gamePlay_Canon_Top, "Canon_Top");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  FindIfEmpty(inGame_PopupItem, "Popup_Ingame_item");
  FindIfEmpty(mainCamera2d, "MainCamera2d");
  FindIfEmpty(gamePlay_GameClearManager_, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_ScoreManager_, "GamePlay_ScoreManager");
  FindIfEmpty(darariAnimation_Manager_, "Darari_Set");
  if (!Item_Port_Set.get()) Item_Port_Set = engine::ObjectRef(FindSceneObject("Item_Port_Set"));
  // Must follow the lookup of gamePlay_DestroyBubble above, because the insects' holder is taken
  // from that component.
  if (!Obstacle_Set.get())
    if (GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get()) Obstacle_Set = destroy->Obstacle_Set;
}

// Sets all boosters up for a new level. Availability is worked out per button found under
// Item_Port_Set, by the child's name, and handed to the button's Item_Setting. The in-use flags
// are cleared at the end without giving anything back.
void GamePlay_ItemManager::Force_Start() {
  FindReferences();
  // UseItem_LongGuide raises this to 40 dots, so each level has to start from the short guide
  // again.
  if (GamePlay_AimLine* aim = gamePlay_AimLine.get()) aim->m_iMaxDotsCount = kShortGuideDots;
  Show(Hammer_BlackBG, false);
  // A board rebuilt for this level holds none of the bubbles raised in the last one.
  Hammer_Bubbles.clear();
  if (InGame_PopupItem* popup = inGame_PopupItem.get()) popup->SetTopUIText();

  const auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM();
  // Cleared before the walk, so a booster without a button in this scene stays unavailable instead
  // of keeping the last level's value.
  isAvailable_Rainbow = isAvailable_LongGuide = isAvailable_Hammer = isAvailable_Swatter = isAvailable_Fireball = false;
  if (GameObject* port = Item_Port_Set.get()) {
    for (engine::Transform* child : port->transform().childList()) {
      const std::string& name = child->gameObject().name();
      Item_Setting* view = child->gameObject().GetComponent<Item_Setting>();
      bool* flag = nullptr;
      const char* booster = nullptr;
      bool available = false;
      if (name == "Item_Rainbow") {
        // The rainbow opens one level below its table value.
        available = Preference_Manager::GetTutorialView(kRainbowSeen) || ReachedFrom(UnlockLevel(spec.get(), eGamePlayItem::Rainbow), -1);
        flag = &isAvailable_Rainbow;
        booster = "Rainbow";
      } else if (name == "Item_LongGuide") {
        available = Preference_Manager::GetTutorialView(kLongGuideSeen) || ReachedFrom(UnlockLevel(spec.get(), eGamePlayItem::LongGuide), 0);
        flag = &isAvailable_LongGuide;
        booster = "LongGuide";
      } else if (name == "Item_Hammer") {
        available = Preference_Manager::GetTutorialView(kHammerSeen) || ReachedFrom(UnlockLevel(spec.get(), eGamePlayItem::Hammer), 0);
        flag = &isAvailable_Hammer;
        booster = "Hammer";
      } else if (name == "Item_Swatter") {
        // Locked until the first one-second poll of the level.
        flag = &isAvailable_Swatter;
        booster = "Swatter";
      } else if (name == "Item_Fireball") {
        // Seeing the hammer's tutorial opens the fireball too.
        available = Preference_Manager::GetTutorialView(kHammerSeen) || ReachedFrom(UnlockLevel(spec.get(), eGamePlayItem::Fireball), 0);
        flag = &isAvailable_Fireball;
        booster = "Fireball";
      } else {
        // Any other child has no flag to point at, so it must be left before the write through
        // `flag` below.
        continue;
      }
      *flag = available;
      // The flag is set even when the button has no Item_Setting; only its display is skipped.
      if (view) view->Force_Start(available, booster);
    }
  }

  // Needs the availability flags set above, as locked boosters are passed over.
  SetItemCountText();
  isUsingFireball = isUsingRainbow = isUsingLongGuide = isUsingHammer = isUsingSwatter = false;
}

// Shows either the owned count or the add badge on each unlocked button: a count of 3 shows "X 3"
// and hides the badge, a count of 0 hides the text and shows the badge. Locked buttons are left as
// they are.
void GamePlay_ItemManager::SetItemCountText() {
  Tarvello::LocalData::ITEM_INFO* items = Items();
  if (!items) return;
  struct Button {
    bool available;
    int count;
    engine::Ref<engine::TextRenderer>& text;
    engine::ObjectRef& badge;
  } buttons[] = {
      {isAvailable_Rainbow, items->item_1.Value(), txt_RainbowCount_Port, Add_Rainbow_Port},
      {isAvailable_LongGuide, items->item_2.Value(), txt_LongGuideCount_Port, Add_LongGuide_Port},
      {isAvailable_Hammer, items->item_3.Value(), txt_HammerCount_Port, Add_Hammer_Port},
      {isAvailable_Swatter, items->item_4.Value(), txt_SwatterCount_Port, Add_Swatter_Port},
      {isAvailable_Fireball, items->item_5.Value(), txt_FireballCount_Port, Add_Fireball_Port},
  };
  for (Button& b : buttons) {
    if (!b.available) continue;
    const bool owned = b.count > 0;
    if (engine::TextRenderer* text = b.text.get()) {
      if (owned) text->SetText("X " + std::to_string(b.count));
      text->gameObject().SetActive(owned);
    }
    Show(b.badge, !owned);
  }
}

// Unlocks the swatter by level alone; unlike the other boosters it has no tutorial flag that opens
// it early. The counts are refreshed last because SetItemCountText skipped this button while it
// was locked.
void GamePlay_ItemManager::FindObstacle_SwatterSetting() {
  const auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM();
  isAvailable_Swatter = ReachedFrom(UnlockLevel(spec.get(), eGamePlayItem::Swatter), 0);
  if (GameObject* port = Item_Port_Set.get())
    if (engine::Transform* button = port->transform().Find("Item_Swatter"))
      if (auto* view = button->gameObject().GetComponent<Item_Setting>()) view->Force_Start(isAvailable_Swatter, "Swatter");
  SetItemCountText();
}

// ---- Shared steps ----

void GamePlay_ItemManager::ChangeOwned(engine::Observable<int32_t>& count, int by) {
  // There is no lower limit here: each use must have checked that the count is above 0 before it
  // passes -1. The change is saved at once, so a booster stays spent, or given back, if the game
  // closes straight after.
  count = count.Value() + by;
  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) users->Save();
  SetItemCountText();
}

// Only opens the page. The caller returns afterwards, so the booster is not armed by this press.
void GamePlay_ItemManager::Buy(const std::string& name) {
  if (InGame_PopupItem* popup = FindIfEmpty(inGame_PopupItem, "Popup_Ingame_item")) popup->Popup_Buy_Item(name);
}

void GamePlay_ItemManager::Cheer() {
  if (DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager_, "Darari_Set"))
    darari->SetAnimation(Anim::Finale);
  // A second cheer within two seconds starts the wait anew; otherwise the first routine would cut
  // the new animation short.
  StopRoutine("ReturnDarariAnim");
  StartRoutine("ReturnDarariAnim", ReturnDarariAnim());
}

engine::Routine GamePlay_ItemManager::ReturnDarariAnim() {
  co_await engine::Seconds(kCheerTime);
  // A stage decided meanwhile keeps the character's end animation.
  if (GPD::CURRENT_STATE == GPD::STATE_SUCCESS || GPD::CURRENT_STATE == GPD::STATE_FAILED) co_return;
  // Read after the wait, so shots fired during the cheer count. Without a shoot manager the count
  // is 0 and the character goes to Bubbles5.
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  const int balls = shoot ? shoot->BallsLeft() : 0;
  if (DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager_, "Darari_Set"))
    darari->SetAnimation(balls > kFewBalls ? Anim::Default : Anim::Bubbles5);
}

// Goals not yet achieved or on their way: 3 before collection with 1 in flight leave 2. Without
// the clear manager the result is 0, which callers take as nothing left to play for.
int GamePlay_ItemManager::GoalsLeft() {
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager_, "GamePlay_GameClearManager");
  return clear ? clear->BeforeCollect_Count - clear->FloatingCollect_Count : 0;
}

// A score equal to score_A already counts as reached. Without a score manager the answer is false,
// so it then gives no reason to allow another ball booster.
bool GamePlay_ItemManager::BelowFirstStar() {
  GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager_, "GamePlay_ScoreManager");
  return score && score->Current_Score < score->score_A;
}

// True only when tutorial_Manager is set, so callers use that reference without testing it again.
bool GamePlay_ItemManager::TutorialShowing(int level) const {
  const Tutorial_Manager* t = tutorial_Manager.get();
  return t && t->isTutorialViewing && t->gameLevel == level;
}

bool GamePlay_ItemManager::TutorialShowingAbove(int level) const {
  const Tutorial_Manager* t = tutorial_Manager.get();
  return t && t->isTutorialViewing && t->gameLevel > level;
}

bool GamePlay_ItemManager::StinkBugHolds() {
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  return destroy && destroy->isStinkBug;
}

// ---- The long guide ----

void GamePlay_ItemManager::UseItem_LongGuide() {
  // All the refusals come before anything is spent. The long guide leaves the game state and the
  // ready bubble alone, so it can be combined with a ball booster.
  FindReferences();
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  Tarvello::LocalData::ITEM_INFO* items = Items();
  if (!shoot || !items) return;
  if (shoot->BallsLeft() <= 0 || !isAvailable_LongGuide || StinkBugHolds()) return;
  if (GPD::CURRENT_STATE != GPD::STATE_READY) return;
  // A second press is ignored here, while on the hammer and the ball boosters it cancels; a long
  // guide in use is not given back.
  if (GoalsLeft() <= 0 || isUsingLongGuide) return;
  // Runs before the count is tested, so the tutorial closes even when the press leads to the buy
  // page. Resetting the reference keeps the step from running again.
  if (TutorialShowing(kLongGuideTutorial)) {
    tutorial_Manager->Click_OK_BT();
    tutorial_Manager.reset();
  }
  if (items->item_2.Value() <= 0) {
    Buy("LongGuide");
    return;
  }
  AudioPlay_Manager::InGame_Play_Item_LongGuide();
  Cheer();
  ChangeOwned(items->item_2, -1);

  if (GamePlay_AimLine* aim = gamePlay_AimLine.get()) {
    aim->isLongGuideLine = true;
    aim->m_iMaxDotsCount = kLongGuideDots;
  }
  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) {
    fx->LongGuide_Item_BT_Using();
    fx->LongGuideLine_Effect_Spawn();
  }
  isUsingLongGuide = true;
}

// ---- The hammer ----

bool GamePlay_ItemManager::IsHammerTarget(int bubbleType) {
  // Used both to choose which bubbles are raised and to judge the tap, so the two agree. A bubble
  // type not listed here is a target by default.
  switch (static_cast<BubbleType>(bubbleType)) {
    case BubbleType::Q1:
    case BubbleType::Q2:
    case BubbleType::Q3:
    case BubbleType::Q4:
    case BubbleType::D1:
    case BubbleType::T1:
    case BubbleType::T3: return false;
    default: return true;
  }
}

// Raises every target above the dark layer and remembers it for LowerHammerTargets. The list is
// emptied first, so no bubble of an earlier use is lowered by mistake.
void GamePlay_ItemManager::LiftHammerTargets() {
  Hammer_Bubbles.clear();
  const BubbleGrid& tile = GPD::Bubble_Tile;
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x) {
      Bubble* b = tile.At(x, y)->get();
      if (!b || !IsHammerTarget(static_cast<int>(b->CurrentBubbleType))) continue;
      Hammer_Bubbles.emplace_back(b);
      SetLocalZ(b->transform(), kRaisedZ);
    }
}

// Puts the raised bubbles back at fixed depths rather than remembered ones: -1 for honey chips, 0
// for the rest. References that have become empty, such as a struck bubble already gone, are
// skipped.
void GamePlay_ItemManager::LowerHammerTargets() {
  for (const engine::Ref<Bubble>& ref : Hammer_Bubbles)
    if (Bubble* b = ref.get()) SetLocalZ(b->transform(), IsHoneyChip(b->CurrentBubbleType) ? kHoneyChipZ : 0.0f);
  Hammer_Bubbles.clear();
}

void GamePlay_ItemManager::UseItem_Hammer() {
  FindReferences();
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  Tarvello::LocalData::ITEM_INFO* items = Items();
  if (!shoot || !items) return;
  if (shoot->BallsLeft() <= 0 || !isAvailable_Hammer || StinkBugHolds() || isUsingFireball || isUsingRainbow) return;
  // Must come before the state test below: arming sets STATE_HAMMER, so a test for STATE_READY
  // first would make it impossible to cancel with a second press.
  if (isUsingHammer) {
    CancelItem_Hammer();
    return;
  }
  if (GPD::CURRENT_STATE != GPD::STATE_READY) return;
  if (GoalsLeft() <= 0 || GPD::isCollisioning) return;
  // Only moves the tutorial on to its second step. The reference is kept, because the strike in
  // Play_Hammer closes it and CancelItem_Hammer refuses while it shows.
  if (TutorialShowing(kHammerTutorial)) {
    Tutorial_Manager* t = tutorial_Manager.get();
    Show(t->Black_BG, false);
    Show(t->Tutorial_Touch_22_1st, false);
    Show(t->Tutorial_Touch_22_2st, true);
    if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) SetWorldZ(fx->Item_Hammer_BT_Port, kButtonZ);
    t->SetTutorialTouchPointOff();
  }
  if (items->item_3.Value() <= 0) {
    Buy("Hammer");
    return;
  }
  if (GPD::CURRENT_STATE != GPD::STATE_READY) return;

  AudioPlay_Manager::InGame_Play_Item_Hammer();
  Show(Hammer_BlackBG, true);
  isUsingHammer = true;
  hammerPressed_ = false;
  // The hammer is paid for when armed, not when it strikes; CancelItem_Hammer returns it if no
  // bubble was hit.
  ChangeOwned(items->item_3, -1);
  // While this state holds, the ball boosters and the long guide are refused, as they ask for
  // STATE_READY.
  GPD::CURRENT_STATE = GPD::STATE_HAMMER;
  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) fx->Hammer_Item_BT_Using();
  LiftHammerTargets();
}

void GamePlay_ItemManager::Update() {
  if (!isUsingHammer) return;
  // Noted before Play_Hammer looks for the release, so a press and release seen in the same frame
  // still count as a tap.
  if (engine::Input::GetMouseButtonDown(0)) hammerPressed_ = true;
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  // Stops listening once isHammer is set by a strike, so one hammer hits one bubble.
  if (destroy && !destroy->isHammer) Play_Hammer();
}

Bubble* GamePlay_ItemManager::BoardBubbleAt(engine::Vec2 point) {
  // Neighbouring bubbles' colliders overlap: the tap belongs to the bubble whose centre is nearest.
  Bubble* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(point)) {
    Bubble* b = collider->gameObject().GetComponent<Bubble>();
    // Accepts only a bubble that is registered in its own cell, which leaves out bubbles in the
    // queue or in flight. The tests for negative positions come first so that AtCell is not asked
    // for a cell outside the grid.
    if (!b || b->PosX < 0 || b->PosY < 0 || Bubble::AtCell(b->PosX, b->PosY) != b) continue;
    const engine::Vec3 c = b->transform().position();
    const float dx = c.x - point.x, dy = c.y - point.y;
    // The squared distance is enough for comparing: offsets of 0.3 and 0.4 give 0.25, and the
    // order is the same as with the root.
    const float d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = b;
    }
  }
  return best;
}

// Strikes the bubble under a released tap. Every early return leaves the hammer armed, so a tap
// beside the board or on a bubble that is no target costs nothing.
void GamePlay_ItemManager::Play_Hammer() {
  if (!engine::Input::GetMouseButtonUp(0)) return;
  // The tap that armed the hammer, on its button or on a buy button whose page has closed since, was
  // pressed before the hammer was armed: its release strikes nothing.
  const bool pressedWhileArmed = hammerPressed_;
  // Cleared on every release, even one that strikes nothing, so the next strike needs a press of
  // its own.
  hammerPressed_ = false;
  if (!pressedWhileArmed) return;
  // A release on a control belongs to that control, not to the board.
  if (engine::UIInput::IsPointerOverControl()) return;
  engine::Camera* camera = FindIfEmpty(mainCamera2d, "MainCamera2d");
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!camera || !destroy) return;
  const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  Bubble* hit = BoardBubbleAt({world.x, world.y});
  if (!hit || !IsHammerTarget(static_cast<int>(hit->CurrentBubbleType))) return;

  if (TutorialShowing(kHammerTutorial)) {
    tutorial_Manager->Popup_Close_Tutorial22();
    tutorial_Manager.reset();
  }
  // Set before the bubble is destroyed: from here on Update reads no further tap and
  // CancelItem_Hammer gives nothing back.
  destroy->isHammer = true;
  destroy->DestroyHammer(*hit);
  if (GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager")) {
    fx->Hammer_Effect(hit->transform());
    fx->Hammer_Item_BT_Used();
  }
  SetItemCountText();
  Show(Hammer_BlackBG, false);
  LowerHammerTargets();
  if (GamePlay_Canon_Top* canon = FindIfEmpty(gamePlay_Canon_Top, "Canon_Top")) canon->After_Hammer();
  Cheer();
}

void GamePlay_ItemManager::CancelItem_Hammer() {
  Tarvello::LocalData::ITEM_INFO* items = Items();
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  // Only an armed hammer that has not struck yet is given back: after the tap it is spent.
  if (!isUsingHammer || !items || (destroy && destroy->isHammer)) return;
  // The tutorial can only be left by striking, so a cancel during it changes nothing.
  if (TutorialShowing(kHammerTutorial)) return;
  ChangeOwned(items->item_3, +1);
  isUsingHammer = false;
  if (GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager")) fx->Hammer_Item_BT_Used();
  Show(Hammer_BlackBG, false);
  LowerHammerTargets();
  if (destroy) destroy->isHammer = false;
  // If something else has moved the state on since the hammer was armed, that state is kept and
  // the aim line is not touched.
  if (GPD::CURRENT_STATE == GPD::STATE_HAMMER) {
    BoardLog::InGame("?!?!?!?!?!?!?!?!? = " + std::to_string(GPD::CURRENT_STATE));
    GPD::CURRENT_STATE = GPD::STATE_READY;
    // The tap that cancels must not leave an aim line behind when play returns to STATE_READY.
    if (GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager")) shoot->isDrawAimLine = false;
    if (GamePlay_AimLine* aim = FindIfEmpty(gamePlay_AimLine, "Canon_Top")) aim->DeleteGuideLine();
  }
}

// ---- The rainbow ball and the fireball ----

void GamePlay_ItemManager::UseItem_Rainbow() {
  // Turns the ready bubble into a rainbow ball. Arming leaves CURRENT_STATE unchanged, so the
  // state test may come before the cancel test here, unlike in UseItem_Hammer.
  FindReferences();
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  Tarvello::LocalData::ITEM_INFO* items = Items();
  if (!shoot || !items) return;
  Bubble* ready = shoot->mReadyBubble.get();
  // Without a ready bubble there is nothing to turn into a rainbow ball (the booster would be lost).
  if (shoot->BallsLeft() <= 0 || !isAvailable_Rainbow || StinkBugHolds() || !ready || IsBombOrFeather(ready)) return;
  if (GPD::CURRENT_STATE != GPD::STATE_READY || isUsingFireball) return;
  // Tested before the owned count: a player who armed the last one owns 0, and a second press must
  // cancel it instead of opening the buy page.
  if (isUsingRainbow) {
    CancelItem_Rainbow();
    return;
  }
  // With all goals reached the ball is still useful while the score is below the first star, so
  // only both conditions together refuse it.
  if (GoalsLeft() <= 0 && !BelowFirstStar()) return;
  if (items->item_1.Value() <= 0) {
    Buy("Rainbow");
    return;
  }
  Cheer();
  AudioPlay_Manager::InGame_Play_Item_Rainbow();
  ChangeOwned(items->item_1, -1);
  isUsingRainbow = true;
  // The last ball needs this step before it is changed; CancelItemBall undoes it by clearing the
  // bubble waiting in the next slot.
  if (shoot->BallsLeft() <= 1) shoot->ReadyBubble_LastRainBow_ForItemUse();
  shoot->MakeRainbowBall();
  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) {
    fx->RainBow_Item_BT_Using();
    fx->RainBowBubble_Effect_Spawn();
  }
}

// Follows the same order as the rainbow ball: refusals, cancel on a second press, goals, count,
// then payment. It also refuses while the ready bubble is still the one just fired, as changing it
// would alter a ball in flight.
void GamePlay_ItemManager::UseItem_Fireball() {
  FindReferences();
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  Tarvello::LocalData::ITEM_INFO* items = Items();
  if (!shoot || !items) return;
  Bubble* ready = shoot->mReadyBubble.get();
  // Without a ready bubble there is nothing to turn into a fireball (the booster would be lost).
  if (shoot->BallsLeft() <= 0 || !isAvailable_Fireball || !ready || IsBombOrFeather(ready)) return;
  if (GPD::CURRENT_STATE != GPD::STATE_READY || StinkBugHolds()) return;
  // The bubble fired last is still in flight until the queue moves on.
  if (ready == shoot->beforeReadyBubble.get() || isUsingRainbow) return;
  if (isUsingFireball) {
    CancelItem_Fireball();
    return;
  }
  if (GoalsLeft() <= 0 && !BelowFirstStar()) return;
  if (items->item_5.Value() <= 0) {
    Buy("Fireball");
    return;
  }
  Cheer();
  AudioPlay_Manager::InGame_Play_Item_Fireball();
  ChangeOwned(items->item_5, -1);
  // Reached only after payment, so a press that leads to the buy page leaves this tutorial open.
  if (TutorialShowingAbove(kFireballTutorialAbove)) {
    Tutorial_Manager* t = tutorial_Manager.get();
    if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) SetWorldZ(fx->Item_FireBall_BT_Port, kButtonZ);
    t->Popup_Close_Tutorial26();
    for (engine::ObjectRef* o : {&t->Black_BG, &t->Tutorial_Touch_26, &t->tutorial_26_step1, &t->tutorial_26_step2, &t->tutorial_26})
      Show(*o, false);
  }
  isUsingFireball = true;
  if (shoot->BallsLeft() <= 1) shoot->ReadyBubble_LastRainBow();
  shoot->MakeFireBall();
  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) {
    fx->FireBall_Item_BT_Using();
    fx->FireBubble_Effect_Spawn();
  }
}

void GamePlay_ItemManager::CancelItem_Rainbow() { CancelItemBall(false); }
void GamePlay_ItemManager::CancelItem_Fireball() { CancelItemBall(true); }

// Shared undo of both ball boosters: returns the item, restores the ready bubble, its effects and
// the character, and then clears the flag. The effects of a long guide still in use are set up
// again at the end.
void GamePlay_ItemManager::CancelItemBall(bool fireball) {
  Tarvello::LocalData::ITEM_INFO* items = Items();
  // Only an armed ball is given back.
  if (!items || !(fireball ? isUsingFireball : isUsingRainbow)) return;
  // While this tutorial shows, neither ball can be cancelled and the item stays armed.
  if (TutorialShowing(kSwatterTutorial)) return;
  FindReferences();
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  GamePlay_EffectManager* fx = gamePlay_EffectManager.get();
  GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get();

  ChangeOwned(fireball ? items->item_5 : items->item_1, +1);

  Bubble* ready = shoot ? shoot->mReadyBubble.get() : nullptr;
  if (ready) {
    ready->ReturnBeforeColor();
    // Must follow ReturnBeforeColor: while the dung beetle is active the ready bubble shows the
    // dung picture whatever its type is.
    if (destroy && destroy->isDungBeetle && ready->BubbleImg) ready->BubbleImg->SetSprite("Bubble_Dung");
  }
  const int balls = shoot ? shoot->BallsLeft() : 0;
  if (DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager_, "Darari_Set"))
    darari->SetAnimation(balls <= kFewBalls ? Anim::Bubbles5 : Anim::Default);

  if (fx) {
    if (fireball) fx->FireBall_Item_BT_Used();
    else fx->RainBow_Item_BT_Used();
    // Removed together with the item ball, and spawned afresh below if the long guide is still in
    // use.
    fx->LongGuideLine_Effect_DeSpawn();
    if (!fireball) fx->RainBowBubble_Spin_Despawn();
    else if (ready) fx->FireBallBubble_Despawn(*ready);
  }

  if (ready) {
    ready->transform().SetLocalPosition({0, 0, -2});
    // Read after ReturnBeforeColor, so the shoot manager gets the restored type and not that of
    // the item ball. A ready bubble exists only if `shoot` does, hence no test.
    shoot->CurrentReadyBubbleType = ready->CurrentBubbleType;
  }
  (fireball ? isUsingFireball : isUsingRainbow) = false;

  // Cancelling the ball must not cost the player a long guide already paid for, so its dots,
  // button and line effect come back.
  if (isUsingLongGuide) {
    if (GamePlay_AimLine* aim = gamePlay_AimLine.get()) aim->m_iMaxDotsCount = kLongGuideDots;
    if (fx) {
      fx->LongGuide_Item_BT_Using();
      fx->LongGuideLine_Effect_Spawn();
    }
  }

  // With one ball left, the colour bubble that waited behind the item ball goes back: the ready bubble
  // is the last ball again and nothing waits in the next slot.
  if (shoot && balls <= 1) {
    Bubble* next = shoot->mChangeBubble.get();
    // The next slot may refer to the ready bubble itself, which is about to be shot and must not
    // go back to the pool.
    if (next && next != ready) {
      engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
      GameObject& o = next->gameObject();
      // Goes back to the pool only if it is still out, has not been shot and holds no board cell.
      // In any other case just the reference is dropped below.
      if (pool.IsSpawned(o) && !next->isShoot && next->PosX < 0) {
        next->isReadyBubble = false;
        // Both types are cleared so that the pooled bubble carries no colour into its next use,
        // not even through ReturnBeforeColor.
        next->CurrentBubbleType = next->BeforeBubbleType = BubbleType::None;
        o.transform().SetLocalScale({0.65f, 0.65f, 1});
        // Moved under the pool's root first, so it no longer hangs on its place in the queue once
        // it is despawned.
        o.transform().SetParent(&pool.root().transform());
        pool.Despawn(o);
      }
    }
    shoot->mChangeBubble.reset();
  }
}

// Each cancel repeats its own conditions, so one refused by a tutorial leaves its booster armed.
// The long guide and the swatter are not given back.
void GamePlay_ItemManager::CancelSelectedItem() {
  if (isUsingRainbow) CancelItem_Rainbow();
  if (isUsingFireball) CancelItem_Fireball();
  // An armed hammer is given back too when the player leaves the stage before striking.
  if (isUsingHammer) CancelItem_Hammer();
}

// Ends only the button's effect: isUsingFireball and the owned count stay as they are. The rainbow
// version below works the same way.
void GamePlay_ItemManager::FireBall_Item_BT_Used() {
  if (GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager")) fx->FireBall_Item_BT_Used();
}

void GamePlay_ItemManager::RainBow_Item_BT_Used() {
  if (GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager")) fx->RainBow_Item_BT_Used();
}

// ---- The swatter ----

void GamePlay_ItemManager::UseItem_Swatter() {
  // Pays and locks the board at once, while the insects go half a second later in Play_Swatter.
  // There is no cancel for this booster.
  FindReferences();
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  Tarvello::LocalData::ITEM_INFO* items = Items();
  if (!shoot || !items) return;
  if (shoot->BallsLeft() <= 0 || !isAvailable_Swatter || StinkBugHolds()) return;
  // Unlike the other boosters, the swatter may also be used in STATE_TUTORIAL.
  if ((GPD::CURRENT_STATE != GPD::STATE_READY && GPD::CURRENT_STATE != GPD::STATE_TUTORIAL) || isUsingSwatter) return;
  // A score below the first star is no reason to allow the swatter, in contrast to the ball
  // boosters.
  if (GoalsLeft() <= 0) return;
  if (items->item_4.Value() <= 0) {
    Buy("Swatter");
    return;
  }
  AudioPlay_Manager::InGame_Play_Item_Swatter();
  Cheer();
  ChangeOwned(items->item_4, -1);
  isUsingSwatter = true;
  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) {
    fx->Swatter_Effect_Spawn();
    fx->Swatter_Item_BT_Using();
  }
  // Set before the routine starts, so during its delay the boosters that need STATE_READY are
  // refused.
  GPD::CURRENT_STATE = GPD::STATE_TORNADO;
  StartRoutine("Play_Swatter", Play_Swatter());
}

// Clears insects in three passes: those under the obstacle holder, those tied to bubbles on the
// board, and the insect bugs kept by the destroy manager.
engine::Routine GamePlay_ItemManager::Play_Swatter() {
  co_await engine::Seconds(kSwatterDelay);
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);

  if (GameObject* holder = Obstacle_Set.get()) {
    // An insect may leave its holder as it goes: walk a copy of the children.
    const std::vector<engine::Transform*> children = holder->transform().childList();
    for (engine::Transform* child : children) {
      GameObject& insect = child->gameObject();
      // Children not spawned at the moment are passed over, and a child without a Kill_Start
      // handler ignores the message without an error.
      if (pool.IsSpawned(insect)) insect.SendMessage("Kill_Start", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
  }

  const BubbleGrid& tile = GPD::Bubble_Tile;
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x) {
      Bubble* b = tile.At(x, y)->get();
      if (!b) continue;
      // One branch runs per bubble. A spider is destroyed through the destroy manager and a larva
      // turns back into its earlier colour; for the others the insect sitting on the bubble ends
      // itself. A flag whose insect component is not found falls through to the next test.
      if (b->CurrentBubbleType == BubbleType::Spider) {
        if (destroy) destroy->DestroySpider(*b);
      } else if (b->CurrentBubbleType == BubbleType::Larva) {
        b->ReturnBeforeColor();
      } else if (auto* lady = b->isLadybug ? ComponentOf<Obstacle_Ladybug>(b->LadyBug_Transform) : nullptr) {
        lady->LadyObstacle_End();
      } else if (auto* mosquito = b->isMosquito ? ComponentOf<Obstacle_Mosquito>(b->Mosquito_Transform) : nullptr) {
        mosquito->MosquitoObstacle_End();
      } else if (auto* mite = b->isMite ? ComponentOf<Obstacle_Mite>(b->Mite_Transform) : nullptr) {
        mite->MiteObstacle_End();
      } else if (auto* firefly = b->isFireFly ? ComponentOf<Obstacle_FireFly>(b->FireFly_Transform) : nullptr) {
        firefly->FireFlyObstacle_End();
      }
    }

  // The count is tested first, so the list of bugs is asked for only when there are some.
  if (destroy && destroy->InsectBug_Count > 0)
    for (Obstacle_InsectBug* bug : destroy->InsectBugs()) bug->InsectBug_Die();
}
