/*
 * Applies the camera settings again in each frame of play, then passes the orientation on only
 * when it differs from the last one recorded.
 */
#include "shell/OrientationManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "shell/GameStartDatas.h"

void OrientationManager::LateUpdate() {
  if (GameStartDatas::currentSceneState != GameStartDatas::SceneState::STATE_GAME_PLAY) return;
  // The lookup repeats while the reference is empty, so a camera that appears later is still
  // picked up.
  if (!camera2D.get())
    if (engine::GameObject* cam = world().Find("MainCamera2d"))
      camera2D = engine::Ref<engine::Camera>(cam->GetComponent<engine::Camera>());
  if (engine::Camera* cam = camera2D.get()) cam->SetNativeResolution({640, 960});
  if (engine::GameObject* cam3 = camera3D.get()) {
    // Only z is pinned; x and y are written back as read, so movement set elsewhere survives.
    engine::Vec3 p = cam3->transform().localPosition();
    cam3->transform().SetLocalPosition({p.x, p.y, -6.5f});
  }
  const ScreenOrientation now = GamePlay_Main::CurrentOrientation();
  // The optional starts empty, so the first frame of play counts as a change.
  if (currentOrientation && *currentOrientation == now) return;
  currentOrientation = now;
  if (!gamePlay_Main.get())
    if (engine::GameObject* root = world().Find("GamePlay"))
      gamePlay_Main = engine::Ref<GamePlay_Main>(root->GetComponent<GamePlay_Main>());
  if (GamePlay_Main* main = gamePlay_Main.get()) main->SetUI_Orientation(now);
}
