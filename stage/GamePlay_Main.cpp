/*
 * Starts a stage of the play scene and looks after it while it runs. A "Force_Start" message warms
 * up the effect pool on the first play, resets the shared state in GamePlayDatas, finds the
 * managers by scene name and starts them in a fixed order; managers that aren't found are skipped.
 * After that come the portrait layout, the once-a-second swatter poll and the start messages. Each
 * frame the back key is checked against the same shared state. The remaining methods show the
 * tutorial, end the stage and return falling bubbles to the pool.
 */
#include "stage/GamePlay_Main.h"

#include "obstacles/QueenAnimation_Manager.h"

#include "stage/InGame_PopupManager.h"
#include "stage/DarariAnimation_Manager.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Pool.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ads/BannerStateEvent.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "shell/Btn_Option.h"
#include "shell/GameStart.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/GameScale.h"
#include "stage/Background_Manager.h"
#include "stage/GamePlay_UIManager.h"
#include "stage/InGame_PopupItem.h"
#include "stage/Tutorial_Manager.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Quit.h"

using engine::GameObject;
using GPD = GamePlayDatas;

namespace {

// Pool templates that are spawned and returned once before the first stage, so that their first
// spawn doesn't fall in the middle of play.
constexpr const char* kWarmUp[] = {"Aim_B",         "Aim_G",         "Aim_P",          "Aim_R",
                                   "Aim_Y",         "Aim_RainBow",   "Aim_FireBall",   "Eff_Bubble_G",
                                   "Eff_Bubble_P",  "Eff_Bubble_R",  "Eff_Bubble_Y",   "Eff_Congratulations",
                                   "Eff_Drop",      "Eff_Cannon_P",  "Eff_Drop",       "Star_Obj",
                                   "Eff_scorestar", "Eff_scorestar_get"};

// The banner message of a stage start (re-places whatever sits beside a banner).
void PublishBannerState() { engine::MessageBroker::Default().Publish(Advertisement::Msg::BannerStateEvent{}); }

// The level-start attribution event of the current token set, without parameters.
void SendLevelStartEvent() { AdjustLogEvent::LogEvent(AdjustLogEvent::Token().LevelStart()); }

// Notes a manager's name just before its start when a test has supplied a list; with a null list
// it does nothing.
void Starting(const char* manager) {
  if (GamePlay_Main::startOrderForTests) GamePlay_Main::startOrderForTests->emplace_back(manager);
}

}  // namespace

ScreenOrientation GamePlay_Main::CurrentOrientation() {
  switch (engine::Screen::orientation()) {
    case engine::ScreenOrientation::PortraitUpsideDown: return ScreenOrientation::PortraitUpsideDown;
    case engine::ScreenOrientation::LandscapeLeft: return ScreenOrientation::LandscapeLeft;
    case engine::ScreenOrientation::LandscapeRight: return ScreenOrientation::LandscapeRight;
    // Portrait and every engine value without a case above end up here as Portrait.
    default: return ScreenOrientation::Portrait;
  }
}

void GamePlay_Main::Awake() {
  // Registered in Awake so that the stage can be started by message, without the sender knowing
  // this class.
  OnMessage("Force_Start", [this] { Force_Start(); });
}

void GamePlay_Main::Update() { HandleBackKey(); }

void GamePlay_Main::Force_Start() {
  // The flag lives in the shared stage data, not in this component, so later stages skip the
  // warm-up even if the component is created anew.
  if (GPD::isFirstPlay) {
    Start_PreLoading();
    GPD::isFirstPlay = false;
  }
  Force_Start_Main();
}

void GamePlay_Main::Start_PreLoading() {
  for (const char* name : kWarmUp) PreLoading(name);
}

void GamePlay_Main::PreLoading(const std::string& eff_name) {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  // A name the pool has no template for is passed over, so a missing effect doesn't stop the rest
  // of the warm-up.
  if (!pool.HasTemplate(eff_name)) return;
  GameObject* o = pool.Spawn(eff_name);
  if (!o) return;
  // Moved far to the side before it goes back.
  o->transform().SetPosition({100, 0, 0});
  pool.Despawn(*o);
}

// Only empty references are looked up, so repeated starts keep what was found or assigned earlier.
// The scene names don't always match the class: the aim line sits on "Canon_Top" and the popup
// manager on "Popup_GameMode". Option_Port and tutorial_Manager are not filled here.
void GamePlay_Main::FindManagers() {
  FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_UIManager, "GamePlay_UIManager");
  FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  FindIfEmpty(gamePlay_AimLine, "Canon_Top");
  FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager");
  FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  FindIfEmpty(gameScale, "GameScale");
  FindIfEmpty(inGame_PopupManager, "Popup_GameMode");
  FindIfEmpty(darariAnimation_Manager, "Darari_Set");
  FindIfEmpty(background_Manager, "Background");
  if (!topBar.get())
    if (engine::Transform* top = transform().Find("Top_UI")) topBar = engine::ObjectRef(&top->gameObject());
}

void GamePlay_Main::Force_Start_Main() {
  // While this is MODE the back key does nothing, so the quit popup can't open over the start of
  // the stage.
  GPD::currentIngamePopupState = INGAME_POPUP_STATE::MODE;

  AudioPlay_Manager::InGame_BGM_Stop();
  AudioPlay_Manager::Lobby_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();

  GameStartDatas::currentSceneState = GameStartDatas::SceneState::STATE_GAME_PLAY;

  // Replaces the success or failed state of the last stage; with either still set, the swatter
  // poll started below would end at once.
  GPD::CURRENT_STATE = GPD::STATE_START;
  GPD::DestroyBubble_Count = 0;
  // A stick insect still moving, or a wobble still timing, when the last stage ended would otherwise
  // keep its flag over into this one: the cannon would take no touch and the walls note no contact.
  GPD::isInsectBug_Moving = false;
  GPD::isCollisioning = false;

  FindManagers();

  // A queen left by the last boss stage goes back to the pool.
  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) {
    QueenAnimation_Manager* queen = shoot->queenAnimation_Manager.get();
    if (queen && queen->gameObject().activeInHierarchy()) {
      // Put back to Default before it is pooled, so that the last pose isn't carried into its next
      // use.
      queen->SetAnimation(Queen::Queen_AnimType::Default);
      engine::Pools::Get(Bubble::kPoolName).Despawn(queen->gameObject());
    }
    // Dropped even when the queen was inactive and not despawned, so that nothing here goes on
    // driving a queen of the last stage.
    shoot->queenAnimation_Manager.reset();
  }

  // Zeroed before any manager starts, so whatever those starts count begins from 0.
  if (GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get())
    clear->Collect_Count = clear->BeforeCollect_Count = clear->FloatingCollect_Count = 0;

  // From here the managers start one after another, and the order is part of the behaviour: the
  // aim line and effects come before the board setter, and the board setter before the shoot
  // manager and the boosters. Each start is reported to the test list except that of the effects.
  if (GamePlay_AimLine* aim = gamePlay_AimLine.get()) {
    Starting("Canon_Top");
    aim->Force_Start();
  }
  // The stage-end counts of the effects start afresh with every stage.
  if (engine::GameObject* fxObj = FindSceneObject("GamePlay_EffectManager"))
    if (auto* effects = fxObj->GetComponent<GamePlay_EffectManager>()) effects->Force_Start();
  if (GamePlay_BubbleSetter* setter = gamePlay_BubbleSetter.get()) {
    Starting("GamePlay_BubbleSetter");
    setter->Force_Start();
  }
  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) {
    Starting("GamePlay_ShootManager");
    shoot->Force_Start();
  }
  if (GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get()) {
    Starting("GamePlay_GameClearManager");
    clear->Force_Start();
  }
  if (GamePlay_UIManager* ui = gamePlay_UIManager.get()) {
    Starting("GamePlay_UIManager");
    ui->Force_Start();
  }
  if (GamePlay_ItemManager* items = gamePlay_ItemManager.get()) {
    Starting("GamePlay_ItemManager");
    items->Force_Start();
  }
  if (GamePlay_ScoreManager* score = gamePlay_ScoreManager.get()) {
    Starting("GamePlay_ScoreManager");
    score->Force_Start();
  }
  if (GamePlay_ComboManager* combo = gamePlay_ComboManager.get()) {
    Starting("GamePlay_ComboManager");
    combo->Force_Start();
  }
  if (InGame_PopupManager* card = inGame_PopupManager.get()) {
    Starting("Popup_GameMode");
    card->Force_Start();
  }
  if (DarariAnimation_Manager* darari = darariAnimation_Manager.get()) {
    Starting("Darari_Set");
    darari->Force_Start();
  }
  if (Btn_Option* option = Option_Port.get()) {
    Starting("Btn_Option");
    option->Force_Start();
  }
  if (Background_Manager* background = background_Manager.get()) {
    Starting("Background");
    background->Force_Start();
  }

  // Runs after the starts because it writes the aim range into the aim line and the shoot manager;
  // done earlier, their own starts could overwrite it.
  SetUI_Orientation(CurrentOrientation());

  // The loading circle goes off only when all the managers have had their start.
  if (Wimbro2::GameStart::GameStart* start = Wimbro2::GameStart::GameStart::Instance()) start->TurnOffLoadingCircleClip();

  Swatter_ItemIconSet_Start();

  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get())
    if (GamePlay_EffectManager* effects = shoot->gamePlay_EffectManager.get()) effects->LongGuideLine_Effect_DeSpawn();

  PublishBannerState();
  SendLevelStartEvent();
}

// Only the two portrait orientations change the layout. For a landscape value just the touch point
// of a showing tutorial is placed again.
void GamePlay_Main::SetUI_Orientation(ScreenOrientation currentOrientation) {
  if (currentOrientation == ScreenOrientation::Portrait || currentOrientation == ScreenOrientation::PortraitUpsideDown) {
    if (GameObject* ui = Portrait_UI.get()) ui->SetActive(true);
    if (Btn_Option* option = Option_Port.get()) option->HideOptionChildBtns_Direct();
    if (GameScale* scale = gameScale.get()) {
      scale->Force_Portrait();
      // Read after Force_Portrait, which may change the scale. The comparison is exact: an x scale
      // of 1 gives 3.05, while 0.9 or 1.1 gives 2.85. The aim line and the shoot manager get the
      // same value so that they agree on the range.
      const float range = scale->transform().localScale().x == 1.0f ? 3.05f : 2.85f;
      if (GamePlay_AimLine* aim = gamePlay_AimLine.get()) aim->m_fRangeX = range;
      if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) shoot->Aim_Area = range;
    }
    if (Background_Manager* background = background_Manager.get()) background->Background_Img_SetScale("Portrait");
  }
  // Comes last, so the touch point is placed against the finished layout.
  if (Tutorial_Manager* tutorial = tutorial_Manager.get(); tutorial && tutorial->isTutorialViewing)
    tutorial->SetTutorialTouchPoint(tutorial->gameLevel);
}

engine::Routine GamePlay_Main::Swatter_ItemIconSet() {
  // The state is tested before each wait, not after it. A stage that ends during the wait
  // therefore gets one more refresh before the loop stops.
  while (GPD::CURRENT_STATE != GPD::STATE_SUCCESS && GPD::CURRENT_STATE != GPD::STATE_FAILED) {
    co_await engine::Seconds(1.0);
    // Counts every completed wait, even one where no item manager is found.
    ++swatterPolls_;
    if (GamePlay_ItemManager* items = FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager"))
      items->FindObstacle_SwatterSetting();
  }
}

void GamePlay_Main::Swatter_ItemIconSet_Start() {
  // One poll per stage: a restart in the middle of a stage replaces the poll it left running.
  StopRoutine("Swatter_ItemIconSet");
  StartRoutine("Swatter_ItemIconSet", Swatter_ItemIconSet());
}

// One press does one thing, and the first match wins: close the open popups, fold the options
// menu, open the quit popup, or close the in-game item popup. The guards before that drop the key
// while the stage is not ready, the mode card is up, a tutorial is showing or a scene is loading.
void GamePlay_Main::HandleBackKey() {
  // Without a scene switcher (a level started directly) the play scene is the only scene there is.
  auto* scenes = Wimbro2::GameStart::SceneManager::FindInstance();
  using SceneType = Wimbro2::GameStart::SceneManager::SceneType;
  if (scenes && scenes->currentSceneType != SceneType::GamePlay) return;
  if (GPD::CURRENT_STATE != GPD::STATE_READY) return;
  if (GPD::currentIngamePopupState == INGAME_POPUP_STATE::MODE) return;
  if (Tutorial_Manager* tutorial = tutorial_Manager.get(); tutorial && tutorial->isTutorialViewing) return;
  // True only in the frame the key goes down, so holding it doesn't close one popup after another.
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (scenes && scenes->IsLoadingSceneActive()) return;

  PopupManager* popups = PopupManager::FindInstance();
  if (popups && popups->currentPopupType != PopupManager::PopupType::None) {
    // The press is used up here; without the return it would go on to open the quit popup or close
    // an item popup as well.
    popups->TurnOffAll();
    return;
  }
  if (GPD::currentIngamePopupState == INGAME_POPUP_STATE::NONE) {
    // An unfolded options menu is folded instead.
    if (GameObject* o = FindSceneObject("Btn_Option"))
      if (Btn_Option* option = o->GetComponent<Btn_Option>(); option && option->isBtnsOn) {
        option->HideOptionChildBtns();
        return;
      }
    // The sound plays even if there is no popup manager to show the quit popup.
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (popups)
      if (GameObject* quit = popups->TurnOn(PopupManager::PopupType::Quit))
        if (auto* form = quit->GetComponent<Popup_Quit>()) form->SetQuitTextForMovingToWorldMap();
    return;
  }
  // An in-game item popup is open; declining the five-more offer runs its close step first.
  if (GPD::currentIngamePopupState == INGAME_POPUP_STATE::PLUS_5)
    if (GameObject* o = FindSceneObject("GamePlay_GameClearManager"))
      if (auto* clear = o->GetComponent<GamePlay_GameClearManager>()) clear->After_5Plus_Close();
  // Reached for every in-game popup state other than NONE and MODE, including the five-more offer
  // after its own close step.
  if (InGame_PopupItem* item = InGame_PopupItem::FindInstance()) item->Close_Popup(true);
}

void GamePlay_Main::GetTutorial_Object() {
  // The tutorial set is spawned once and its reference kept; later calls only place it and start
  // it again.
  if (!tutorial_Manager) {
    engine::Pool& pool = engine::Pools::Get("PoolManager");
    if (!pool.HasTemplate("Tutorial_Set")) return;
    // Under the play scene's root, so that it goes with the scene: its routines stop and its panels hide
    // when the play scene is switched off.
    GameObject* o = pool.Spawn("Tutorial_Set", &transform());
    if (!o) return;
    tutorial_Manager = engine::Ref<Tutorial_Manager>(o->GetComponent<Tutorial_Manager>());
  }
  Tutorial_Manager* tutorial = tutorial_Manager.get();
  if (!tutorial) return;
  // Further out in z than the extra-moves effect, which sits at -301 in front of the board. Placed
  // before the start, so the tutorial begins at its final position.
  tutorial->transform().SetPosition({0, 0, -400});
  tutorial->Force_Start();
}

// Looks the managers up again when the references are empty, so it also works if no stage was
// started through this component.
void GamePlay_Main::Force_End() {
  if (DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager, "Darari_Set")) darari->Force_End();
  if (GamePlay_ScoreManager* s = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager")) s->Cleaner();
}

void GamePlay_Main::MoveToLobby() {
  if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager"))
    clear->MoveToLobby();
}

// Returns bubbles that are still falling to the pool. Each is first turned back into a resting
// board bubble, because a pooled object keeps its fields and would otherwise come out again in its
// falling state.
void GamePlay_Main::RemoveRemainBubbles() {
  GameObject* dropping = DropingBubbles_Transform.get();
  if (!dropping || dropping->transform().childCount() == 0) return;
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  for (engine::Transform* child : dropping->transform().children()) {
    GameObject& o = child->gameObject();
    Bubble* b = o.GetComponent<Bubble>();
    // Children that are not bubbles, or that the pool doesn't count as spawned, are left as they
    // are; this also avoids returning one twice.
    if (!b || !pool.IsSpawned(o)) continue;
    b->isDroping = false;
    // A kinematic body is no longer moved by gravity or forces, and a trigger collider reports
    // contacts without pushing anything.
    if (auto* body = b->Bubble_rigidbody2D) body->SetIsKinematic(true);
    if (auto* col = b->mCircleCollider2D) col->SetIsTrigger(true);
    if (auto* img = b->obstacle_Img) img->SetEnabled(true);
    b->bubble_Score = b->STANDARD_SCORE;
    // Taken out from under the dropping parent, so that a later call doesn't meet it there again.
    if (GameObject* board = b->Bubbles_Transform.get()) o.transform().SetParent(&board->transform());
    b->isLastBubble = b->isLastDropBubble = false;
    if (auto* col = b->mCircleCollider2D) col->SetRadius(0.4f);
    // Last, since the pool may hand the bubble out again from this point on and its fields must be
    // reset by then.
    pool.Despawn(o);
  }
}
