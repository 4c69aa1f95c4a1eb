#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_DestroyBubble.h"
#include "data/LocalDataManager.h"
#include "data/Preference_Manager.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/Transform.h"
#include "obstacles/Obstacle_InsectBug.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/InGame_PopupItem.h"
#include "stage/Item_Setting.h"
#include "stage/Tutorial_Manager.h"

using namespace board_test;
using GPD = GamePlayDatas;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using Items = GamePlay_ItemManager;
using Tarvello::LocalData::LocalDataManager;

namespace items_suite {

constexpr double kFrame = 1.0 / 60;

// The rows of the booster table that decide the unlocks: id and unlock level.
std::shared_ptr<const Tarvello::LocalData::SPEC_ITEM> Table(const std::vector<std::pair<int, const char*>>& rows) {
  auto spec = std::make_shared<Tarvello::LocalData::SPEC_ITEM>();
  spec->SPEC_ITEM_Dic.emplace();
  for (auto [id, level] : rows) {
    Tarvello::LocalData::SPEC_ITEM_ITEM row;
    row.iid = id;
    row.unlock_level = level;
    spec->SPEC_ITEM_Dic->Add(id, row);
  }
  return spec;
}

// The play scene with its booster buttons, on a stage with nine goals, after the goal card and the
// opening scroll: the state is ready, every booster unlocked (level 900) and two of each owned.
class Boosters : public PlayFixture {
 public:
  void SetUp() override {
    PlayFixture::SetUp();
    LocalDataManager::ClearCaches();
  }
  void TearDown() override {
    GamePlay_DestroyBubble::IS_DESTROY = false;
    LocalDataManager::ClearCaches();
    PlayFixture::TearDown();
  }
  using PlayFixture::Shoot;
  void Start(const std::string& map = "N1,N2,N3,N4,N1,N2/N3,N4,N1,N2,N3/N1,N2,N3,N4,N1,N2") {
    Stage s;
    s.map = map;
    s.pot = "9";
    Build(s);
    world_->Advance(3.5, kFrame);
    ASSERT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    for (auto* count : Counts()) *count = 2;
    M().SetItemCountText();
    TakeSounds();
  }
  Items& M() { return *Items::FindInstance(); }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  GamePlay_EffectManager& Fx() { return *world_->Find("GamePlay_EffectManager")->GetComponent<GamePlay_EffectManager>(); }
  GamePlay_GameClearManager& Goals() { return Clear(); }
  GamePlay_ScoreManager& Score() { return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>(); }
  GamePlay_AimLine& Aim() { return *world_->Find("Canon_Top")->GetComponent<GamePlay_AimLine>(); }
  Tarvello::LocalData::ITEM_INFO& Owned() { return Tarvello::LocalData::UserDataManager::Instance()->Data().ItemInfo; }
  std::vector<engine::Observable<int32_t>*> Counts() {
    auto& o = Owned();
    return {&o.item_1, &o.item_2, &o.item_3, &o.item_4, &o.item_5};
  }
  std::string CharacterAnim() {
    return world_->Find("Darari_Set")->GetComponent<DarariAnimation_Manager>()->charAnimator->currentState();
  }
  static bool On(const engine::ObjectRef& r) { return r.get() && r.get()->activeInHierarchy(); }
  bool BuyPageOpened() { return On(InGame_PopupItem::FindInstance()->Balck_BG); }
  static ::Bubble* Live(int x, int y) { return ::Bubble::AtCell(x, y); }
  static float LocalZ(const ::Bubble* b) { return b->transform().localPosition().z; }
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    engine::Vec3 s = world_->Find("MainCamera2d")->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void TapAt(engine::Vec3 world) {
    engine::Input::InjectTap(ScreenOf(world));
    world_->Advance(2 * kFrame + 1e-4, kFrame);
  }
  /// A tutorial panel showing on `level`, linked to the booster manager.
  Tutorial_Manager& ShowTutorial(int level) {
    engine::GameObject& o = world_->CreateObject("Test_Tutorial");
    auto& t = o.AddComponent<Tutorial_Manager>();
    for (engine::ObjectRef* r : {&t.Black_BG, &t.Tutorial_Touch_22_1st, &t.Tutorial_Touch_22_2st, &t.Tutorial_Touch_26,
                                 &t.tutorial_26, &t.tutorial_26_step1, &t.tutorial_26_step2})
      *r = engine::ObjectRef(&world_->CreateObject("Test_Panel", &o));
    t.Tutorial_Touch_22_2st->SetActive(false);
    t.isTutorialViewing = true;
    t.gameLevel = level;
    M().tutorial_Manager = engine::Ref<Tutorial_Manager>(&t);
    return t;
  }
};

// ---- Unlocks and counts ----

// Which buttons a level start unlocks, by the level, the tutorial-seen flags and the table rows: the
// rainbow from one below its table level, the others from theirs; the seen flag of 22 opens the fireball
// too; without row 13 the fireball stays locked; the swatter waits for the first poll.
TEST_F(Boosters, LevelStartUnlocksByLevelFlagsAndTable) {
  const std::vector<std::pair<int, const char*>> shipped = {{7, "12"}, {8, "22"}, {9, "7"}, {10, "8"}, {13, "26"}};
  const std::vector<std::pair<int, const char*>> noFireballRow = {{7, "12"}, {8, "22"}, {9, "7"}, {10, "8"}};
  struct Case {
    int level;
    std::vector<int> seen;
    const std::vector<std::pair<int, const char*>>* rows;
    bool rainbow, longGuide, hammer, fireball, swatterAfterPoll;
  } cases[] = {
      {5, {}, &shipped, false, false, false, false, false},
      {6, {}, &shipped, true, false, false, false, false},
      {7, {}, &shipped, true, false, false, false, false},
      {8, {}, &shipped, true, false, false, false, true},
      {11, {}, &shipped, true, false, false, false, true},
      {12, {}, &shipped, true, true, false, false, true},
      {21, {}, &shipped, true, true, false, false, true},
      {22, {}, &shipped, true, true, true, false, true},
      {25, {}, &shipped, true, true, true, false, true},
      {26, {}, &shipped, true, true, true, true, true},
      {1, {6}, &shipped, true, false, false, false, false},
      {1, {12}, &shipped, false, true, false, false, false},
      {1, {22}, &shipped, false, false, true, true, false},
      {1, {26}, &shipped, false, false, false, false, false},  // the fireball's own tutorial opens nothing
      {100, {}, &noFireballRow, true, true, true, false, true},
      {1, {22}, &noFireballRow, false, false, true, true, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.rows == &shipped ? "" : " without row 13"));
    for (int flag : {6, 12, 22, 26}) Preference_Manager::SetTutorialView(flag, 0);
    for (int flag : c.seen) Preference_Manager::SetTutorialView(flag, 1);
    LocalDataManager::mSPEC_ITEM = Table(*c.rows);
    GPD::currentPlayLevel = c.level;
    M().Force_Start();
    EXPECT_EQ(M().isAvailable_Rainbow, c.rainbow);
    EXPECT_EQ(M().isAvailable_LongGuide, c.longGuide);
    EXPECT_EQ(M().isAvailable_Hammer, c.hammer);
    EXPECT_EQ(M().isAvailable_Fireball, c.fireball);
    EXPECT_FALSE(M().isAvailable_Swatter);
    M().FindObstacle_SwatterSetting();
    EXPECT_EQ(M().isAvailable_Swatter, c.swatterAfterPoll);
  }
}

// The swatter is locked for the first second of a level, until the stage controller's first poll.
TEST_F(Boosters, SwatterOpensAtTheFirstPoll) {
  Build({"N1,N2", "30", "12", "N1:25,N2:25,N3:25,N4:25", 1, "9"});
  EXPECT_FALSE(M().isAvailable_Swatter);
  world_->Advance(0.9, kFrame);
  EXPECT_FALSE(M().isAvailable_Swatter);
  world_->Advance(0.2, kFrame);
  EXPECT_TRUE(M().isAvailable_Swatter);
}

// A button's view: an unlocked one shows its count or its add badge with the lock behind it; a locked
// one shows neither, the lock over it. The count text refresh leaves locked buttons alone.
TEST_F(Boosters, ButtonsShowCountBadgeOrLock) {
  Start();
  engine::GameObject& button = *world_->Find("Item_Hammer");
  Item_Setting& view = *button.GetComponent<Item_Setting>();
  struct Case {
    bool available;
    int owned;
    bool number, badge;
    float lockZ;
  } cases[] = {{true, 3, true, false, 1}, {true, 0, false, true, 1}, {false, 3, false, false, -5}, {false, 0, false, false, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.available) + " " + std::to_string(c.owned));
    Owned().item_3 = c.owned;
    M().isAvailable_Hammer = c.available;
    view.Force_Start(c.available, "Hammer");
    M().SetItemCountText();
    EXPECT_EQ(On(view.Text_Number), c.number);
    EXPECT_EQ(On(view.Text_Add), c.badge);
    EXPECT_FLOAT_EQ(view.Lock_Img->transform().localPosition().z, c.lockZ);
    if (c.number) { EXPECT_EQ(M().txt_HammerCount_Port->text(), "X " + std::to_string(c.owned)); }
  }
  // A locked button keeps what it shows, whatever the count.
  M().isAvailable_Hammer = false;
  view.Text_Number->SetActive(true);
  Owned().item_3 = 0;
  M().SetItemCountText();
  EXPECT_TRUE(On(view.Text_Number));
  EXPECT_FALSE(On(view.Text_Add));
}

// ---- Refusals and the purchase page ----

// Each handler stops silently at the first condition that fails, before the purchase page: with none
// owned, a refused press opens no page, spends nothing and arms nothing.
TEST_F(Boosters, RefusalsComeBeforeThePurchasePage) {
  struct Case {
    const char* name;
    void (Items::*use)();
    int index;  // item_1 .. item_5
    std::function<void(Boosters&)> fail;
  };
  auto balls = [](Boosters& t) { t.Shoot().ballCount = 0; };
  auto stink = [](Boosters& t) { t.Destroy().isStinkBug = true; };
  auto shooting = [](Boosters&) { GPD::CURRENT_STATE = GPD::STATE_SHOOT; };
  auto noGoals = [](Boosters& t) { t.Goals().BeforeCollect_Count = 0; };
  auto noGoalsAndStar = [](Boosters& t) {
    t.Goals().BeforeCollect_Count = 0;
    t.Score().Current_Score = static_cast<int>(t.Score().score_A);
  };
  auto readyIs = [](BT kind) {
    return [kind](Boosters& t) { t.Shoot().mReadyBubble->CurrentBubbleType = kind; };
  };
  const Case cases[] = {
      {"long guide: no balls", &Items::UseItem_LongGuide, 1, balls},
      {"long guide: locked", &Items::UseItem_LongGuide, 1, [](Boosters& t) { t.M().isAvailable_LongGuide = false; }},
      {"long guide: stink bug", &Items::UseItem_LongGuide, 1, stink},
      {"long guide: not ready", &Items::UseItem_LongGuide, 1, shooting},
      {"long guide: no goals", &Items::UseItem_LongGuide, 1, noGoals},
      {"long guide: already on", &Items::UseItem_LongGuide, 1, [](Boosters& t) { t.M().isUsingLongGuide = true; }},
      {"hammer: no balls", &Items::UseItem_Hammer, 2, balls},
      {"hammer: locked", &Items::UseItem_Hammer, 2, [](Boosters& t) { t.M().isAvailable_Hammer = false; }},
      {"hammer: stink bug", &Items::UseItem_Hammer, 2, stink},
      {"hammer: fireball armed", &Items::UseItem_Hammer, 2, [](Boosters& t) { t.M().isUsingFireball = true; }},
      {"hammer: rainbow armed", &Items::UseItem_Hammer, 2, [](Boosters& t) { t.M().isUsingRainbow = true; }},
      {"hammer: not ready", &Items::UseItem_Hammer, 2, shooting},
      {"hammer: no goals", &Items::UseItem_Hammer, 2, noGoals},
      {"hammer: a shot colliding", &Items::UseItem_Hammer, 2, [](Boosters&) { GPD::isCollisioning = true; }},
      {"rainbow: no balls", &Items::UseItem_Rainbow, 0, balls},
      {"rainbow: locked", &Items::UseItem_Rainbow, 0, [](Boosters& t) { t.M().isAvailable_Rainbow = false; }},
      {"rainbow: stink bug", &Items::UseItem_Rainbow, 0, stink},
      {"rainbow: bomb ready", &Items::UseItem_Rainbow, 0, readyIs(BT::M1)},
      {"rainbow: feather ready", &Items::UseItem_Rainbow, 0, readyIs(BT::FeatherBall)},
      {"rainbow: not ready", &Items::UseItem_Rainbow, 0, shooting},
      {"rainbow: fireball armed", &Items::UseItem_Rainbow, 0, [](Boosters& t) { t.M().isUsingFireball = true; }},
      {"rainbow: no goals, star reached", &Items::UseItem_Rainbow, 0, noGoalsAndStar},
      {"fireball: no balls", &Items::UseItem_Fireball, 4, balls},
      {"fireball: locked", &Items::UseItem_Fireball, 4, [](Boosters& t) { t.M().isAvailable_Fireball = false; }},
      {"fireball: bomb ready", &Items::UseItem_Fireball, 4, readyIs(BT::M1)},
      {"fireball: feather ready", &Items::UseItem_Fireball, 4, readyIs(BT::FeatherBall)},
      {"fireball: not ready", &Items::UseItem_Fireball, 4, shooting},
      {"fireball: stink bug", &Items::UseItem_Fireball, 4, stink},
      {"fireball: the ball still in flight",
       &Items::UseItem_Fireball, 4, [](Boosters& t) { t.Shoot().beforeReadyBubble = t.Shoot().mReadyBubble; }},
      {"fireball: rainbow armed", &Items::UseItem_Fireball, 4, [](Boosters& t) { t.M().isUsingRainbow = true; }},
      {"fireball: no goals, star reached", &Items::UseItem_Fireball, 4, noGoalsAndStar},
      {"swatter: no balls", &Items::UseItem_Swatter, 3, balls},
      {"swatter: locked", &Items::UseItem_Swatter, 3, [](Boosters& t) { t.M().isAvailable_Swatter = false; }},
      {"swatter: stink bug", &Items::UseItem_Swatter, 3, stink},
      {"swatter: not ready", &Items::UseItem_Swatter, 3, shooting},
      {"swatter: already running", &Items::UseItem_Swatter, 3, [](Boosters& t) { t.M().isUsingSwatter = true; }},
      {"swatter: no goals", &Items::UseItem_Swatter, 3, noGoals},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    *Counts()[c.index] = 0;
    const BT readyBefore = Shoot().mReadyBubble->CurrentBubbleType;
    c.fail(*this);
    const int state = GPD::CURRENT_STATE;
    const bool armedBefore[] = {M().isUsingRainbow, M().isUsingFireball, M().isUsingHammer, M().isUsingSwatter,
                                M().isUsingLongGuide};
    (M().*c.use)();
    EXPECT_FALSE(BuyPageOpened());
    EXPECT_EQ(Counts()[c.index]->Value(), 0);
    EXPECT_EQ(GPD::CURRENT_STATE, state);
    const bool armedAfter[] = {M().isUsingRainbow, M().isUsingFireball, M().isUsingHammer, M().isUsingSwatter,
                               M().isUsingLongGuide};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(armedAfter[i], armedBefore[i]) << i;
    if ((c.index == 0 || c.index == 4) && Shoot().mReadyBubble->CurrentBubbleType != BT::M1 &&
        Shoot().mReadyBubble->CurrentBubbleType != BT::FeatherBall) {
      EXPECT_EQ(Shoot().mReadyBubble->CurrentBubbleType, readyBefore);
    }
    EXPECT_TRUE(TakeSounds().empty());
    // Flags the level start does not reset.
    GPD::isCollisioning = false;
    Destroy().isStinkBug = false;
  }
}

// With none owned, a press that passes every condition opens the purchase page instead of using it.
TEST_F(Boosters, NoneOwnedOpensThePurchasePage) {
  struct Case {
    const char* name;
    void (Items::*use)();
    int index;
  } cases[] = {{"rainbow", &Items::UseItem_Rainbow, 0}, {"long guide", &Items::UseItem_LongGuide, 1},
               {"hammer", &Items::UseItem_Hammer, 2},   {"swatter", &Items::UseItem_Swatter, 3},
               {"fireball", &Items::UseItem_Fireball, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    *Counts()[c.index] = 0;
    (M().*c.use)();
    EXPECT_TRUE(BuyPageOpened());
    EXPECT_EQ(Counts()[c.index]->Value(), 0);
    EXPECT_FALSE(M().isUsingRainbow || M().isUsingFireball || M().isUsingHammer || M().isUsingSwatter ||
                 M().isUsingLongGuide);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    const BT ready = Shoot().mReadyBubble->CurrentBubbleType;
    EXPECT_TRUE(ready != BT::FireBall && ready != BT::RainBowBall);
    InGame_PopupItem::FindInstance()->Balck_BG->SetActive(false);
  }
}

// With every goal on the board reached, the rainbow and the fireball still work while the score is
// below the first star.
TEST_F(Boosters, BallsWorkWithoutGoalsBelowTheFirstStar) {
  for (bool fireball : {false, true}) {
    SCOPED_TRACE(fireball);
    Start();
    Goals().BeforeCollect_Count = 0;
    Score().Current_Score = 0;
    fireball ? M().UseItem_Fireball() : M().UseItem_Rainbow();
    EXPECT_EQ(Shoot().mReadyBubble->CurrentBubbleType, fireball ? BT::FireBall : BT::RainBowBall);
  }
}

// ---- Arming and cancelling ----

// Pressing the rainbow or fireball button arms the ball (one spent, the character cheers, the button
// glows); pressing it again gives it back: the count shown is the refunded count, the ball takes back
// its colour in the ready slot and the glow ends.
TEST_F(Boosters, BallsArmAndCancelRoundTrip) {
  struct Case {
    const char* name;
    void (Items::*use)();
    bool Items::*armed;
    int index;
    BT ball;
    engine::ObjectRef GamePlay_EffectManager::*glow;
    const char* sound;
  } cases[] = {
      {"rainbow", &Items::UseItem_Rainbow, &Items::isUsingRainbow, 0, BT::RainBowBall,
       &GamePlay_EffectManager::RainBow_Item_BT_Eff_Port, "wb2_Item_Rainbow"},
      {"fireball", &Items::UseItem_Fireball, &Items::isUsingFireball, 4, BT::FireBall,
       &GamePlay_EffectManager::FireBall_Item_BT_Eff_Port, "wb2_Item_Fireball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    ::Bubble& ready = *Shoot().mReadyBubble.get();
    const BT colour = ready.CurrentBubbleType;
    (M().*c.use)();
    EXPECT_TRUE(M().*c.armed);
    EXPECT_EQ(Counts()[c.index]->Value(), 1);
    EXPECT_EQ(ready.CurrentBubbleType, c.ball);
    EXPECT_EQ(Shoot().CurrentReadyBubbleType, c.ball);
    EXPECT_TRUE(On(Fx().*c.glow));
    EXPECT_EQ(CharacterAnim(), "Finale");
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end());

    ready.transform().SetLocalPosition({0.3f, 0.1f, -7});
    (M().*c.use)();
    EXPECT_FALSE(M().*c.armed);
    EXPECT_EQ(Counts()[c.index]->Value(), 2);
    EXPECT_EQ(ready.CurrentBubbleType, colour);
    EXPECT_EQ(Shoot().CurrentReadyBubbleType, colour);
    EXPECT_EQ(ready.transform().localPosition(), (engine::Vec3{0, 0, -2}));
    EXPECT_FALSE(On(Fx().*c.glow));
    EXPECT_EQ(CharacterAnim(), "Default");  // 30 balls left
    engine::TextRenderer* text = c.index == 0 ? M().txt_RainbowCount_Port.get() : M().txt_FireballCount_Port.get();
    EXPECT_EQ(text->text(), "X 2");
  }
}

// The hammer arms with its dark layer and the state STATE_HAMMER; pressing again gives it back, lowers
// the raised bubbles and returns the state to ready.
TEST_F(Boosters, HammerArmsAndCancels) {
  Start();
  M().UseItem_Hammer();
  EXPECT_TRUE(M().isUsingHammer);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_HAMMER);
  EXPECT_TRUE(On(M().Hammer_BlackBG));
  EXPECT_EQ(Owned().item_3.Value(), 1);
  EXPECT_TRUE(On(Fx().Hammer_Item_BT_Eff_Port));
  EXPECT_FLOAT_EQ(LocalZ(Live(0, 0)), -25);
  M().UseItem_Hammer();
  EXPECT_FALSE(M().isUsingHammer);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_FALSE(On(M().Hammer_BlackBG));
  EXPECT_EQ(Owned().item_3.Value(), 2);
  EXPECT_EQ(M().txt_HammerCount_Port->text(), "X 2");
  EXPECT_FALSE(On(Fx().Hammer_Item_BT_Eff_Port));
  EXPECT_FLOAT_EQ(LocalZ(Live(0, 0)), 0);
  EXPECT_TRUE(M().Hammer_Bubbles.empty());
}

// While the booster tutorials show, their cancels are refused: the booster stays armed and spent.
TEST_F(Boosters, CancelsAreRefusedWhileTheirTutorialShows) {
  struct Case {
    const char* name;
    void (Items::*use)();
    bool Items::*armed;
    int index;
    int level;
  } cases[] = {{"rainbow", &Items::UseItem_Rainbow, &Items::isUsingRainbow, 0, 8},
               {"fireball", &Items::UseItem_Fireball, &Items::isUsingFireball, 4, 8},
               {"hammer", &Items::UseItem_Hammer, &Items::isUsingHammer, 2, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    (M().*c.use)();
    ASSERT_TRUE(M().*c.armed);
    Tutorial_Manager& t = ShowTutorial(c.level);
    (M().*c.use)();
    M().CancelSelectedItem();
    EXPECT_TRUE(M().*c.armed);
    EXPECT_EQ(Counts()[c.index]->Value(), 1);
    t.isTutorialViewing = false;
    M().CancelSelectedItem();
    EXPECT_FALSE(M().*c.armed);
    EXPECT_EQ(Counts()[c.index]->Value(), 2);
  }
}

// With one ball left, arming a ball puts a colour bubble in the next slot for the last real shot;
// cancelling returns it, and the ball can be armed again on the same ready bubble.
TEST_F(Boosters, OneBallLeftColourBubbleComesAndGoes) {
  for (bool fireball : {false, true}) {
    SCOPED_TRACE(fireball);
    Start();
    // One ball left: the queue holds the ready bubble only.
    Pool().Despawn(Shoot().mChangeBubble->gameObject());
    Shoot().mChangeBubble.reset();
    Shoot().ballCount = 1;
    ::Bubble* ready = Shoot().mReadyBubble.get();
    auto use = fireball ? &Items::UseItem_Fireball : &Items::UseItem_Rainbow;
    (M().*use)();
    ::Bubble* next = Shoot().mChangeBubble.get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, ready);
    EXPECT_GE(static_cast<int>(next->CurrentBubbleType), 1);
    EXPECT_LE(static_cast<int>(next->CurrentBubbleType), 4);
    engine::GameObject& nextObj = next->gameObject();
    (M().*use)();  // cancel
    EXPECT_FALSE(Pool().IsSpawned(nextObj));
    EXPECT_EQ(Shoot().mChangeBubble.get(), nullptr);
    EXPECT_EQ(Shoot().mReadyBubble.get(), ready);
    (M().*use)();  // armed again
    ASSERT_EQ(Shoot().mReadyBubble.get(), ready);
    EXPECT_TRUE(Pool().IsSpawned(ready->gameObject()));
    EXPECT_EQ(ready->CurrentBubbleType, fireball ? BT::FireBall : BT::RainBowBall);
    EXPECT_EQ(CharacterAnim(), "Finale");
  }
}

// The long guide stays on for the level; a rainbow cancelled meanwhile switches it on again, and a
// dung beetle's dung shows on the ball that takes back its colour.
TEST_F(Boosters, LongGuideStaysOnAcrossACancel) {
  Start();
  M().UseItem_LongGuide();
  EXPECT_TRUE(M().isUsingLongGuide);
  EXPECT_TRUE(Aim().isLongGuideLine);
  EXPECT_EQ(Aim().m_iMaxDotsCount, 40);
  EXPECT_TRUE(On(Fx().LongGuide_Item_BT_Eff_Port));
  EXPECT_EQ(Owned().item_2.Value(), 1);
  M().UseItem_LongGuide();  // already on: nothing more spent
  EXPECT_EQ(Owned().item_2.Value(), 1);

  M().UseItem_Rainbow();
  Aim().m_iMaxDotsCount = 20;
  Fx().LongGuide_Item_BT_Used();
  Destroy().isDungBeetle = true;
  M().UseItem_Rainbow();
  EXPECT_FALSE(M().isUsingRainbow);
  EXPECT_EQ(Aim().m_iMaxDotsCount, 40);
  EXPECT_TRUE(On(Fx().LongGuide_Item_BT_Eff_Port));
  EXPECT_EQ(Shoot().mReadyBubble->ImageSprite(), "Bubble_Dung");
  Destroy().isDungBeetle = false;
}

// Leaving the stage through the quit popup gives back whatever is armed.
TEST_F(Boosters, CancelSelectedItemGivesBackTheArmedBooster) {
  struct Case {
    const char* name;
    void (Items::*use)();
    int index;
  } cases[] = {{"rainbow", &Items::UseItem_Rainbow, 0}, {"fireball", &Items::UseItem_Fireball, 4},
               {"hammer", &Items::UseItem_Hammer, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    (M().*c.use)();
    M().CancelSelectedItem();
    M().CancelSelectedItem();  // nothing armed any more: no second refund
    EXPECT_EQ(Counts()[c.index]->Value(), 2);
    EXPECT_FALSE(M().isUsingRainbow || M().isUsingFireball || M().isUsingHammer);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  }
}

// The character cheers for 2 s after a booster's use, then shows Default with more than five balls left
// and Bubbles5 otherwise.
TEST_F(Boosters, CheerReturnsByTheBallsLeft) {
  struct Case {
    int balls;
    const char* after;
  } cases[] = {{30, "Default"}, {6, "Default"}, {5, "Bubbles5"}, {1, "Bubbles5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balls);
    Start();
    Shoot().ballCount = c.balls;
    M().UseItem_LongGuide();
    world_->Advance(1.9, kFrame);
    EXPECT_EQ(CharacterAnim(), "Finale");
    world_->Advance(0.2, kFrame);
    EXPECT_EQ(CharacterAnim(), c.after);
  }
}

// A booster taught by a tutorial hands the tutorial on: the long guide runs its OK and forgets it; the
// hammer turns the dimmer off, swaps the hints and lowers its button, and its strike forgets it; the
// fireball lowers its button and switches the panels off.
TEST_F(Boosters, TaughtBoostersHandTheTutorialOn) {
  Start();
  ShowTutorial(12);
  M().UseItem_LongGuide();
  EXPECT_TRUE(M().isUsingLongGuide);
  EXPECT_EQ(M().tutorial_Manager.get(), nullptr);

  Start();
  Tutorial_Manager& hammer = ShowTutorial(22);
  Fx().Item_Hammer_BT_Port->transform().SetPosition({2.7f, -2.55f, -450});
  M().UseItem_Hammer();
  EXPECT_TRUE(M().isUsingHammer);
  EXPECT_FALSE(On(hammer.Black_BG));
  EXPECT_FALSE(On(hammer.Tutorial_Touch_22_1st));
  EXPECT_TRUE(On(hammer.Tutorial_Touch_22_2st));
  EXPECT_FLOAT_EQ(Fx().Item_Hammer_BT_Port->transform().position().z, -320);
  TapAt(Live(1, 0)->transform().position());
  EXPECT_TRUE(Destroy().isHammer);
  EXPECT_EQ(M().tutorial_Manager.get(), nullptr);
  world_->Advance(1.0, kFrame);

  Start();
  Tutorial_Manager& fire = ShowTutorial(26);
  Fx().Item_FireBall_BT_Port->transform().SetPosition({2.275f, -3.45f, -450});
  M().UseItem_Fireball();
  EXPECT_TRUE(M().isUsingFireball);
  EXPECT_FLOAT_EQ(Fx().Item_FireBall_BT_Port->transform().position().z, -320);
  for (engine::ObjectRef* panel : {&fire.Black_BG, &fire.Tutorial_Touch_26, &fire.tutorial_26, &fire.tutorial_26_step1,
                                   &fire.tutorial_26_step2})
    EXPECT_FALSE(On(*panel));
}

// ---- The hammer on the board ----

class HammerBoard : public Boosters {
 protected:
  // Row 0: bee (kept), hammer target, dipper (kept); row 1: chips T1 (kept), T2 (raised), T3 (kept),
  // then a bomb; row 2 holds a hard stone under the hit bubble.
  void SetUp() override {
    Boosters::SetUp();
    Start("N1,N2,N3,N4,N1,N2/N3,N4,N1,N2,N3/N1,N2,N3,N4,N1,N2/N3,N4,N1,N2,N3");
    Live(0, 0)->CurrentBubbleType = BT::Q1;
    Live(2, 0)->CurrentBubbleType = BT::D1;
    Live(0, 1)->CurrentBubbleType = BT::T1;
    Live(3, 1)->CurrentBubbleType = BT::T2;
    Live(4, 1)->CurrentBubbleType = BT::T3;
    Live(3, 2)->CurrentBubbleType = BT::O44;
  }
};

// Every board bubble but the kept kinds rises in front of the dark layer; the tap strikes, and every
// raised bubble is back at its depth in the same frame (the honey chip at -1).
TEST_F(HammerBoard, LiftAndStrikeRestoreTheDepths) {
  M().UseItem_Hammer();
  int raised = 0;
  const BubbleGrid& tile = GPD::Bubble_Tile;
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x)
      if (::Bubble* b = tile.At(x, y)->get()) {
        const BT k = b->CurrentBubbleType;
        const bool kept = k == BT::Q1 || k == BT::D1 || k == BT::T1 || k == BT::T3;
        EXPECT_FLOAT_EQ(LocalZ(b), kept ? 0 : -25) << x << "," << y;
        raised += kept ? 0 : 1;
      }
  EXPECT_EQ(static_cast<int>(M().Hammer_Bubbles.size()), raised);
  // The dark layer lies between the board and the raised bubbles.
  const float dark = M().Hammer_BlackBG->transform().position().z;
  EXPECT_LT(dark, Live(0, 0)->transform().position().z);
  EXPECT_GT(dark, Live(1, 0)->transform().position().z);

  TapAt(Live(3, 3)->transform().position());
  EXPECT_TRUE(Destroy().isHammer);
  EXPECT_FALSE(On(M().Hammer_BlackBG));
  EXPECT_TRUE(M().Hammer_Bubbles.empty());
  EXPECT_FLOAT_EQ(LocalZ(Live(3, 1)), -1);
  EXPECT_FLOAT_EQ(LocalZ(Live(1, 0)), 0);
  EXPECT_EQ(CharacterAnim(), "Finale");
  world_->Advance(1.0, kFrame);
  EXPECT_FALSE(M().isUsingHammer);
  EXPECT_FALSE(Destroy().isHammer);
  EXPECT_EQ(Owned().item_3.Value(), 1);
}

// The blow takes the hit bubble and its ring but for the kept kinds; a hard stone in the ring goes at
// once; a bomb in the ring sets off its own ring; the turn ends back in the ready state.
TEST_F(HammerBoard, StrikeTakesTheRingButKeptKinds) {
  M().UseItem_Hammer();
  // Hit (3, 2), on an even row: its ring is (2, 2), (4, 2), (2, 3), (3, 3), (2, 1), (3, 1).
  Live(3, 2)->CurrentBubbleType = BT::Red_Bubble;
  Live(2, 2)->CurrentBubbleType = BT::O44;
  Live(4, 2)->CurrentBubbleType = BT::M1;
  Live(2, 1)->CurrentBubbleType = BT::T3;
  TapAt(Live(3, 2)->transform().position());
  world_->Advance(0.15, kFrame);
  EXPECT_NE(Live(3, 2), nullptr);  // the blow waits 0.2 s
  world_->Advance(0.1, kFrame);
  EXPECT_EQ(Live(3, 2), nullptr);
  EXPECT_EQ(Live(2, 2), nullptr);  // a hard stone goes at once, it does not crack into a stone
  EXPECT_EQ(Live(2, 3), nullptr);
  EXPECT_EQ(Live(3, 3), nullptr);
  EXPECT_EQ(Live(3, 1), nullptr);  // the T2 chip is a target
  EXPECT_NE(Live(2, 1), nullptr);  // the T3 chip is kept
  EXPECT_NE(Live(1, 2), nullptr);  // outside the ring
  world_->Advance(2.5, kFrame);
  EXPECT_EQ(Live(4, 2), nullptr);  // the bomb went with its own ring
  EXPECT_EQ(Live(5, 2), nullptr);  // ... which reached beyond the hammer's
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// Until a bubble the hammer can take is tapped, it stays armed: a press without release, a tap on an
// empty spot and a tap on a kept kind do nothing.
TEST_F(HammerBoard, MissesKeepItArmed) {
  M().UseItem_Hammer();
  engine::Input::InjectPress(ScreenOf(Live(1, 0)->transform().position()));
  world_->Advance(3 * kFrame, kFrame);
  engine::Input::InjectRelease(ScreenOf({0, -1.5f, 0}));  // released over nothing
  world_->Advance(2 * kFrame, kFrame);
  TapAt(Live(0, 0)->transform().position());  // a bee
  TapAt(Live(0, 1)->transform().position());  // a T1 chip
  EXPECT_TRUE(M().isUsingHammer);
  EXPECT_FALSE(Destroy().isHammer);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_HAMMER);
  EXPECT_TRUE(On(M().Hammer_BlackBG));
  EXPECT_NE(Live(1, 0), nullptr);
  EXPECT_FLOAT_EQ(LocalZ(Live(1, 0)), -25);
  // Pressing the button again now still gives it back.
  M().UseItem_Hammer();
  EXPECT_EQ(Owned().item_3.Value(), 2);
}

// The tap on the hammer's button arms it and strikes nothing, even with a bubble lying under the button.
TEST_F(HammerBoard, TheArmingTapStrikesNothing) {
  engine::GameObject& button = *world_->Find("Item_Hammer");
  ::Bubble& under = *Live(1, 0);
  under.transform().SetPosition(button.transform().position() + engine::Vec3{0, 0, 320});
  TapAt(button.transform().position());
  EXPECT_TRUE(M().isUsingHammer);
  EXPECT_FALSE(Destroy().isHammer);
  world_->Advance(0.5, kFrame);
  EXPECT_EQ(Live(1, 0), &under);
}

// With no hammer left its button opens the purchase page; the tap on a buy button buys the hammer and
// arms it, and strikes nothing, even with a bubble lying under the buy button (the page has closed
// when the tap's release reaches the board). The next tap on the board strikes.
TEST_F(HammerBoard, TheBuyingTapStrikesNothing) {
  Owned().item_3 = 0;
  Tarvello::LocalData::UserDataManager::Instance()->Data().Honey = 1000;
  M().UseItem_Hammer();
  ASSERT_TRUE(BuyPageOpened());
  engine::Transform* buy = InGame_PopupItem::FindInstance()->item_Hammer->transform().Find("Item_Slot_1/Btn_Buy_1");
  ASSERT_NE(buy, nullptr);
  ::Bubble& under = *Live(1, 0);
  under.transform().SetPosition(buy->position() + engine::Vec3{0, 0, 350});
  TapAt(buy->position());
  EXPECT_FALSE(BuyPageOpened());
  EXPECT_LT(Tarvello::LocalData::UserDataManager::Instance()->Data().Honey.Value(), 1000);
  EXPECT_TRUE(M().isUsingHammer);
  EXPECT_FALSE(Destroy().isHammer);
  world_->Advance(0.5, kFrame);
  EXPECT_EQ(Live(1, 0), &under);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_HAMMER);

  TapAt(under.transform().position());
  EXPECT_TRUE(Destroy().isHammer);
}

// After the tap the hammer is spent: pressing its button during the blow gives nothing back.
TEST_F(HammerBoard, NoRefundOnceStruck) {
  M().UseItem_Hammer();
  TapAt(Live(1, 0)->transform().position());
  M().UseItem_Hammer();
  EXPECT_EQ(Owned().item_3.Value(), 1);
  EXPECT_TRUE(Destroy().isHammer);
  world_->Advance(1.0, kFrame);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// What the blow leaves hanging from nothing falls at the turn's end, half a second after the tap.
TEST_F(Boosters, StrikeDropsWhatNoLongerHangs) {
  Start("N1/N2/N3/N4/N1");
  M().UseItem_Hammer();
  TapAt(Live(0, 1)->transform().position());
  world_->Advance(0.3, kFrame);
  EXPECT_EQ(Live(0, 2), nullptr);  // in the ring
  ASSERT_NE(Live(0, 3), nullptr);  // hanging from nothing, not yet dropped
  world_->Advance(0.3, kFrame);
  EXPECT_EQ(Live(0, 3), nullptr);
  EXPECT_EQ(Live(0, 4), nullptr);
}

// ---- The swatter ----

// Half a second after use the sweep sends every field insect away, removes spider hosts, turns larvae
// back, ends the first rider of each bubble (ladybug before mosquito) and kills the stick insects; the
// swatter's own end returns the state to ready. Without any insect it still spends one.
TEST_F(Boosters, SwatterSweepsEveryInsectKind) {
  Start("N1,N2,N3,N4,N1,N2/N3,N4,N1,N2,N3/N1,N2,N3,N4,N1,N2/N3,N4,N1,N2,N3/N1,N2,N3,N4,N1,N2");
  world_->Advance(1.1, kFrame);  // the swatter's poll
  GamePlay_DestroyBubble& d = Destroy();
  d.CheckObstacleBubble(OT::O1, *Live(5, 0));   // a fly
  d.CheckObstacleBubble(OT::O7, *Live(4, 4));   // a spider on its host
  d.CheckObstacleBubble(OT::O17, *Live(0, 3));  // a stick insect on row 3
  Live(0, 2)->SetLarvaBubble(false);
  Live(1, 2)->SetLadybugBubble();
  Live(1, 2)->SetMosquitoBubble();
  Live(2, 2)->SetMosquitoBubble();
  Live(3, 2)->SetMiteBubble();
  Live(4, 2)->SetFireFlyBubble();
  world_->Advance(1.5, kFrame);
  GPD::CURRENT_STATE = GPD::STATE_READY;
  ASSERT_EQ(Pool().SpawnedCount("Obstacle_Fly"), 1);
  ASSERT_EQ(Live(0, 2)->CurrentBubbleType, BT::Larva);
  const BT larvaColour = Live(0, 2)->BeforeBubbleType;
  ASSERT_EQ(d.InsectBug_Count, 1);
  ::Bubble* host = nullptr;
  for (int y = 0; y < 5 && !host; ++y)
    for (int x = 0; x < 6; ++x)
      if (Live(x, y) && Live(x, y)->CurrentBubbleType == BT::Spider) host = Live(x, y);
  ASSERT_NE(host, nullptr);
  const int hostX = host->PosX, hostY = host->PosY;

  M().UseItem_Swatter();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_TORNADO);
  EXPECT_EQ(Owned().item_4.Value(), 1);
  EXPECT_TRUE(M().isUsingSwatter);
  world_->Advance(0.45, kFrame);
  EXPECT_EQ(Live(0, 2)->CurrentBubbleType, BT::Larva);  // not yet
  world_->Advance(0.1, kFrame);
  EXPECT_EQ(Live(0, 2)->CurrentBubbleType, larvaColour);
  world_->Advance(2.0, kFrame);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Fly"), 0);
  EXPECT_EQ(Live(hostX, hostY), nullptr);
  EXPECT_EQ(d.InsectBug_Count, 0);
  EXPECT_FALSE(Live(1, 2)->isLadybug);
  EXPECT_TRUE(Live(1, 2)->isMosquito);  // first rider only
  for (auto [x, flag] : std::vector<std::pair<int, bool ::Bubble::*>>{
           {2, &::Bubble::isMosquito}, {3, &::Bubble::isMite}, {4, &::Bubble::isFireFly}}) {
    ASSERT_NE(Live(x, 2), nullptr) << x;  // the host stays
    EXPECT_FALSE(Live(x, 2)->*flag) << x;
  }
  EXPECT_FALSE(M().isUsingSwatter);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);

  // An empty field: the swatter still runs and spends one.
  M().UseItem_Swatter();
  EXPECT_EQ(Owned().item_4.Value(), 0);
  world_->Advance(2.1, kFrame);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// ---- The play scene's buttons ----

// Five round buttons right of the cannon at world z -320, wired to the manager and the effects; a click
// on a button uses its booster, and the cannon does not take that touch as aiming.
TEST_F(Boosters, SceneButtonsAreWiredAndClickable) {
  Start();
  struct Case {
    const char* name;
    engine::ObjectRef GamePlay_EffectManager::*port;
  } cases[] = {{"Item_Rainbow", &GamePlay_EffectManager::Item_Ranbow_BT_Port},
               {"Item_LongGuide", &GamePlay_EffectManager::Item_LongGuide_BT_Port},
               {"Item_Hammer", &GamePlay_EffectManager::Item_Hammer_BT_Port},
               {"Item_Swatter", &GamePlay_EffectManager::Item_Swatter_BT_Port},
               {"Item_Fireball", &GamePlay_EffectManager::Item_FireBall_BT_Port}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* b = world_->Find(c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().parent(), &M().Item_Port_Set->transform());
    EXPECT_FLOAT_EQ(b->transform().position().z, -320);
    EXPECT_GT(b->transform().position().x, 0.5f);  // right of the cannon
    EXPECT_EQ((Fx().*c.port).get(), b);
    ASSERT_NE(b->GetComponent<Item_Setting>(), nullptr);
    EXPECT_NE(b->GetComponent<engine::UIControl>(), nullptr);
  }
  EXPECT_EQ(M().txt_HammerCount_Port->gameObject().transform().parent()->gameObject().name(), "Item_Hammer");
  EXPECT_EQ(M().Obstacle_Set.get(), Destroy().Obstacle_Set.get());

  const float angle = world_->Find("Canon_Top")->transform().localEulerAngles().z;
  TapAt(world_->Find("Item_LongGuide")->transform().position());
  EXPECT_TRUE(M().isUsingLongGuide);
  EXPECT_EQ(Owned().item_2.Value(), 1);
  EXPECT_FLOAT_EQ(world_->Find("Canon_Top")->transform().localEulerAngles().z, angle);
  EXPECT_EQ(Shoot().mReadyBubble->isShoot, false);
}

}  // namespace items_suite
