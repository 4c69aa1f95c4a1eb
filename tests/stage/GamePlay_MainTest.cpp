/*
 * Tests the stage controller from outside: a test builds a map, steps the world at 60 frames per
 * second and reads the global play state, the pool, recorded sounds or the controller's own
 * fields. The fixture registers counting templates before a map is built, so pool warm-up shows up
 * as spawn counts. Much of what is checked lives in statics that outlast a map, so tests set the
 * state they depend on after building and the fixture resets its own hooks. Time-based checks pick
 * durations that fall between expected events rather than on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_ShootManager.h"
#include "engine/MessageBroker.h"
#include "engine/input/Input.h"
#include "framework/ads/BannerStateEvent.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "platform/AttributionSdk.h"
#include "shell/Btn_Option.h"
#include "stage/GamePlay_Main.h"
#include "stage/GameScale.h"

using namespace board_test;
using GPD = GamePlayDatas;

namespace {

// Counts the spawns of a warm-up template and where the last one stood.
struct SpawnCounter : engine::Component {
  // Shared by all instances and keyed by template name; SetUp clears it, while lastPosition keeps
  // its value until the next disable.
  static inline std::map<std::string, int> spawns;
  static inline engine::Vec3 lastPosition;
  std::string templateName;
  void OnEnable() override { ++spawns[templateName]; }
  void OnDisable() override { lastPosition = transform().position(); }
};

// Map building goes through scene steps, so the steps and templates must be registered before
// BuildMap is called.
class StageController : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    GamePlayScene::AddStep("test.managers", 300, [](engine::GameObject&) {});
    GamePlayScene::AddStep("test.warmup", 150, [](engine::GameObject&) {
      engine::Pool& pool = engine::Pools::Get("PoolManager");
      for (const char* n : {"Aim_B", "Eff_Drop", "Eff_scorestar_get"})
        pool.RegisterTemplate(n, [n](engine::World& w) -> engine::GameObject& {
          engine::GameObject& o = w.CreateObject(n);
          o.AddComponent<SpawnCounter>().templateName = n;
          return o;
        });
    });
    SpawnCounter::spawns.clear();
  }
  void TearDown() override {
    GamePlayScene::AddStep("test.warmup", 150, [](engine::GameObject&) {});
    // The pointer refers to a vector local to one test, so it must be dropped before another stage
    // start could write through it.
    GamePlay_Main::startOrderForTests = nullptr;
    PlayFixture::TearDown();
  }
  void Advance(double seconds) {
    // Steps whole frames until the requested time is covered, so a span that is not a multiple of
    // 1/60 s rounds up.
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  // Looked up on each call, so a rebuilt map yields its current controller; a map must have been
  // built first, since the result is dereferenced unchecked.
  GamePlay_Main& Main() { return *engine::Scenes::GetRoot("GamePlay")->GetComponent<GamePlay_Main>(); }
};

TEST_F(StageController, StartsTheManagersInItsOrder) {
  std::vector<std::string> order;
  GamePlay_Main::startOrderForTests = &order;
  BuildMap("N1,N2");
  EXPECT_EQ(order, (std::vector<std::string>{"Canon_Top", "GamePlay_BubbleSetter", "GamePlay_ShootManager",
                                             "GamePlay_GameClearManager", "GamePlay_UIManager", "GamePlay_ItemManager",
                                             "GamePlay_ScoreManager", "GamePlay_ComboManager", "Popup_GameMode", "Darari_Set",
                                             "Btn_Option", "Background"}));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_START);
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::MODE);
  EXPECT_NE(Setter().Bubble_Tile.At(0, 0)->get(), nullptr);  // the board was built through the controller
}

// A stage that ended while a stick insect moved or a wobble ran leaves no flag for the next one.
TEST_F(StageController, AStartClearsTheMovingAndWobbleFlagsTheLastStageLeft) {
  BuildMap("N1,N2");
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  GPD::isInsectBug_Moving = GPD::isCollisioning = true;
  BuildMap("N1,N2");
  EXPECT_FALSE(GPD::isInsectBug_Moving);
  EXPECT_FALSE(GPD::isCollisioning);
}

// Eff_Drop is enabled twice yet leaves one idle object and none active, which fits one instance
// being reused. The second build must leave the count at 2, because the first cleared isFirstPlay.
TEST_F(StageController, WarmsThePoolOnceARun) {
  BuildMap("N1");
  EXPECT_EQ(SpawnCounter::spawns["Aim_B"], 1);
  EXPECT_EQ(SpawnCounter::spawns["Eff_Drop"], 2);
  EXPECT_EQ(SpawnCounter::spawns["Eff_scorestar_get"], 1);
  EXPECT_EQ(SpawnCounter::lastPosition, (engine::Vec3{100, 0, 0}));  // off screen when returned
  for (const char* n : {"Aim_B", "Eff_Drop"}) {
    EXPECT_EQ(Pool().SpawnedCount(n), 0) << n;
    EXPECT_EQ(Pool().DespawnedCount(n), 1) << n;
  }
  EXPECT_FALSE(GPD::isFirstPlay);
  BuildMap("N2");
  EXPECT_EQ(SpawnCounter::spawns["Eff_Drop"], 2);
}

TEST_F(StageController, PollsTheSwatterOnceASecondUntilTheLevelEnds) {
  BuildMap("N1");
  const int start = Main().SwatterPollCount();
  Advance(0.9);
  EXPECT_EQ(Main().SwatterPollCount(), start);
  Advance(1.2);  // t = 2.1
  EXPECT_EQ(Main().SwatterPollCount(), start + 2);
  // Polls come 1 s and 2 s after the restart, giving start + 4. Had the old poll survived, it
  // would also fire about 0.9 s and 1.9 s in, giving start + 6.
  Main().Force_Start();  // a restart mid-stage replaces the poll
  Advance(2.05);
  EXPECT_EQ(Main().SwatterPollCount(), start + 4);
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  Advance(1.1);  // the poll that sees the end stops
  const int ended = Main().SwatterPollCount();
  Advance(3);
  EXPECT_EQ(Main().SwatterPollCount(), ended);
}

TEST_F(StageController, BackKeyActsOnlyInPlainPlay) {
  BuildMap("N1");
  Advance(2.5);
  struct Case {
    int state;
    INGAME_POPUP_STATE popup;
    bool key;
    bool quitSound;
  } cases[] = {
      {GPD::STATE_READY, INGAME_POPUP_STATE::NONE, true, true},
      {GPD::STATE_READY, INGAME_POPUP_STATE::NONE, false, false},
      {GPD::STATE_READY, INGAME_POPUP_STATE::MODE, true, false},
      {GPD::STATE_SHOOT, INGAME_POPUP_STATE::NONE, true, false},
      {GPD::STATE_FAILED, INGAME_POPUP_STATE::PLUS_5, true, false},
      {GPD::STATE_READY, INGAME_POPUP_STATE::RAINBOW, true, false},
  };
  for (const Case& c : cases) {
    // Both values are forced for each row, so a popup opened by an earlier row does not decide a
    // later one.
    GPD::CURRENT_STATE = c.state;
    GPD::currentIngamePopupState = c.popup;
    // Discards sounds gathered so far, so the count below covers this row alone.
    TakeSounds();
    if (c.key) engine::Input::InjectKey(engine::KeyCode::Escape);
    Advance(3.0 / 60);
    int shown = 0;
    for (const std::string& id : TakeSounds()) shown += id == "wb2_ShowPopup";
    EXPECT_EQ(shown, c.quitSound ? 1 : 0) << c.state << " " << static_cast<int>(c.popup) << " " << c.key;
  }
}

// In plain play the back key folds an unfolded options menu instead of asking to quit; while the menu
// is still opening it neither folds it nor asks. Once folded, the key asks again.
TEST_F(StageController, BackKeyFoldsAnOpenOptionsMenuInsteadOfAskingToQuit) {
  BuildMap("N1");
  Advance(2.5);
  GPD::CURRENT_STATE = GPD::STATE_READY;
  GPD::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
  Btn_Option& gear = *Main().Option_Port.get();
  ASSERT_EQ(&gear, world_->Find("Btn_Option")->GetComponent<Btn_Option>());
  // Presses the back key once and returns how many popup sounds the next two frames produced; 0
  // means no quit question appeared.
  auto quitAsks = [this] {
    TakeSounds();
    engine::Input::InjectKey(engine::KeyCode::Escape);
    Advance(2.0 / 60);
    int shown = 0;
    for (const std::string& id : TakeSounds()) shown += id == "wb2_ShowPopup";
    return shown;
  };
  gear.OnClick();
  Advance(0.2);
  EXPECT_EQ(quitAsks(), 0);  // opening: the key is swallowed
  // With the 0.2 s and the two frames already stepped, about 0.93 s have passed since the click,
  // enough for the menu to finish opening.
  Advance(0.7);
  EXPECT_TRUE(gear.isBtnsOn);
  EXPECT_FALSE(gear.isBtnsPlaying);

  EXPECT_EQ(quitAsks(), 0);
  EXPECT_FALSE(gear.isBtnsOn);
  EXPECT_TRUE(gear.isBtnsPlaying);  // the animated fold
  Advance(0.9);
  EXPECT_EQ(quitAsks(), 1);
  EXPECT_FALSE(gear.isBtnsOn);
}

// The portrait layout folds an open options menu at once; other orientations leave it open.
TEST_F(StageController, PortraitLayoutFoldsTheOptionsMenuAtOnce) {
  BuildMap("N1");
  Advance(2.5);
  GPD::CURRENT_STATE = GPD::STATE_READY;
  Btn_Option& gear = *Main().Option_Port.get();
  gear.OnClick();
  Advance(0.9);
  ASSERT_TRUE(gear.isBtnsOn);
  Main().SetUI_Orientation(ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(gear.isBtnsOn);
  Main().SetUI_Orientation(ScreenOrientation::Portrait);
  EXPECT_FALSE(gear.isBtnsOn);
  // No time is stepped after the layout call, so a cleared playing flag and the button already at
  // its hide point show a jump rather than an animation.
  EXPECT_FALSE(gear.isBtnsPlaying);
  EXPECT_FALSE(gear.Black_BG.get()->activeSelf());
  const engine::Vec3 power = gear.btn_Option_Power.get()->transform().localPosition();
  const engine::Vec3 hide = gear.hidePointForBtn_Option_Power.get()->transform().localPosition();
  EXPECT_NEAR(power.y, hide.y, 1e-5);
}

TEST_F(StageController, AimRangeFollowsTheBoardScale) {
  BuildMap("N1");
  auto* aim = world_->Find("Canon_Top")->GetComponent<GamePlay_AimLine>();
  auto* shoot = world_->Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>();
  EXPECT_FLOAT_EQ(aim->m_fRangeX, 3.05f);  // 640 x 960 and a 9.3-unit board: scale exactly 1
  EXPECT_FLOAT_EQ(shoot->Aim_Area, 3.05f);
  GameScale* scale = world_->Find("GameScale")->GetComponent<GameScale>();
  // The scale is only read again when the portrait layout is applied. The expected 2.85 is not
  // 3.05 x 0.95, which would be 2.8975, so the range is not simply proportional to the scale.
  scale->FixScale = {0.95f, 0.95f, 1};
  Main().SetUI_Orientation(ScreenOrientation::Portrait);
  EXPECT_FLOAT_EQ(aim->m_fRangeX, 2.85f);
  EXPECT_FLOAT_EQ(shoot->Aim_Area, 2.85f);
  // A marker value no portrait layout here produces, so any rewrite by the landscape call would
  // show.
  aim->m_fRangeX = 0;
  Main().SetUI_Orientation(ScreenOrientation::LandscapeLeft);  // other orientations change nothing
  EXPECT_FLOAT_EQ(aim->m_fRangeX, 0);
}

}  // namespace

// Every stage start tells the banner's neighbours once and sends one level-start attribution event with
// the current token set's token and no parameters.
TEST_F(StageController, EachStartPublishesTheBannerMessageAndOneLevelStartEvent) {
  // Tracked events are kept statically, so earlier starts would otherwise add to the two expected
  // here.
  platform::AttributionSdk::ResetForTests();
  int banners = 0;
  // Declared after the counter, so it is destroyed before the variable its handler refers to.
  engine::Subscription sub = engine::MessageBroker::Default().Receive<Advertisement::Msg::BannerStateEvent>(
      [&](const Advertisement::Msg::BannerStateEvent&) { ++banners; });
  BuildMap("N1,N2");
  BuildMap("N3,N4");
  EXPECT_EQ(banners, 2);
  const auto& events = platform::AttributionSdk::TrackedEvents();
  ASSERT_EQ(events.size(), 2u);
  const std::string token = AdjustLogEvent::Token().LevelStart();
  // Guards the comparison below, which two empty tokens would also satisfy.
  ASSERT_FALSE(token.empty());
  for (const auto& e : events) {
    EXPECT_EQ(e.token(), token);
    EXPECT_TRUE(e.callbackParameters().empty());
  }
}
