/*
 * Turns pointer input into a cannon angle and a shot, and closes the hammer's turn. Update lets a
 * frame through only when play is ready, and SeeArrow then handles press, hold and release in that
 * order. isAim carries the aim from one frame to the next, touchMode picks the angle formula, and
 * the shoot manager's isDrawAimLine tells whether the guide line is on. HammerDelay runs apart
 * from this as a routine and resets the flags that the hammer's blow leaves raised.
 */
#include "board/GamePlay_Canon_Top.h"

#include <cmath>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "data/Preference_Manager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"

using engine::Input;
using engine::Vec3;

namespace {

// The level whose first press aims even on a control.
constexpr int kFirstPressLevel = 5;

engine::Vec2 PointerScreen() {
  Vec3 p = Input::mousePosition();
  return {p.x, p.y};
}

}  // namespace

// Fills only the links that are still empty, so values assigned beforehand are kept.
void GamePlay_Canon_Top::Awake() {
  if (!mTransform) mTransform = &transform();
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (!UICamera)
    if (engine::GameObject* cam = FindSceneObject("MainCamera2d")) UICamera = cam->GetComponent<engine::Camera>();
  if (!gamePlay_AimLine.get()) gamePlay_AimLine = engine::Ref<GamePlay_AimLine>(gameObject().GetComponent<GamePlay_AimLine>());
}

void GamePlay_Canon_Top::Update() {
  if (GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_READY) return;
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (!shoot || shoot->BallsLeft() <= 0 || GamePlayDatas::isOscarTutorial) return;
  SeeArrow();
}

bool GamePlay_Canon_Top::ControlHit() const { return engine::UIInput::HitTest(PointerScreen()) != nullptr; }

// Falls back to UICamera when the engine has no main camera. On false, out is left as it was, so
// test the result before reading it.
bool GamePlay_Canon_Top::PointerWorld(Vec3& out) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) cam = UICamera;
  if (!cam) return false;
  out = cam->ScreenToWorldPoint(Input::mousePosition());
  return true;
}

// Gives 0 for no record, no id or an id that does not parse, which never matches kFirstPressLevel.
int GamePlay_Canon_Top::CurrentLevel() {
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  if (!game || !game->gid) return 0;
  return GameUtils::ParseInt(*game->gid).value_or(0);
}

// Leaves isAim alone. A finger dragged across a control loses the line but keeps its aim, and a
// release beyond the control can still fire.
void GamePlay_Canon_Top::StopDrawing() {
  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) shoot->isDrawAimLine = false;
  if (GamePlay_AimLine* line = gamePlay_AimLine.get()) line->DeleteGuideLine();
}

void GamePlay_Canon_Top::StartDrawing() {
  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) shoot->isDrawAimLine = true;
  if (GamePlay_AimLine* line = gamePlay_AimLine.get()) line->isFirstMakeDot = true;
}

void GamePlay_Canon_Top::SeeArrow() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (!shoot) return;
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!engine::UIInput::enabled()) return;
  if (GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get(); destroy && destroy->isStinkBug) return;
  if (GamePlayDatas::isInsectBug_Moving) return;

  if (Input::GetMouseButtonDown(0)) {
    bool skipControlTest = false;
    // The view mark is stored at once, so the control test is skipped for a single press only.
    if (CurrentLevel() == kFirstPressLevel && !Preference_Manager::GetTutorialView(kFirstPressLevel)) {
      Preference_Manager::SetTutorialView(kFirstPressLevel, 1);
      skipControlTest = true;
    }
    if (!skipControlTest && ControlHit()) {
      StopDrawing();
      return;
    }
    StartDrawing();
    Vec3 world;
    if (PointerWorld(world)) {
      // A press exactly on the split line counts as a bottom touch.
      bool top = world.y > GamePlayDatas::Touch_Middle;
      isTopTouch = top;
      isBottomTouch = !top;
      touchMode = top ? 0 : 1;
    }
    isAim = true;
    Shoot_AimReady();
  }

  if (Input::GetMouseButton(0)) {
    if (ControlHit()) {
      StopDrawing();
      return;
    }
    Vec3 world;
    bool known = PointerWorld(world);
    // A hold aims only in the zone where the press began. Crossing the line ends the aim and hides
    // the guide, and coming back restores both; exactly on the line neither zone matches.
    bool inTop = known && world.y > GamePlayDatas::Touch_Middle && isTopTouch;
    bool inBottom = known && world.y < GamePlayDatas::Touch_Middle && isBottomTouch;
    if (inTop || inBottom) {
      if (!shoot->isDrawAimLine) StartDrawing();
      isAim = true;
      touchMode = inTop ? 0 : 1;
      Shoot_AimReady();
    } else {
      if (shoot->isDrawAimLine) StopDrawing();
      // Without this, a release in the other zone would still fire.
      isAim = false;
    }
  }

  if (Input::GetMouseButtonUp(0)) {
    // The aim ends with the release: a later release whose press the cannon did not take (a press on a
    // popup's button that resumed play as it closed) fires nothing.
    const bool aimed = isAim;
    isAim = false;
    if (ControlHit()) {
      StopDrawing();
      return;
    }
    // Comes before the test of aimed, so the line goes away even when no shot follows.
    if (shoot->isDrawAimLine) StopDrawing();
    if (!aimed) return;
    Bubble* ready = shoot->mReadyBubble.get();
    if (ready && !ready->isShoot && ready->gameObject().activeInHierarchy()) {
      ++shotsFired_;
      shoot->Shoot_Bubble();
    }
  }
}

// Turns the touch direction into a local z angle, where 0 is straight up and positive values lean
// left, then clamps it. It does nothing unless isAim is set, so callers set that first.
void GamePlay_Canon_Top::Shoot_AimReady() {
  if (!isAim || !mTransform) return;
  Vec3 world;
  if (!PointerWorld(world)) return;
  Vec3 from = mTransform->position();
  // The touch point is taken on the cannon's plane: only the direction in x and y matters.
  Vec3 d{world.x - from.x, world.y - from.y, 0};
  diff = d.Normalized();
  float a = std::atan2(d.y, d.x) * 57.29578f;
  float e;
  // Upper zone: a finger at 45 degrees gives e = -45, normalised to 315, and the cannon leans
  // right towards it. Lower zone: a finger at -45 gives rotZ = 45 and e = 45, so the cannon leans
  // left, away from it.
  if (touchMode == 0) {
    rotZ = a;
    e = a - 90;
  } else {
    rotZ = -a;
    e = 180 - rotZ - 90;
  }
  e = engine::NormalizeAngle(e);
  // With limits 60 and 300, an e of 80 becomes 60 and 280 becomes 300. The halves split at 180,
  // which itself goes to the right limit.
  if (L_Aim < e && e < 180) e = L_Aim;
  else if (180 <= e && e < R_Aim) e = R_Aim;
  Vec3 angles = mTransform->localEulerAngles();
  mTransform->SetLocalEulerAngles({angles.x, angles.y, e});
  if (engine::GameObject* slot = ShootStartPos_Transform.get())
    slot->transform().SetLocalEulerAngles(mTransform->localEulerAngles());
  // Done last, once the cannon and its slot have turned, so the ready bubble stays upright.
  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get())
    if (Bubble* ready = shoot->mReadyBubble.get()) ready->transform().SetEulerAngles({0, 0, 0});
}

float GamePlay_Canon_Top::AimAngle() const {
  return mTransform ? mTransform->localEulerAngles().z : transform().localEulerAngles().z;
}

void GamePlay_Canon_Top::Force_Start() {
  Shoot_AimInit();
  L_Aim = 60;
  R_Aim = 300;
}

void GamePlay_Canon_Top::Shoot_AimInit() {
  engine::Transform& t = mTransform ? *mTransform : transform();
  t.SetLocalEulerAngles({0, 0, 0});
}

void GamePlay_Canon_Top::SetStinkBug_Aim() {
  // The upper bound of Range is exclusive, so c is 1 or 2 and picks either side with equal chance.
  // Both ranges lie inside the default limits of 60 and 300.
  int a = engine::Random::Range(1, 61);
  int b = engine::Random::Range(300, 359);
  int c = engine::Random::Range(1, 3);
  engine::Transform& t = mTransform ? *mTransform : transform();
  t.SetLocalEulerAngles({0, 0, static_cast<float>(c == 1 ? a : b)});
  if (engine::GameObject* slot = ShootStartPos_Transform.get())
    slot->transform().SetLocalEulerAngles(t.localEulerAngles());
}

void GamePlay_Canon_Top::After_Hammer() { StartRoutine("HammerDelay", HammerDelay()); }

// The half second is longer than the 0.2 seconds HammerBlow waits, so when both start together the
// struck bubbles are off the grid before the search for floating ones.
engine::Routine GamePlay_Canon_Top::HammerDelay() {
  co_await engine::Seconds(0.5);
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  // What the blow left hanging from nothing falls; when nothing fell the clear check runs here (a drop
  // runs it when its bubbles land).
  GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get();
  const bool dropped = destroy && destroy->ChangeFloatingBubbles();
  if (GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get(); clear && !dropped) {
    clear->Before_ClearCheck();
    if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
  }
  // Cleared only after the drop and the clear check. DestroyHammer raises IS_DESTROY and
  // HammerBlow does not lower it, so without these lines the board would stay marked as busy.
  if (destroy) destroy->isHammer = false;
  if (GamePlay_BubbleSetter* setter = gamePlay_BubbleSetter.get()) setter->SetBubblePositionTop();
  GamePlay_DestroyBubble::IS_DESTROY = false;
  if (GamePlay_ItemManager* items = gamePlay_ItemManager.get()) items->isUsingHammer = false;
  if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_HAMMER) {
    FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
    StopDrawing();
  }
}

// The link stays empty when the scene has no such object.
void _AimPlay::Start() {
  if (engine::GameObject* canon = FindSceneObject("Canon_Top"))
    gamePlay_AimLine = engine::Ref<GamePlay_AimLine>(canon->GetComponent<GamePlay_AimLine>());
}
