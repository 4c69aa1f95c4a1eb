// The options gear of the play screen: its open and fold sequences on the game clock, the play rules
// for opening, the sound switches, the direct and stage-end folds and the quit buttons.
#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardTestSupport.h"
#include "data/StaticSet.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/Btn_Option.h"
#include "shell/Btn_Option_Bgm.h"
#include "shell/Btn_Option_Power.h"
#include "shell/Btn_Option_Sound.h"
#include "shell/Core.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Quit.h"
#include "engine/input/UIControl.h"
#include "engine/render/TextRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"

using namespace board_test;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {

void ResetSwitches() {
  AudioPlay_Manager::isMusic = AudioPlay_Manager::isEffect = true;
  AudioPlay_Manager::aoBGM = {};
  StaticSet::IS_EFFECT_SOUND = StaticSet::IS_MUSIC_SOUND = true;
}

/// A stage in play (its goal card closed, ready for a shot) with the popup manager beside it.
class OptionsMenu : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    ResetSwitches();
    popups_ = &PopupManager::CreateInScene(*world_);
    Stage stage;
    stage.map = "N1N2N3N4N1N2N3N4N1N2N3";
    stage.pot = "9";
    Build(stage);
    Advance(3.5);
    ASSERT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    ASSERT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    TakeSounds();
  }
  void TearDown() override {
    engine::Audio::StopAll();
    ResetSwitches();
    PlayFixture::TearDown();
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  Btn_Option& Gear() { return *world_->Find("Btn_Option")->GetComponent<Btn_Option>(); }
  static bool Shown(const ObjectRef& r) { return r.get()->activeSelf(); }
  // What shows at moments of an open (or fold) started at t = 0: the notice child always, the others
  // and the background as listed, the gear busy as listed and open (or folded) throughout.
  struct Moment {
    double t;
    bool sound, bgm, power, background, busy;
  };
  void CheckTimeline(Btn_Option& g, bool open, const std::vector<Moment>& moments) {
    double now = 0;
    for (const Moment& m : moments) {
      Advance(m.t - now);
      now = m.t;
      SCOPED_TRACE(m.t);
      EXPECT_TRUE(Shown(g.btn_Option_Notice));
      EXPECT_EQ(Shown(g.btn_Option_Sound), m.sound);
      EXPECT_EQ(Shown(g.btn_Option_Bgm), m.bgm);
      EXPECT_EQ(Shown(g.btn_Option_Power), m.power);
      EXPECT_EQ(Shown(g.img_Option_On_Background), m.background);
      EXPECT_EQ(g.isBtnsPlaying, m.busy);
      EXPECT_EQ(g.isBtnsOn, open);
    }
  }
  static Vec3 At(const ObjectRef& r) { return r.get()->transform().localPosition(); }
  /// The background's angle about z in (-180, 180].
  float BackgroundAngle() {
    float a = Gear().img_Option_On_Background.get()->transform().localEulerAngles().z;
    return a > 180 ? a - 360 : a;
  }
  /// Opens the menu and lets the opening end.
  void Open() {
    Gear().OnClick();
    Advance(0.9);
    ASSERT_TRUE(Gear().isBtnsOn);
    ASSERT_FALSE(Gear().isBtnsPlaying);
  }
  /// Every child stands at its show point (true) or its hide point (false).
  void ExpectChildrenAt(bool showPoints) {
    Btn_Option& g = Gear();
    const std::pair<ObjectRef*, ObjectRef*> children[] = {
        {&g.btn_Option_Notice, showPoints ? &g.showPointForBtn_Option_Notice : &g.hidePointForBtn_Option_Notice},
        {&g.btn_Option_Sound, showPoints ? &g.showPointForBtn_Option_Sound : &g.hidePointForBtn_Option_Sound},
        {&g.btn_Option_Bgm, showPoints ? &g.showPointForBtn_Option_Bgm : &g.hidePointForBtn_Option_Bgm},
        {&g.btn_Option_Power, showPoints ? &g.showPointForBtn_Option_Power : &g.hidePointForBtn_Option_Power}};
    for (auto [child, point] : children) {
      Vec3 a = At(*child), b = At(*point);
      EXPECT_NEAR(a.x, b.x, 1e-4) << child->get()->name();
      EXPECT_NEAR(a.y, b.y, 1e-4) << child->get()->name();
    }
  }
  /// A press and a release on an object's control through the play camera, a frame each.
  void TapOn(const ObjectRef& r) {
    auto* cam = world_->Find("MainCamera2d")->GetComponent<engine::Camera>();
    Vec3 s = cam->WorldToScreenPoint(r.get()->transform().position());
    engine::Input::InjectPress({s.x, s.y});
    world_->Step(1.0 / 60);
    engine::Input::InjectRelease({s.x, s.y});
    world_->Step(1.0 / 60);
  }
  int Played(const std::string& id) {
    int n = 0;
    for (const std::string& s : TakeSounds()) n += s == id;
    return n;
  }
  /// An int as written in the preferences file (-1 when it is not there).
  int Saved(const std::string& key) {
    std::ifstream in(dir_ / "prefs.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* v = doc.is_object() && doc.contains("values") ? &doc["values"] : nullptr;
    return v && v->contains(key) ? (*v)[key].value("value", -1) : -1;
  }

  PopupManager* popups_ = nullptr;
};

// The scene's gear: four children folded onto the gear, the children named Bgm and Sound carrying the
// effects and music switches with their marks, the notice child shown, the others hidden.
TEST_F(OptionsMenu, StageStartLeavesTheMenuFolded) {
  Btn_Option& g = Gear();
  EXPECT_FALSE(g.isBtnsOn);
  EXPECT_FALSE(g.isBtnsPlaying);
  EXPECT_NE(g.btn_Option_Bgm.get()->GetComponent<Btn_Option_Bgm>(), nullptr);
  EXPECT_NE(g.btn_Option_Sound.get()->GetComponent<Btn_Option_Sound>(), nullptr);
  EXPECT_TRUE(Shown(g.btn_Option_Notice));
  for (ObjectRef* r : {&g.btn_Option_Bgm, &g.btn_Option_Sound, &g.btn_Option_Power, &g.img_Option_On_Background,
                       &g.Black_BG})
    EXPECT_FALSE(Shown(*r)) << r->get()->name();
  ExpectChildrenAt(false);
  for (ObjectRef* p : {&g.showPointForBtn_Option_Notice, &g.showPointForBtn_Option_Sound,
                       &g.showPointForBtn_Option_Bgm, &g.showPointForBtn_Option_Power})
    EXPECT_GT(std::abs(At(*p).y), 0.3f) << "a show point away from the gear";
}

// The opening, tapped on the gear through the input: the children start one after the other at 0.1 s
// steps and appear as each starts, the background swings in from 130 degrees last, and the gear is
// busy until 0.8 s. The backdrop shows at once.
TEST_F(OptionsMenu, OpeningFollowsItsTimeline) {
  Btn_Option& g = Gear();
  TapOn(ObjectRef(&g.gameObject()));  // the release frame is t = 0
  EXPECT_EQ(Played("wb2_ShowPopup"), 1);
  EXPECT_TRUE(g.isBtnsOn);
  EXPECT_TRUE(Shown(g.Black_BG));
  EXPECT_NEAR(BackgroundAngle(), 130, 1e-3);
  CheckTimeline(g, true,
                {{0.05, false, false, false, false, true}, {0.15, true, false, false, false, true},
                 {0.25, true, true, false, false, true}, {0.35, true, true, true, false, true},
                 {0.45, true, true, true, true, true}, {0.75, true, true, true, true, true},
                 {0.85, true, true, true, true, false}});
  ExpectChildrenAt(true);
  EXPECT_NEAR(BackgroundAngle(), 0, 1e-3);
  EXPECT_TRUE(Shown(g.Black_BG));
}

// The fold: the children hide as each arrives at the gear, the background swings away to -130 degrees
// and hides at 0.8 s, when the gear is idle again; the notice child only moves.
TEST_F(OptionsMenu, FoldFollowsItsTimeline) {
  Open();
  Btn_Option& g = Gear();
  g.OnClick();
  EXPECT_FALSE(g.isBtnsOn);
  EXPECT_TRUE(g.isBtnsPlaying);
  EXPECT_FALSE(Shown(g.Black_BG));
  CheckTimeline(g, false,
                {{0.45, true, true, true, true, true}, {0.55, false, true, true, true, true},
                 {0.65, false, false, true, true, true}, {0.75, false, false, false, true, true},
                 {0.85, false, false, false, false, false}});
  ExpectChildrenAt(false);
  EXPECT_NEAR(BackgroundAngle(), -130, 1e-3);
}

// Taps while the menu animates are dropped, not queued: two quick taps open it once, a tap during the
// fold does not reopen it, and the open and fold calls change nothing in the wrong state.
TEST_F(OptionsMenu, TapsDuringAnAnimationAreDropped) {
  Btn_Option& g = Gear();
  g.OnClick();
  Advance(0.2);
  g.OnClick();
  EXPECT_TRUE(g.isBtnsOn);
  EXPECT_TRUE(g.isBtnsPlaying);
  Advance(0.7);
  EXPECT_TRUE(g.isBtnsOn);  // still open: the second tap did not fold it afterwards
  EXPECT_FALSE(g.isBtnsPlaying);
  g.ShowOptionChildBtns();  // already open
  EXPECT_FALSE(g.isBtnsPlaying);

  g.OnClick();
  Advance(0.3);
  g.OnClick();
  g.ShowOptionChildBtns();
  Advance(0.6);
  EXPECT_FALSE(g.isBtnsOn);
  EXPECT_FALSE(g.isBtnsPlaying);
  EXPECT_FALSE(Shown(g.btn_Option_Power));
  g.HideOptionChildBtns();  // already folded
  EXPECT_FALSE(g.isBtnsPlaying);
  EXPECT_FALSE(Shown(g.Black_BG));
}

// On the play screen the gear opens only when the stage waits for a shot and shots are left (the
// friend's balls count); an open menu folds whatever the stage does.
TEST_F(OptionsMenu, PlayScreenOpensOnlyWhenReadyWithShotsLeft) {
  struct Case {
    const char* what;
    int state, balls, kathy;
    bool opens;
  } cases[] = {
      {"ready with shots", GPD::STATE_READY, 5, 0, true},
      {"ready, only the friend's balls", GPD::STATE_READY, 0, 2, true},
      {"ready, no shots left", GPD::STATE_READY, 0, 0, false},
      {"a shot in flight", GPD::STATE_SHOOT, 5, 0, false},
      {"stage cleared", GPD::STATE_SUCCESS, 5, 0, false},
  };
  Btn_Option& g = Gear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GPD::CURRENT_STATE = c.state;
    Shoot().ballCount = c.balls;
    Shoot().Ball_Count_Kathy = c.kathy;
    TakeSounds();
    g.OnClick();
    EXPECT_EQ(Played("wb2_ShowPopup"), 1);  // every tap sounds
    EXPECT_EQ(g.isBtnsOn, c.opens);
    EXPECT_EQ(Shown(g.Black_BG), c.opens);
    Advance(0.9);
    if (!c.opens) continue;
    GPD::CURRENT_STATE = GPD::STATE_SHOOT;
    Shoot().ballCount = Shoot().Ball_Count_Kathy = 0;
    g.OnClick();
    EXPECT_FALSE(g.isBtnsOn);
    EXPECT_FALSE(Shown(g.Black_BG));
    Advance(0.9);
  }
}

// While open, the backdrop takes the touches meant for the board: a tap there fires no shot.
TEST_F(OptionsMenu, BackdropKeepsTapsOffTheBoard) {
  Open();
  const int balls = Shoot().BallsLeft();
  TapOn(ObjectRef(world_->Find("Bubble_Board")));
  Advance(0.5);
  EXPECT_EQ(Shoot().BallsLeft(), balls);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_TRUE(Gear().isBtnsOn);
}

// The effects child switches the effects: "isEffect" is saved at once, the catalogue stops playing
// effects, the mark shows, and the music plays on. A second tap undoes it all.
TEST_F(OptionsMenu, EffectsSwitchSavesAtOnceAndSilencesOnlyEffects) {
  Open();
  Btn_Option& g = Gear();
  AudioPlay_Manager::InGame_BGM_Play();
  TakeSounds();
  TapOn(g.btn_Option_Bgm);
  EXPECT_EQ(Saved("isEffect"), 0);
  EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
  EXPECT_FALSE(AudioPlay_Manager::isEffect);
  EXPECT_TRUE(AudioPlay_Manager::isMusic);
  EXPECT_TRUE(Shown(g.btn_Option_Bgm_Off));
  EXPECT_FALSE(Shown(g.btn_Option_Sound_Off));
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_InGame_BGM"));
  AudioPlay_Manager::InGame_Play_Bubble_Shoot();
  g.OnClick();  // the gear's own sound is an effect too
  EXPECT_TRUE(TakeSounds().empty());

  Advance(0.9);
  Open();
  TapOn(g.btn_Option_Bgm);
  EXPECT_EQ(Saved("isEffect"), 1);
  EXPECT_TRUE(AudioPlay_Manager::isEffect);
  EXPECT_FALSE(Shown(g.btn_Option_Bgm_Off));
  AudioPlay_Manager::InGame_Play_Bubble_Shoot();
  EXPECT_EQ(Played("wb2_Bubble_Shoot"), 1);
}

// The music child during fever stops the in-game music and all four fever tracks and saves "isBGM" at
// once; switched on again, only the in-game music comes back.
TEST_F(OptionsMenu, MusicSwitchStopsFeverTracksAndRestartsOnlyTheInGameMusic) {
  Open();
  Btn_Option& g = Gear();
  const char* tracks[] = {"wb2_InGame_BGM", "wb2_BGM_Fever_1", "wb2_Fever_Effect_Bg_1", "wb2_BGM_Fever_2",
                          "wb2_Fever_Effect_Bg_2"};
  AudioPlay_Manager::InGame_BGM_Play();
  AudioPlay_Manager::InGame_Fever1_BGM_Play();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Play();
  AudioPlay_Manager::InGame_Fever2_BGM_Play();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Play();
  for (const char* t : tracks) ASSERT_TRUE(engine::Audio::IsPlaying(t)) << t;

  TapOn(g.btn_Option_Sound);
  EXPECT_EQ(Saved("isBGM"), 0);
  EXPECT_FALSE(StaticSet::IS_MUSIC_SOUND);
  EXPECT_FALSE(AudioPlay_Manager::isMusic);
  EXPECT_TRUE(AudioPlay_Manager::isEffect);
  EXPECT_TRUE(Shown(g.btn_Option_Sound_Off));
  for (const char* t : tracks) EXPECT_FALSE(engine::Audio::IsPlaying(t)) << t;

  TapOn(g.btn_Option_Sound);
  EXPECT_EQ(Saved("isBGM"), 1);
  EXPECT_TRUE(AudioPlay_Manager::isMusic);
  EXPECT_FALSE(Shown(g.btn_Option_Sound_Off));
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_InGame_BGM"));
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(engine::Audio::IsPlaying(tracks[i])) << tracks[i];
}

// The marks follow the saved switches at a stage start and whenever their child shows again.
TEST_F(OptionsMenu, MarksFollowTheSwitches) {
  Btn_Option& g = Gear();
  AudioPlay_Manager::SetEffectSwitch(false);
  GamePlayScene::StartLevel(900);
  EXPECT_TRUE(Shown(g.btn_Option_Bgm_Off));
  EXPECT_FALSE(Shown(g.btn_Option_Sound_Off));
  Advance(3.5);
  AudioPlay_Manager::SetEffectSwitch(true);
  AudioPlay_Manager::SetMusicSwitch(false);  // changed while the children are hidden
  Open();
  EXPECT_FALSE(Shown(g.btn_Option_Bgm_Off));
  EXPECT_TRUE(Shown(g.btn_Option_Sound_Off));
}

// The direct fold puts everything back at once and keeps what is shown shown; it waits for no tween
// and is ignored while an animation runs.
TEST_F(OptionsMenu, DirectFoldActsAtOnceButNotDuringAnAnimation) {
  Btn_Option& g = Gear();
  g.OnClick();
  Advance(0.3);
  g.HideOptionChildBtns_Direct();
  EXPECT_TRUE(g.isBtnsOn);
  EXPECT_TRUE(Shown(g.Black_BG));
  Advance(0.6);

  g.HideOptionChildBtns_Direct();
  EXPECT_FALSE(g.isBtnsOn);
  EXPECT_FALSE(g.isBtnsPlaying);
  ExpectChildrenAt(false);
  EXPECT_NEAR(BackgroundAngle(), -130, 1e-3);
  EXPECT_FALSE(Shown(g.Black_BG));
  for (ObjectRef* r : {&g.btn_Option_Bgm, &g.btn_Option_Sound, &g.btn_Option_Power, &g.img_Option_On_Background})
    EXPECT_TRUE(Shown(*r)) << r->get()->name();
  Advance(1.0);
  ExpectChildrenAt(false);  // no tween moves them afterwards
}

// The stage-end fold moves like the fold but hides nothing and leaves the gear idle at once; the
// leave-for-the-map fold keeps the gear busy until its background has swung away.
TEST_F(OptionsMenu, StageEndFoldsRunWithoutTheFoldsCallbacks) {
  Btn_Option& g = Gear();
  Open();
  g.Game_Clear();
  EXPECT_FALSE(g.isBtnsOn);
  EXPECT_FALSE(g.isBtnsPlaying);
  EXPECT_TRUE(Shown(g.Black_BG));  // only the taps and the other folds hide it
  Advance(0.9);
  ExpectChildrenAt(false);
  EXPECT_NEAR(BackgroundAngle(), -130, 1e-3);
  for (ObjectRef* r : {&g.btn_Option_Bgm, &g.btn_Option_Sound, &g.btn_Option_Power, &g.img_Option_On_Background})
    EXPECT_TRUE(Shown(*r)) << r->get()->name();

  g.Game_End();
  EXPECT_TRUE(g.isBtnsPlaying);
  g.Game_Clear();  // ignored while busy
  Advance(0.75);
  EXPECT_TRUE(g.isBtnsPlaying);
  Advance(0.1);
  EXPECT_FALSE(g.isBtnsPlaying);
  EXPECT_TRUE(Shown(g.btn_Option_Power));
}

// In play the power child asks to quit the level: every popup closes, the quit popup opens, and
// opening it folds the open menu first.
TEST_F(OptionsMenu, PowerChildOpensTheQuitPopupAndTheMenuFolds) {
  Open();
  Btn_Option& g = Gear();
  popups_->TurnOn(PT::Failed);
  Advance(0.9);  // that popup folded the menu too
  EXPECT_FALSE(g.isBtnsOn);
  Open();
  TakeSounds();
  TapOn(g.btn_Option_Power);
  EXPECT_EQ(Played("wb2_ShowPopup"), 1);
  EXPECT_EQ(popups_->currentPopupType, PT::Quit);
  EXPECT_TRUE(popups_->PopupOf(PT::Quit)->activeSelf());
  EXPECT_FALSE(popups_->PopupOf(PT::Failed)->activeSelf());
  EXPECT_FALSE(g.isBtnsOn);
  EXPECT_TRUE(g.isBtnsPlaying);
  EXPECT_FALSE(Shown(g.Black_BG));
  Advance(0.9);
  EXPECT_FALSE(Shown(g.btn_Option_Power));
}

// The world map's power button: every popup closes and the quit popup opens.
TEST_F(OptionsMenu, PowerButtonOfTheWorldMapOpensTheQuitPopup) {
  popups_->TurnOn(PT::Failed);
  TakeSounds();
  GameObject& button = world_->CreateObject("Btn_Option_Power");
  button.AddComponent<Btn_Option_Power>().OnClick();
  EXPECT_EQ(Played("wb2_ShowPopup"), 1);
  EXPECT_EQ(popups_->currentPopupType, PT::Quit);
  EXPECT_FALSE(popups_->PopupOf(PT::Failed)->activeSelf());
}

// On the play screen the quit button asks to quit the level: the quit popup takes its in-play form.
TEST_F(OptionsMenu, GameOffOpensTheQuitLevelForm) {
  Open();
  Gear().btn_Option_Power.get()->GetComponent<engine::UIControl>()->onClick.Invoke();
  ASSERT_EQ(popups_->currentPopupType, PT::Quit);
  auto* quit = popups_->PopupOf(PT::Quit)->GetComponent<Popup_Quit>();
  EXPECT_EQ(quit->titleText.get()->text(), "Quit Level?");
  EXPECT_EQ(quit->cancelBtnText.get()->text(), "Retry");
  popups_->TurnOff(PT::Quit);
  Advance(0.9);
  quit->SetQuitTextForExit();
  Gear().GameOff();
  EXPECT_EQ(quit->titleText.get()->text(), "Quit Level?");
}

/// The world map's gear as its scene has it: its children with their own "off" marks (named
/// "img_Bgm_off" and "img_Sound_off", not set in the switches), buttons bound to the gear, the switches
/// and the power button, no backdrop; the scene manager shows the world map and the popups are made.
class OptionsOnTheWorldMap : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    GPD::ResetForTests();
    ResetSwitches();
    Core::ResetForTests();
    engine::Prefs::Open(fs::temp_directory_path() / ("options-map-" + std::to_string(::getpid()) + ".json"));
    engine::GameObject& cam = world_.CreateObject("MainCamera2d");
    cam.transform().SetPosition({0, 0, -1000});
    camera_ = &cam.AddComponent<engine::Camera>();
    scenes_ = &world_.CreateObject("SceneManager").AddComponent<Wimbro2::GameStart::SceneManager>();
    scenes_->currentSceneType = Wimbro2::GameStart::SceneManager::SceneType::WorldMap;
    popups_ = &PopupManager::CreateInScene(world_);

    GameObject& gearObj = world_.CreateObject("Btn_Option");
    gearObj.transform().SetPosition({2.5f, 4.0f, -10});
    gear_ = &gearObj.AddComponent<Btn_Option>();
    Round(gearObj).onClick.Add([this] { gear_->OnClick(); });
    Btn_Option& g = *gear_;
    auto child = [&](const char* name, ObjectRef& field, ObjectRef& hide, ObjectRef& show, int step) -> GameObject& {
      GameObject& c = world_.CreateObject(name, &gearObj);
      field = ObjectRef(&c);
      hide = ObjectRef(&world_.CreateObject(std::string("hidePointFor") + name, &gearObj));
      GameObject& s = world_.CreateObject(std::string("showPointFor") + name, &gearObj);
      s.transform().SetLocalPosition({0, -0.8f * step, 0});
      show = ObjectRef(&s);
      return c;
    };
    child("Btn_Option_Notice", g.btn_Option_Notice, g.hidePointForBtn_Option_Notice, g.showPointForBtn_Option_Notice, 1);
    GameObject& sound =
        child("Btn_Option_Sound", g.btn_Option_Sound, g.hidePointForBtn_Option_Sound, g.showPointForBtn_Option_Sound, 2);
    GameObject& bgm = child("Btn_Option_Bgm", g.btn_Option_Bgm, g.hidePointForBtn_Option_Bgm, g.showPointForBtn_Option_Bgm, 3);
    GameObject& power =
        child("Btn_Option_Power", g.btn_Option_Power, g.hidePointForBtn_Option_Power, g.showPointForBtn_Option_Power, 4);
    g.img_Option_On_Background = ObjectRef(&world_.CreateObject("img_Option_On_Background", &gearObj));
    bgmMark_ = &world_.CreateObject("img_Bgm_off", &bgm);
    soundMark_ = &world_.CreateObject("img_Sound_off", &sound);
    effects_ = &bgm.AddComponent<Btn_Option_Bgm>();
    music_ = &sound.AddComponent<Btn_Option_Sound>();
    Round(bgm).onClick.Add([this] { effects_->OnClick(); });
    Round(sound).onClick.Add([this] { music_->OnClick(); });
    auto& quit = power.AddComponent<Btn_Option_Power>();
    Round(power).onClick.Add([&quit] { quit.OnClick(); });
  }
  void TearDown() override {
    engine::Audio::StopAll();
    ResetSwitches();
    GPD::ResetForTests();
    Core::ResetForTests();
    const auto file = engine::Prefs::file();
    engine::Prefs::Close();
    std::filesystem::remove(file);
    engine::Log::SetStderr(true);
  }
  static engine::UIControl& Round(GameObject& o) {
    auto& control = o.AddComponent<engine::UIControl>();
    control.SetCircle(0.3f);
    return control;
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world_.Step(1.0 / 60);
  }
  /// A press and a release on an object through the camera, a frame each.
  void TapOn(const GameObject& o) {
    Vec3 s = camera_->WorldToScreenPoint(o.transform().position());
    engine::Input::InjectPress({s.x, s.y});
    world_.Step(1.0 / 60);
    engine::Input::InjectRelease({s.x, s.y});
    world_.Step(1.0 / 60);
  }
  void Open() {
    TapOn(gear_->gameObject());
    Advance(0.9);
    ASSERT_TRUE(gear_->isBtnsOn);
    ASSERT_FALSE(gear_->isBtnsPlaying);
  }

  engine::World world_;
  engine::Camera* camera_ = nullptr;
  Wimbro2::GameStart::SceneManager* scenes_ = nullptr;
  PopupManager* popups_ = nullptr;
  Btn_Option* gear_ = nullptr;
  Btn_Option_Bgm* effects_ = nullptr;
  Btn_Option_Sound* music_ = nullptr;
  GameObject* bgmMark_ = nullptr;
  GameObject* soundMark_ = nullptr;
};

// The set-up finds each switch's mark among the child's own children and shows it exactly while its
// switch is off; the fanned children stay hidden until the menu opens.
TEST_F(OptionsOnTheWorldMap, SetUpFindsTheMarksAmongTheChildren) {
  for (bool effectsOn : {false, true}) {
    SCOPED_TRACE(effectsOn);
    AudioPlay_Manager::SetEffectSwitch(effectsOn);
    AudioPlay_Manager::SetMusicSwitch(!effectsOn);
    gear_->Force_Start();
    EXPECT_EQ(effects_->btn_Option_Bgm_Off.get(), bgmMark_);
    EXPECT_EQ(music_->btn_Option_Sound_Off.get(), soundMark_);
    EXPECT_EQ(bgmMark_->activeSelf(), !effectsOn);
    EXPECT_EQ(soundMark_->activeSelf(), effectsOn);
    EXPECT_FALSE(gear_->btn_Option_Bgm.get()->activeSelf());
    EXPECT_FALSE(gear_->btn_Option_Power.get()->activeSelf());
  }
}

// The map's gear goes through the four states on taps, whatever the stage state says, with no
// backdrop: folded, opening (taps dropped), open, folding (taps dropped), folded.
TEST_F(OptionsOnTheWorldMap, TapsWalkTheFourStatesInAnyStageState) {
  gear_->Force_Start();
  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  struct Step {
    double wait;
    bool tap;
    bool on, playing;
  } steps[] = {
      {0, false, false, false},  // folded
      {0, true, true, true},     // a tap opens
      {0.3, true, true, true},   // a tap while opening is dropped
      {0.6, false, true, false}, // open
      {0, true, false, true},    // a tap folds
      {0.3, true, false, true},  // a tap while folding is dropped
      {0.6, false, false, false} // folded
  };
  for (const Step& s : steps) {
    Advance(s.wait);
    if (s.tap) TapOn(gear_->gameObject());
    EXPECT_EQ(gear_->isBtnsOn, s.on);
    EXPECT_EQ(gear_->isBtnsPlaying, s.playing);
  }
  EXPECT_FALSE(gear_->btn_Option_Power.get()->activeSelf());
}

// On the map the music switch shows its mark and stops the lobby music; switched on, the lobby music
// plays again and the mark hides. The effects switch shows its own mark.
TEST_F(OptionsOnTheWorldMap, SwitchesDriveTheLobbyMusicAndTheMarks) {
  gear_->Force_Start();
  Open();
  AudioPlay_Manager::Lobby_BGM_Play();
  ASSERT_TRUE(engine::Audio::IsPlaying("wb2_LobbyBGM"));
  TapOn(*gear_->btn_Option_Sound.get());
  EXPECT_FALSE(StaticSet::IS_MUSIC_SOUND);
  EXPECT_EQ(engine::Prefs::GetInt("isBGM", -1), 0);
  EXPECT_TRUE(soundMark_->activeSelf());
  EXPECT_FALSE(engine::Audio::IsPlaying("wb2_LobbyBGM"));
  TapOn(*gear_->btn_Option_Sound.get());
  EXPECT_TRUE(StaticSet::IS_MUSIC_SOUND);
  EXPECT_FALSE(soundMark_->activeSelf());
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_LobbyBGM"));

  TapOn(*gear_->btn_Option_Bgm.get());
  EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
  EXPECT_TRUE(bgmMark_->activeSelf());
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_LobbyBGM"));
}

// The power button closes every popup and asks whether to go to the title; the open menu folds first.
TEST_F(OptionsOnTheWorldMap, PowerAsksToGoToTheTitle) {
  gear_->Force_Start();
  popups_->TurnOn(PT::DailyBonus);
  Open();
  TapOn(*gear_->btn_Option_Power.get());
  ASSERT_EQ(popups_->currentPopupType, PT::Quit);
  EXPECT_FALSE(popups_->PopupOf(PT::DailyBonus)->activeSelf());
  auto* quit = popups_->PopupOf(PT::Quit)->GetComponent<Popup_Quit>();
  EXPECT_EQ(quit->titleText.get()->text(), "Go To Title");
  EXPECT_EQ(quit->btnText.get()->text(), "Title");
  EXPECT_EQ(quit->cancelBtnText.get()->text(), "Cancel");
  EXPECT_FALSE(gear_->isBtnsOn);
  EXPECT_TRUE(gear_->isBtnsPlaying);
}

// The scene shown decides, not the gear's own scene: with play shown this gear obeys the play rules
// (no opening while a shot flies) and its music switch stops the in-game music, not the lobby's.
TEST_F(OptionsOnTheWorldMap, TheSceneShownDecides) {
  scenes_->currentSceneType = Wimbro2::GameStart::SceneManager::SceneType::GamePlay;
  gear_->Force_Start();
  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  gear_->OnClick();
  EXPECT_FALSE(gear_->isBtnsOn);
  AudioPlay_Manager::Lobby_BGM_Play();
  AudioPlay_Manager::Lobby_BGM_Stop();
  AudioPlay_Manager::InGame_BGM_Play();
  music_->OnClick();
  EXPECT_FALSE(engine::Audio::IsPlaying("wb2_InGame_BGM"));
  EXPECT_TRUE(soundMark_->activeSelf());
  music_->OnClick();
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_InGame_BGM"));
  EXPECT_FALSE(engine::Audio::IsPlaying("wb2_LobbyBGM"));
}

/// A gear outside the play screen, built by hand with its children and points and no backdrop.
class OptionsOffThePlayScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    GPD::ResetForTests();
    ResetSwitches();
    engine::Prefs::Open(fs::temp_directory_path() / ("options-" + std::to_string(::getpid()) + ".json"));
    GameObject& gearObj = world_.CreateObject("Btn_Option");
    gear_ = &gearObj.AddComponent<Btn_Option>();
    auto child = [&](const char* name, ObjectRef& field, ObjectRef& hide, ObjectRef& show, float y) -> GameObject& {
      GameObject& c = world_.CreateObject(name, &gearObj);
      field = ObjectRef(&c);
      hide = ObjectRef(&world_.CreateObject(std::string("hide_") + name, &gearObj));
      GameObject& s = world_.CreateObject(std::string("show_") + name, &gearObj);
      s.transform().SetLocalPosition({0, y, 0});
      show = ObjectRef(&s);
      return c;
    };
    Btn_Option& g = *gear_;
    child("Notice", g.btn_Option_Notice, g.hidePointForBtn_Option_Notice, g.showPointForBtn_Option_Notice, -1);
    GameObject& sound = child("Sound", g.btn_Option_Sound, g.hidePointForBtn_Option_Sound, g.showPointForBtn_Option_Sound, -2);
    child("Bgm", g.btn_Option_Bgm, g.hidePointForBtn_Option_Bgm, g.showPointForBtn_Option_Bgm, -3);
    child("Power", g.btn_Option_Power, g.hidePointForBtn_Option_Power, g.showPointForBtn_Option_Power, -4);
    g.img_Option_On_Background = ObjectRef(&world_.CreateObject("Background", &gearObj));
    GameObject& mark = world_.CreateObject("img_Sound_off", &sound);
    music_ = &sound.AddComponent<Btn_Option_Sound>();
    music_->btn_Option_Sound_Off = ObjectRef(&mark);
    g.Force_Start();
  }
  void TearDown() override {
    engine::Audio::StopAll();
    ResetSwitches();
    GPD::ResetForTests();
    const auto file = engine::Prefs::file();
    engine::Prefs::Close();
    std::filesystem::remove(file);
    engine::Log::SetStderr(true);
  }
  engine::World world_;
  Btn_Option* gear_ = nullptr;
  Btn_Option_Sound* music_ = nullptr;
};

// Away from the play screen the gear opens in any stage state and without a backdrop, and the music
// switch changes only the switch: no in-game track is touched and the mark stays.
TEST_F(OptionsOffThePlayScreen, OpensDirectlyAndTheMusicSwitchChangesOnlyTheSwitch) {
  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  gear_->OnClick();
  EXPECT_TRUE(gear_->isBtnsOn);
  for (int i = 0; i < 60; ++i) world_.Step(1.0 / 60);
  EXPECT_FALSE(gear_->isBtnsPlaying);
  EXPECT_TRUE(gear_->btn_Option_Power.get()->activeSelf());
  EXPECT_NEAR(gear_->btn_Option_Power.get()->transform().localPosition().y, -4, 1e-4);

  AudioPlay_Manager::InGame_BGM_Play();
  const bool markBefore = music_->btn_Option_Sound_Off.get()->activeSelf();
  music_->OnClick();
  EXPECT_FALSE(StaticSet::IS_MUSIC_SOUND);
  EXPECT_EQ(engine::Prefs::GetInt("isBGM", -1), 0);
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_InGame_BGM"));
  EXPECT_EQ(music_->btn_Option_Sound_Off.get()->activeSelf(), markBefore);
}

}  // namespace
