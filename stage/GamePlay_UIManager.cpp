/*
 * Pins three HUD objects to one camera, swaps the ready bubble's type and reloads scenes.
 * Force_Start looks the camera up anew on each call and passes it to AnchorTo, which falls back on
 * PinToView for an object that has no anchor yet. Missing objects are skipped, and a missing
 * camera only logs a warning.
 */
#include "stage/GamePlay_UIManager.h"

#include "board/Bubble.h"
#include "board/Define_GamePlay.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "stage/iPhoneXUIPositionSetter.h"

namespace {

// Pins the object's anchor to `camera` and places it now; an object without an anchor is pinned where
// it stands, from the view's middle.
engine::CameraAnchor* AnchorTo(engine::ObjectRef& ref, engine::Camera* camera) {
  engine::GameObject* o = ref.get();
  if (!o) return nullptr;
  engine::CameraAnchor* anchor = o->GetComponent<engine::CameraAnchor>();
  // The fresh anchor gets an offset matching the object's present place, so the Apply below does
  // not shift it.
  if (!anchor) anchor = &GamePlay_UIManager::PinToView(*o, engine::AnchorPoint::MiddleCenter, camera);
  anchor->SetAnchorCamera(camera);
  anchor->Apply();
  return anchor;
}

}  // namespace

void GamePlay_UIManager::Force_Start() {
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  engine::GameObject* camObj = FindSceneObject("MainCamera2d");
  Main_Camera = engine::Ref<engine::Camera>(camObj ? camObj->GetComponent<engine::Camera>() : nullptr);
  engine::Camera* camera = Main_Camera.get();
  if (!camera) engine::Log::Warning("GamePlay_UIManager: no camera on \"MainCamera2d\"; the HUD follows the main camera");
  if (engine::CameraAnchor* top = AnchorTo(Top_UI, camera)) {
    top->SetOffset({0, iPhoneXUIPositionSetter::iPhoneXMargin(true)});
    // AnchorTo has already placed the bar with its old offset, so the new margin needs a second
    // Apply.
    top->Apply();
  }
  AnchorTo(Bottom_UI, camera);
  AnchorTo(Option, camera);
}

void GamePlay_UIManager::UseFireBallItem() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  Bubble* ready = shoot ? shoot->mReadyBubble.get() : nullptr;
  if (!ready) return;
  ready->CurrentBubbleType = Define_GamePlay::BubbleType::FireBall;
  ready->SetBubbleImg();
}

void GamePlay_UIManager::TestResetBtn() { MoveToScene("GamePlay"); }

void GamePlay_UIManager::MoveToScene(const std::string& sceneName) {
  StartRoutine(LoadSceneAlone(sceneName));
}

// The name is taken by value so that the routine owns its copy; TestResetBtn passes a temporary
// string that would not outlive a suspended routine.
engine::Routine GamePlay_UIManager::LoadSceneAlone(std::string sceneName) {
  engine::Log::Info("Test");
  engine::Scenes::LoadSingle(sceneName);
  // Nothing is awaited here; this statement is what makes the function a coroutine.
  co_return;
}

engine::CameraAnchor& GamePlay_UIManager::PinToView(engine::GameObject& o, engine::AnchorPoint point,
                                                    engine::Camera* camera) {
  auto& anchor = o.AddComponent<engine::CameraAnchor>(point);
  anchor.SetAnchorCamera(camera);
  // Asked back from the anchor, because the camera passed in may be null while the anchor still
  // has a view to use.
  engine::Camera* view = anchor.anchorCamera();
  const engine::Vec3 p = o.transform().position();
  engine::Vec2 at{};
  float ppu = engine::Camera::kDefaultPixelsPerUnit;
  if (view) {
    const engine::Vec2 lo = view->viewMin(), hi = view->viewMax();
    // Relies on the anchor points being numbered row by row, three to a row, from the top left:
    // value 4 gives column 1 and row 1, the middle of the view.
    const int col = static_cast<int>(point) % 3, row = static_cast<int>(point) / 3;
    at = {lo.x + (hi.x - lo.x) * col * 0.5f, hi.y - (hi.y - lo.y) * row * 0.5f};
    ppu = view->pixelsPerUnit();
  }
  // World distance turned into pixels: 2 units right of the anchor point at 100 pixels per unit
  // gives an x offset of 200.
  anchor.SetOffset({(p.x - at.x) * ppu, (p.y - at.y) * ppu});
  return anchor;
}
