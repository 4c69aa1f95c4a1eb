/*
 * Takes the player on from the stage-clear popup. The button returns to the world map on the last
 * level; otherwise it hides the popups and runs a routine that sets the next level, waits and
 * publishes an interstitial request, whose action restarts the play scene in place. GamePlayDatas
 * carries the level from step to step, so the order in which it is raised, logged and used
 * matters.
 */
#include "shell/popups/Btn_Completed_Ok.h"

#include <string>

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "data/MapDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/analytics/FBAnalytics.h"
#include "shell/Core.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_Main.h"

using GPD = GamePlayDatas;
using Wimbro2::GameStart::SceneManager;

namespace {
/// Runs the routines a button starts on behalf of a popup that is hidden meanwhile.
class ButtonRoutineHost final : public engine::Component {};

void CloseAllPopups() {
  if (PopupManager* pm = Core::popupManager()) pm->TurnOffAll();
}
}  // namespace

SceneManager* Btn_Completed_Ok::Scenes() {
  // The lookup repeats while the reference is empty, so a manager that appears later is still
  // found.
  if (!sceneManager.get()) sceneManager = engine::Ref<SceneManager>(Core::sceneManager());
  return sceneManager.get();
}

bool Btn_Completed_Ok::IsMaxLevel() const {
  // With a MaxLevel of 200, level 199 still leads on to a next level, while 200 and anything above
  // it count as the last.
  return GPD::currentPlayLevel >= Tarvello::LocalData::MapDataManager::Instance()->MaxLevel();
}

void Btn_Completed_Ok::OnEnable() {
  if (engine::TextRenderer* label = textBtnOk.get()) label->SetText(IsMaxLevel() ? "OK" : "Next");
}

void Btn_Completed_Ok::OnDestroy() {
  // The helper is a root object kept across scene loads, so it has to be destroyed here; a
  // Delay_NextLevel still waiting on it ends with it.
  if (engine::GameObject* host = routineHost_.get()) host->world().Destroy(*host);
  routineHost_ = {};
}

void Btn_Completed_Ok::OnClick() {
  // Logged first, because Delay_NextLevel raises currentPlayLevel and the success belongs to the
  // level just finished.
  FBAnalytics::LogLevelSuccess(GPD::currentPlayLevel);
  AudioPlay_Manager::Btn_Click();
  if (IsMaxLevel()) {
    MoveToWorldMap();
    return;
  }
  // Closing hides this button with its popup, which ends its own routines: the next level's wait runs
  // on the button's helper object.
  CloseAllPopups();
  MoveToNextLevel();
}

void Btn_Completed_Ok::OnClose() {
  AudioPlay_Manager::Btn_Click();
  MoveToWorldMap();
}

void Btn_Completed_Ok::MoveToWorldMap() {
  CloseAllPopups();
  if (SceneManager* scenes = Scenes()) scenes->LoadScene(SceneManager::SceneType::WorldMap);
  else engine::Log::Error("clear popup: no SceneManager; the world map cannot be shown");
}

engine::Component* Btn_Completed_Ok::RoutineHost() {
  if (engine::GameObject* host = routineHost_.get())
    if (auto* c = host->GetComponent<ButtonRoutineHost>()) return c;
  // A root object of its own: active whatever becomes of the popup, and kept across scene loads.
  engine::GameObject& host = world().CreateObject(gameObject().name() + "_Routines");
  world().DontDestroyOnLoad(host);
  routineHost_ = engine::ObjectRef(&host);
  return &host.AddComponent<ButtonRoutineHost>();
}

void Btn_Completed_Ok::MoveToNextLevel() { RoutineHost()->StartRoutine("Delay_NextLevel", Delay_NextLevel()); }

engine::Routine Btn_Completed_Ok::Delay_NextLevel() {
  // Raised before the wait: after level 12 the current level is 13 at once, and the request half a
  // second later already carries 13.
  GPD::SetLevel(GPD::currentPlayLevel + 1);
  // Stays true through the wait and the interstitial decision, until StartNextLevel clears it.
  GPD::isRetrying = true;
  ++GPD::GamePlayCount;
  co_await engine::Seconds(0.5);
  // The action can run after the button is gone, so it goes through a Ref checked at that moment
  // instead of a bare this.
  const engine::Ref<Btn_Completed_Ok> self(this);
  engine::MessageBroker::Default().Publish(Advertisement::Msg::ConditionInterstitial(GPD::currentPlayLevel, [self] {
    if (Btn_Completed_Ok* button = self.get()) button->StartNextLevel();
  }));
}

void Btn_Completed_Ok::StartNextLevel() {
  SceneManager* scenes = Scenes();
  GamePlay_Main* main = scenes ? scenes->gamePlay.get() : nullptr;
  if (!main)
    if (engine::GameObject* o = FindSceneObject("GamePlay")) main = o->GetComponent<GamePlay_Main>();
  GamePlay_GameClearManager* clear = main ? FindIfEmpty(main->gamePlay_GameClearManager, "GamePlay_GameClearManager") : nullptr;
  if (clear) {
    // The clear manager is reset before Force_Start, so the new level does not begin on the
    // finished one's state.
    clear->ReSetInGame();
    clear->ReturnDarariPosition();
  }
  GPD::isRetrying = false;
  if (main) main->Force_Start();
  else engine::Log::Error("clear popup: no play scene to start level " + std::to_string(GPD::currentPlayLevel) + " in");
  FBAnalytics::LogLevelStart(GPD::currentPlayLevel);
}
