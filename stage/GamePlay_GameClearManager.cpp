/*
 * Sets up a stage's goal, decides when the stage has ended and runs the ending. Force_Start reads
 * the goal string into counts and texts. The ending takes two steps: Before_ClearCheck settles the
 * outcome and latches isBeforeClearCheck, then Check_GameClear holds back while goal items float
 * or bubbles pop, judges goal and score again and runs the clear, zero-star or fail sequence.
 * isClearCheck blocks a second sequence and isOpenPopup a second delayed end popup. Force_Start
 * clears these three latches for the next stage.
 */
#include "stage/GamePlay_GameClearManager.h"

#include "engine/MessageBroker.h"
#include "stage/GameMessages.h"
#include "obstacles/QueenAnimation_Manager.h"

#include "board/BoardLog.h"
#include "board/GamePlayDatas.h"
#include "board/GameUtils.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "data/NumberText.h"
#include "engine/Pool.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/Bubble.h"
#include "data/Preference_Manager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/Btn_Option.h"
#include "shell/SceneShown.h"
#include "shell/popups/PopupFailed.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_fail_LowPoint.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "data/StaticSet.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/InGame_PopupItem.h"

using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {
/// A goal-string number; a bad one reads as 0, logged.
int Number(const std::string& text) {
  if (auto n = Tarvello::LocalData::NumberText::TryInt(text)) return *n;
  engine::Log::Warning("Goal string: '" + text + "' is not a number, read as 0");
  return 0;
}

// The consecutive-failure values around a count, under the stuck log switch.
void LogStuck(int step) {
  if (!StaticSet::IS_LOG_STUCK) return;
  const std::string n = std::to_string(step);
  engine::Log::Info("stuck", n + " / GameOff_Coroutine / GameStartDatas.continuingFailedCount / " +
                                 std::to_string(GameStartDatas::continuingFailedCount));
  engine::Log::Info("stuck", n + " / GamePlayDatas.beforePlayLevel / " + std::to_string(GPD::beforePlayLevel) +
                                 " / GamePlayDatas.currentPlayLevel / " + std::to_string(GPD::currentPlayLevel));
}

// A record without a game and a game without a goal string both give an empty string, which the
// callers treat as no goal.
std::string PotCount() {
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  return game ? game->pot_count.value_or("") : "";
}
}  // namespace

// Spawns the honey wave once and keeps it inactive; Open_SuccessPopup switches it on and
// Force_Start off again. Without the template the reference stays empty and its users skip it.
void GamePlay_GameClearManager::Start() {
  engine::Pool& events = engine::Pools::Get("PoolManagerForEvent");
  if (events.HasTemplate("Eff_Honeywave")) {
    engine::GameObject* parent = HoneywaveEffectPosition.get();
    if (engine::GameObject* e = events.Spawn("Eff_Honeywave", parent ? &parent->transform() : nullptr)) {
      e->transform().SetLocalPosition({0, 0, 0});
      e->SetActive(false);
      Eff_Honeywave = engine::ObjectRef(e);
    }
  }
  engine::MessageBroker& broker = engine::MessageBroker::Default();
  // Both handlers capture this, so the subscriptions must not outlive the component.
  forceClearSubscription = broker.Receive<GameMessages::GameForceClear>([this](const GameMessages::GameForceClear&) { ForceClear(); });
  forceEndSubscription = broker.Receive<GameMessages::GameForceEnd>([this](const GameMessages::GameForceEnd&) { ForceEnd(); });
}

// Resets the flags and latches of the previous stage, then reads the new goal. SetGameMode has to
// come last: it needs GameMode, and it writes the totals that are zeroed just before it.
void GamePlay_GameClearManager::Force_Start() {
  if (engine::GameObject* e = Eff_Honeywave.get()) e->SetActive(false);
  Pot_1_normal = Pot_2_normal = Pot_3_normal = Pot_4_normal = Pot_5_normal = true;
  isBeforeClearCheck = isClearCheck = false;
  FindIfEmpty(gamePlay_Main, "GamePlay");
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  FindIfEmpty(popupManager, "PopupManager");
  if (!darariAnimation_Manager.get()) darariAnimation_Manager = engine::ObjectRef(FindSceneObject("Darari_Set"));
  FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  isOpenPopup = false;
  BoardLog::InGame("Collect_Count = " + std::to_string(Collect_Count));
  BoardLog::InGame("BeforeCollect_Count = " + std::to_string(BeforeCollect_Count));
  BoardLog::InGame("FloatingCollect_Count = " + std::to_string(FloatingCollect_Count));
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  GamePlayDatas::GameMode = game ? game->controller : 0;
  if (!IsGameMode(GamePlayDatas::GameMode))
    engine::Log::Warning("Stage " + std::to_string(GPD::currentPlayLevel) + ": controller " +
                         std::to_string(GamePlayDatas::GameMode) + " is no game mode; the stage has no goal");
  // Boss and honey chip stages keep their numbers here; SetBossGameMode and SetHoneyChipGameMode
  // fill them from Collect_Count.
  if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Boss &&
      GamePlayDatas::GameMode != GamePlayDatas::GameMode_HoneyChip) {
    ClearCondition_total = 0;
    ShowTotal();
    ClearCondition_current = 0;
    ShowCurrent();
  }
  SetGameMode();
}

void GamePlay_GameClearManager::ShowTopBlockers(bool on) {
  for (engine::ObjectRef* b : {&TopBlocker, &TopBlocker_1, &TopBlocker_2, &TopBlocker_3, &TopBlocker_4, &TopBlocker_5})
    if (engine::GameObject* o = b->get()) o->SetActive(on);
}

// Reads the goal count from each entry's second comma field, then cuts the entry down to its
// second character, the pot digit. An entry "a3,12" sets the counts to 12 and stays in
// Collect_Hole as "3". The fields must be read before the cut, which throws the count away. When
// several entries carry a count, the last one holds.
void GamePlay_GameClearManager::ReadHoles(const std::string& pot_count) {
  Collect_Hole = GameUtils::Convert_Str_ClearCondition(pot_count);
  for (std::string& entry : Collect_Hole) {
    std::vector<std::string> fields = GameUtils::Convert_Str_Comma(entry);
    if (fields.size() >= 2) {
      int n = Number(fields[1]);
      Collect_Count = BeforeCollect_Count = ClearCondition_total = n;
      ShowTotal();
    }
    if (entry.size() < 2 && !pot_count.empty()) engine::Log::Warning("Goal string: entry '" + entry + "' has no second character");
    // An entry of fewer than two characters becomes empty rather than being dropped, so the list
    // keeps its length.
    entry = entry.size() >= 2 ? entry.substr(1, 1) : std::string();
  }
}

void GamePlay_GameClearManager::SetGameMode() {
  const int mode = GamePlayDatas::GameMode;
  const std::string pot = PotCount();
  if (mode != GamePlayDatas::GameMode_Endless && mode != GamePlayDatas::GameMode_HoneyChip) {
    // The first blocker stands for all six: if it is already active, the others are not touched.
    engine::GameObject* first = TopBlocker.get();
    if (first && !first->activeSelf()) ShowTopBlockers(true);
  }
  if (mode == GamePlayDatas::GameMode_Collect) {
    BoardLog::InGame("GamePlayDatas.JSONGameRootData.game.pot_count = " + pot);
    // The second field is the goal when there are two or more, otherwise the first: "0,12" and
    // "12" both give 12.
    std::vector<std::string> fields = GameUtils::Convert_Str_Comma(pot);
    // A record without a goal string has the goal 0.
    int n = pot.empty() ? 0 : fields.size() >= 2 ? Number(fields[1]) : fields.empty() ? 0 : Number(fields[0]);
    Collect_Count = BeforeCollect_Count = ClearCondition_total = n;
    ShowTotal();
  } else if (mode == GamePlayDatas::GameMode_Plug) {
    BoardLog::InGame("GamePlayDatas.JSONGameRootData.game.pot_count.Substring(1) = " + pot);
    ReadHoles(pot);
  } else if (mode == GamePlayDatas::GameMode_Endless) {
    ShowTopBlockers(false);
    // ReadHoles must run before the loop below, which expects single digits. An entry "3" clears
    // Pot_3_normal and so makes pot 3 a target.
    ReadHoles(pot);
    bool* flags[] = {&Pot_1_normal, &Pot_2_normal, &Pot_3_normal, &Pot_4_normal, &Pot_5_normal};
    for (const std::string& entry : Collect_Hole) {
      int pot = Tarvello::LocalData::NumberText::TryInt(entry).value_or(0);
      // Text that is no number reads as 0, and the range test keeps it and any digit above 5 from
      // indexing outside the five flags.
      if (pot >= 1 && pot <= 5) *flags[pot - 1] = false;
    }
  }
  // The goal pictures are shown and hidden here once the HUD holds them.
  SetPotColor();
}

// Paints the five pots from the flags: a target pot gets the purple sprite and its arrow, a normal
// pot loses the arrow. A missing pot or arrow is skipped on its own.
void GamePlay_GameClearManager::SetPotColor() {
  const bool normal[] = {Pot_1_normal, Pot_2_normal, Pot_3_normal, Pot_4_normal, Pot_5_normal};
  engine::ObjectRef* pots[] = {&Pot_1, &Pot_2, &Pot_3, &Pot_4, &Pot_5};
  engine::ObjectRef* arrows[] = {&Pot_Arrow_1, &Pot_Arrow_2, &Pot_Arrow_3, &Pot_Arrow_4, &Pot_Arrow_5};
  for (int i = 0; i < 5; ++i) {
    if (engine::GameObject* pot = pots[i]->get())
      if (auto* sprite = pot->GetComponent<engine::SpriteRenderer>())
        sprite->SetSprite(normal[i] ? "wb2m_ingame_pot" : "wb2m_ingame_pot_purple");
    if (engine::GameObject* arrow = arrows[i]->get()) arrow->SetActive(!normal[i]);
  }
  BoardLog::InGame("Game Mode is !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!= " + std::to_string(GPD::GameMode));
}

// Collect_Count must already hold the stage's goal, since the total is copied from it. The goal
// string gives the attack kind first and its count second: "2,5" sets BossAttack_Mode to 2 and
// BossAttack_Count to 5.
void GamePlay_GameClearManager::SetBossGameMode() {
  ClearCondition_current = 0;
  ShowCurrent();
  ClearCondition_total = Collect_Count;
  ShowTotal();
  Collect_Hole = GameUtils::Convert_Str_Comma(PotCount());
  if (Collect_Hole.size() < 2 && !PotCount().empty())
    engine::Log::Warning("Goal string: boss stage '" + PotCount() + "' lacks the attack kind or count, read as 0");
  // With no goal string both attack values are 0 and no warning is logged.
  const bool none = PotCount().empty();
  BossAttack_Mode = !none && Collect_Hole.size() >= 1 ? Number(Collect_Hole[0]) : 0;
  BossAttack_Count = !none && Collect_Hole.size() >= 2 ? Number(Collect_Hole[1]) : 0;
}

// As in the boss mode, Collect_Count must be set before this call, because it becomes the total.
void GamePlay_GameClearManager::SetHoneyChipGameMode() {
  ShowTopBlockers(false);
  ClearCondition_current = 0;
  ShowCurrent();
  ClearCondition_total = Collect_Count;
  ShowTotal();
}

void GamePlay_GameClearManager::ShowTotal() {
  if (ClearCondition_total_txt_Port) ClearCondition_total_txt_Port->SetText("/" + std::to_string(ClearCondition_total));
}

void GamePlay_GameClearManager::ShowCurrent() {
  if (ClearCondition_current_txt_Port) ClearCondition_current_txt_Port->SetText(std::to_string(ClearCondition_current));
}

// Collect_Count counts down while the text counts up: with a total of 10 and 7 still to come, the
// text shows 3.
void GamePlay_GameClearManager::SetClearCount() {
  ClearCondition_current = ClearCondition_total - Collect_Count;
  ShowCurrent();
}

// The burst appears in the two portrait orientations alone, one unit off the goal picture in z.
// The sound plays in any orientation, even when no effect was spawned.
void GamePlay_GameClearManager::TargetUI_Effect() {
  const engine::ScreenOrientation o = engine::Screen::orientation();
  const bool portrait = o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
  engine::GameObject* goal = Goal_Img_Port.get();
  if (portrait && goal) {
    engine::Pool& pool = engine::Pools::Get("PoolManager");
    engine::Vec3 p = goal->transform().position();
    engine::GameObject* effect = pool.HasTemplate("Eff_Collect_B") ? pool.Spawn("Eff_Collect_B", {p.x, p.y, p.z - 1}) : nullptr;
    if (effect) StartRoutine("Effect_Despawn", Effect_Despawn(engine::ObjectRef(effect)));
  }
  AudioPlay_Manager::InGame_Play_Target_Get();
}

engine::Routine GamePlay_GameClearManager::Effect_Despawn(engine::ObjectRef effect) {
  co_await engine::Seconds(2.0);
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  // After two seconds the object may be gone or already back in the pool, so both are tested
  // before it is returned.
  if (engine::GameObject* o = effect.get(); o && pool.IsSpawned(*o)) pool.Despawn(*o);
}


// ---- The end decision and the end sequences ----

void GamePlay_GameClearManager::Step(const std::string& name) {
  if (stepsForTests) stepsForTests->push_back(name);
}

float GamePlay_GameClearManager::ScoreA() {
  // The first-star threshold of the score manager.
  GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  return score ? score->score_A : 0.0f;
}

// Meeting the threshold exactly is enough. With no score manager both sides are 0, which counts as
// reached.
bool GamePlay_GameClearManager::ScoreReached() {
  GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  const float current = score ? static_cast<float>(score->Current_Score) : 0.0f;
  return ScoreA() <= current;
}

// Without a shoot manager this gives 0, which the end checks read as out of shots.
int GamePlay_GameClearManager::ShotsLeft() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  return shoot ? shoot->BallsLeft() : 0;
}

// Records the outcome and sets the latch, but starts no sequence; that is left to Check_GameClear,
// which may still reach another result.
void GamePlay_GameClearManager::Decide(bool success, const std::string& logLine) {
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOffAll();
  BoardLog::InGame(logLine);
  isBeforeClearCheck = true;
  GPD::CURRENT_STATE = success ? GPD::STATE_SUCCESS : GPD::STATE_FAILED;
}

// Settles the outcome at most once per stage. BeforeCollect_Count can reach 0 while goal items are
// still on their way, so it serves here instead of Collect_Count. With 2 left and shots remaining
// nothing is decided; with 2 left and no shots the stage fails; with 0 left the score decides.
void GamePlay_GameClearManager::Before_ClearCheck() {
  if (isBeforeClearCheck) return;
  const int mode = GPD::GameMode;
  const bool shots = ShotsLeft() > 0;
  // An endless stage goes on while goals are still to arrive and shots remain.
  if (mode == GPD::GameMode_Endless && Collect_Count >= 1 && shots) return;
  if (mode == GPD::GameMode_Collect || mode == GPD::GameMode_Plug || mode == GPD::GameMode_Endless ||
      mode == GPD::GameMode_HoneyChip) {
    // Bubbles still popping may lower the endless count further, so the outcome waits for them.
    if (mode == GPD::GameMode_Endless && BeforeCollect_Count >= 1 && GPD::DestroyBubble_Count > 0) return;
    if (BeforeCollect_Count > 0) {
      if (!shots) Decide(false, "Failed !!");
    } else {
      // Goal items may still be flying: the end decision judges the score again after they arrive.
      if (ScoreReached()) Decide(true, "Success !!");
      else Decide(false, "Failed !!");
    }
  } else if (mode == GPD::GameMode_Boss) {
    if (BeforeCollect_Count > 0) {
      // Each call starts its own check; the first to decide wins by the latch.
      if (!shots) StartRoutine("BossModeGameOverCheck_Delay", BossModeGameOverCheck_Delay());
    } else if (ScoreReached()) {
      Decide(true, "Success !! = " + std::to_string(BeforeCollect_Count));
    } else {
      Decide(false, "Failed !!");
    }
  }
}

// Gives the last boss hits 2.5 seconds to land, then reads the counts afresh. If shots are
// available again and goals remain, it decides nothing.
engine::Routine GamePlay_GameClearManager::BossModeGameOverCheck_Delay() {
  co_await engine::Seconds(2.5);
  // Another check or a forced clear may have decided during the wait.
  if (isBeforeClearCheck) co_return;
  if (BeforeCollect_Count <= 0) {
    if (ScoreReached()) Decide(true, "Success !! = " + std::to_string(BeforeCollect_Count));
    else Decide(false, "Failed !!");
  } else if (ShotsLeft() <= 0) {
    Decide(false, "Failed !!");
  }
  // The caller has long returned by now, so this routine has to start the end sequence itself.
  Check_GameClear();
}

// Returns without effect until an outcome is recorded and nothing floats or pops, so it has to be
// called again after each such event. Goal and score then pick the sequence, not the recorded
// state: a stage marked failed for a low score still clears if the score has reached the threshold
// by the time the last goal lands.
void GamePlay_GameClearManager::Check_GameClear() {
  const bool decided =
      GPD::CURRENT_STATE == GPD::STATE_SUCCESS || GPD::CURRENT_STATE == GPD::STATE_FAILED || isBeforeClearCheck;
  if (!decided || isClearCheck || FloatingCollect_Count > 0 || GPD::DestroyBubble_Count > 0) return;
  BoardLog::InGame("Check_GameClear() = " + std::to_string(Collect_Count));
  BoardLog::InGame("BeforeCollect_Count() = " + std::to_string(BeforeCollect_Count));
  const int achieved = ClearCondition_total - Collect_Count;
  ClearCondition_current = achieved;
  // Collect_Count can drop below 0, for example when goals land after ForceClear. A total of 5
  // with -1 left gives 6, and the text is then not updated.
  if (achieved <= ClearCondition_total) ShowCurrent();
  if (GamePlay_Main* main = FindIfEmpty(gamePlay_Main, "GamePlay"))
    if (Btn_Option* option = main->Option_Port.get(); option && option->isBtnsOn) option->HideOptionChildBtns_Direct();
  // Endless stages bring the early count back in line with the goals that have really arrived.
  if (GPD::GameMode == GPD::GameMode_Endless) BeforeCollect_Count = Collect_Count;
  if (Collect_Count <= 0) {
    if (ScoreReached()) ClearSequence();
    else ZeroStarSequence();
  } else if (ShotsLeft() <= 0) {
    FailSequence();
  }
  if (isClearCheck) AfterGameEnd(false);
}

// A reset writes 0, otherwise delta is added to the stored count: 2 becomes 3 after a failure. On
// any other level neither the count nor the step is recorded.
void GamePlay_GameClearManager::TouchFailCount(bool reset, int delta) {
  const auto& data = Tarvello::LocalData::UserDataManager::Instance()->Data();
  // Only the highest cleared level counts, not the newest open one (GID + 1).
  if (GPD::currentPlayLevel != data.GID.Value()) return;
  const int count = reset ? 0 : Preference_Manager::GetFailCount() + delta;
  Preference_Manager::SetFailCount(count);
  Step("FailCount:" + std::to_string(count));
}

// Changes z alone and keeps x and y. The fail sequences use -300, and 0 brings the figure back.
// The step is recorded even when no figure is found.
void GamePlay_GameClearManager::MoveDarariZ(float z) {
  engine::GameObject* darari = darariAnimation_Manager.get();
  if (!darari) darari = FindSceneObject("Darari_Set");
  if (darari) {
    engine::Vec3 p = darari->transform().localPosition();
    darari->transform().SetLocalPosition({p.x, p.y, z});
  }
  Step("DarariZ:" + std::to_string(static_cast<int>(z)));
}

// The text is matched against the names of the animation types, so it must be spelled as
// Darari::Name gives it; an unknown one changes no animation but is still recorded as a step.
void GamePlay_GameClearManager::DarariAnimation(const char* kind) {
  using Kind = Darari::Darari_AnimType;
  if (engine::GameObject* o = FindSceneObject("Darari_Set"))
    if (auto* darari = o->GetComponent<DarariAnimation_Manager>())
      for (Kind k : {Kind::Default, Kind::Success, Kind::Fail, Kind::Finale})
        if (Darari::Name(k) == kind) darari->SetAnimation(k);
  Step(std::string("Darari:") + kind);
}

// Books one landed goal item. Both counts must fall before the checks, because Check_GameClear
// returns while FloatingCollect_Count is above 0: the last item takes it from 1 to 0 and can so
// end the stage. With unlessPopping set, the checks are left out while bubbles still pop.
void GamePlay_GameClearManager::GoalArrived(bool unlessPopping) {
  FloatingCollect_Count -= 1;
  Collect_Count -= 1;
  SetClearCount();
  TargetUI_Effect();
  if (unlessPopping && GPD::DestroyBubble_Count > 0) return;
  Before_ClearCheck();
  Check_GameClear();
}

void GamePlay_GameClearManager::QueenAnimation(Queen::Queen_AnimType type, const std::string& step) {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (QueenAnimation_Manager* queen = shoot ? shoot->queenAnimation_Manager.get() : nullptr) queen->SetAnimation(type);
  Step(step);
}

// The goal is met and the score reached. Music stops first, the latch is set, and the board is
// emptied before the bonus shots start. No popup is opened here; Open_SuccessPopup does that
// later.
void GamePlay_GameClearManager::ClearSequence() {
  AudioPlay_Manager::InGame_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
  Step("MusicStop");
  BoardLog::InGame("Success !!");
  isClearCheck = true;
  if (Btn_Option* option = btn_Option_Port.get(); option && option->isBtnsOn) option->Game_Clear();
  DarariAnimation("Finale");
  if (GPD::GameMode == GPD::GameMode_Boss) QueenAnimation(Queen::Queen_AnimType::Success, "Queen:Success");
  if (GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter"))
    setter->Clear_RemainBubble();
  Step("Clear_RemainBubble");
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  Step("STATE_SUCCESS");
  // The bonus shots: the success gate opens the popup once they and the dropped bubbles are gone. They
  // start once the state is STATE_SUCCESS, the only state the gate opens in, so a clear with no ball
  // left and nothing dropping still reaches its popup.
  Step("LastFirecracker:" + std::to_string(ShotsLeft()));
  if (GamePlay_EffectManager* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager"))
    effects->LastFirecracker(ShotsLeft());
  TouchFailCount(true, 0);
  // The reset follows the bonus shots, since it empties the shooter's two bubble references.
  ReSetInGame();
}

// The goal is met but the score is below the first star. The low-score popup opens at once,
// without the delay or the isOpenPopup latch of the other end popups.
void GamePlay_GameClearManager::ZeroStarSequence() {
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOffAll();
  BoardLog::InGame("StarGet _ 0 !!");
  TouchFailCount(false, 1);
  PopupManager* pm = FindIfEmpty(popupManager, "PopupManager");
  if (pm) pm->TurnOn(PT::FailedLowPoint);
  AudioPlay_Manager::InGame_Play_GameFailPopupClose();
  // The popup counts the failure as it is filled.
  if (Popup_fail_LowPoint* low = pm ? ComponentOf<Popup_fail_LowPoint>(pm->failedLowPointPopup) : nullptr)
    low->Force_Start();
  Step("Popup:FailedLowPoint");
  After_ZeroStar();
}

// Sets isClearCheck, so that Check_GameClear does not run this ending again, and moves the figure
// to z -300.
void GamePlay_GameClearManager::After_ZeroStar() {
  isClearCheck = true;
  DarariAnimation("Fail");
  GPD::CURRENT_STATE = GPD::STATE_FAILED;
  Step("STATE_FAILED");
  MoveDarariZ(-300);
}

// Goals remain and no shots are left. The stage counts as failed before the extra bubbles are
// offered; the failure popup follows from After_5Plus_Close.
void GamePlay_GameClearManager::FailSequence() {
  BoardLog::InGame("Failed !!");
  isClearCheck = true;
  DarariAnimation("Fail");
  if (GPD::GameMode == GPD::GameMode_Boss) QueenAnimation(Queen::Queen_AnimType::Fail, "Queen:Fail");
  GPD::CURRENT_STATE = GPD::STATE_FAILED;
  Step("STATE_FAILED");
  TouchFailCount(false, 1);
  if (GamePlay_ItemManager* items = FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager"))
    items->Buy_Item_Plus5Bubbles();
  Step("Plus_bubble5");
  MoveDarariZ(-300);
}

void GamePlay_GameClearManager::After_5Plus_Close() {
  GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  BoardLog::InGame("gamePlay_ScoreManager.Current_Score / " + std::to_string(score ? score->Current_Score : 0) +
                   " / gamePlay_ScoreManager.score_A / " + std::to_string(ScoreA()));
  // One declined offer is one failure: a second call for the same stage (which opens no second popup)
  // counts nothing more.
  if (!isOpenPopup) {
    LogStuck(1);
    GameStartDatas::StepContinuingFailedCount();
    LogStuck(2);
  }
  MoveDarariZ(0);
  Open_FailPopup();
}

// The flag is set before the half-second wait, so a second call during the wait opens nothing.
// Open_SuccessPopup shares it, so whichever comes first in a stage shuts out the other.
void GamePlay_GameClearManager::Open_FailPopup() {
  if (isOpenPopup) return;
  isOpenPopup = true;
  DarariAnimation("Fail");
  StartRoutine("Open_FailPopupDelay", Open_FailPopupDelay());
}

engine::Routine GamePlay_GameClearManager::Open_FailPopupDelay() {
  co_await engine::Seconds(0.5);
  // The game is ended before the popup appears, and the other popups are closed so that the
  // failure popup stands alone. It is switched on first and filled by its Force_Start after that.
  if (GamePlay_Main* main = FindIfEmpty(gamePlay_Main, "GamePlay")) main->Force_End();
  if (PopupManager* pm = FindIfEmpty(popupManager, "PopupManager")) {
    pm->TurnOffAll();
    pm->TurnOn(PT::Failed);
    if (PopupFailed* failed = ComponentOf<PopupFailed>(pm->failedPopup)) failed->Force_Start();
  }
  Step("Popup:Failed");
}

// Plays the closing animation, honey wave and sound at once and leaves three seconds for them
// before the popup.
void GamePlay_GameClearManager::Open_SuccessPopup() {
  if (isOpenPopup) return;
  isOpenPopup = true;
  BoardLog::InGame("OPEN !!!!!!!!!!!!!!!!!!!!!!!!");
  DarariAnimation("Success");
  if (engine::GameObject* e = Eff_Honeywave.get()) e->SetActive(true);
  AudioPlay_Manager::InGame_Clear_Stop();
  AudioPlay_Manager::InGame_Play_Clear_Finale();
  StartRoutine("Open_SuccessPopupDelay", Open_SuccessPopupDelay());
}

engine::Routine GamePlay_GameClearManager::Open_SuccessPopupDelay() {
  co_await engine::Seconds(3.0);
  if (GamePlay_Main* main = FindIfEmpty(gamePlay_Main, "GamePlay")) main->Force_End();
  // Each tenth level asks for a rating until one is recorded: level 20 opens RateMe if the player
  // has not rated, level 21 opens Completed.
  const bool rateMe = GPD::currentPlayLevel % 10 == 0 && !Tarvello::LocalData::UserDataManager::Instance()->IsRateMe();
  if (PopupManager* pm = FindIfEmpty(popupManager, "PopupManager")) {
    pm->TurnOffAll();
    pm->TurnOn(rateMe ? PT::RateMe : PT::Completed);
  }
  Step(rateMe ? "Popup:RateMe" : "Popup:Completed");
}

// Runs once an end sequence has set isClearCheck, and writes the Korean for "the game is over" to
// the log.
void GamePlay_GameClearManager::AfterGameEnd(bool) { BoardLog::InGame("*****************   게임 끝났다."); }

// Fakes a met goal and records success, then takes the normal path. If goal items still float or
// bubbles pop, Check_GameClear returns and the clear waits for a later call.
void GamePlay_GameClearManager::ForceClear() {
  Collect_Count = 0;
  if (GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager"))
    score->Current_Score = static_cast<int>(ScoreA());
  isBeforeClearCheck = true;
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  Check_GameClear();
}

// Leaves one ball and starts no check itself, so the stage ends through the usual checks after
// that ball.
void GamePlay_GameClearManager::ForceEnd() {
  if (GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager")) {
    shoot->ballCount = 1;
    if (shoot->Ball_Count_Text) shoot->Ball_Count_Text->SetText("1");
  }
}

// Clears what a finished stage leaves behind: the goal holes, active boosters and their effects,
// obstacles and the two loaded bubbles. Each manager is optional, and a missing one skips just its
// own part.
void GamePlay_GameClearManager::ReSetInGame() {
  BoardLog::InGame("ReSetInGame() !!!");
  GPD::isAfterStuck = false;
  Collect_Hole.clear();
  GamePlay_EffectManager* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  if (effects && effects->LongGuideLine_Effect.get()) effects->LongGuideLine_Effect_DeSpawn();
  // The long guide's and the other boosters' "used" calls join here with the boosters.
  if (GamePlay_ItemManager* items = FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager")) {
    if (items->isUsingRainbow) items->RainBow_Item_BT_Used();
    if (items->isUsingFireball) items->FireBall_Item_BT_Used();
  }
  if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    destroy->Clean_Obstacle();
  if (effects && effects->RainbowBubble_Spin_Effect.get()) {
    effects->RainBowBubble_Spin_Despawn();
    if (GamePlay_ItemManager* items = gamePlay_ItemManager.get()) items->RainBow_Item_BT_Used();
  }
  if (GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager")) {
    engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
    for (engine::Ref<Bubble>* ref : {&shoot->mReadyBubble, &shoot->mChangeBubble}) {
      // The pool takes back only a bubble it still counts as spawned. The reference is emptied in
      // either case, so the shooter does not hold on to a bubble that the pool may hand out again.
      if (Bubble* b = ref->get(); b && pool.IsSpawned(b->gameObject())) pool.Despawn(b->gameObject());
      *ref = engine::Ref<Bubble>();
    }
  }
  if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    destroy->isStinkBug = false;
  Step("ReSetInGame");
}

// Undoes the move to z -300 made by the fail sequences.
void GamePlay_GameClearManager::ReturnDarariPosition() { MoveDarariZ(0); }

// Does nothing when no scene manager is present.
void GamePlay_GameClearManager::MoveToLobby() {
  if (Wimbro2::GameStart::SceneManager* sm = scene_shown::Manager())
    sm->LoadScene(Wimbro2::GameStart::SceneManager::SceneType::WorldMap);
}
