/*
 * Builds the start-up and loading scenes as object trees in code and registers the builders under
 * their scene names. SceneManager later loads scenes by these names, so they must equal what
 * GetScenename returns. BuildGameStart creates the manager objects first, then the GameStart
 * component on the root, and finally links the loading circle and the splash to the components
 * that use them. The splash length is shared state read while the scene is built, so it has to be
 * set before that.
 */
#include "shell/StartUpScenes.h"

#include "board/SceneBuild.h"
#include "data/LocalDataManager.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "framework/analytics/GameAnalyticsInit.h"
#include "platform/ReachabilityChecker.h"
#include "shell/ActionLoopManager.h"
#include "shell/GameStart.h"
#include "shell/GameStartDataSetter.h"
#include "shell/IRVManager.h"
#include "shell/Loading.h"
#include "shell/OrientationManager.h"
#include "shell/SceneManager.h"
#include "shell/SplashScreen.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "shell/title/TitleScene.h"
#include "shell/worldmap/WorldMapScene.h"

using engine::GameObject;
using scene::Child;

namespace {
// Shared by the splash picture, the loading dimmer and its touch area, so that all three cover the
// same region.
constexpr engine::Vec2 kScreen{6.4f, 9.6f};
float gSplashSeconds = 2.0f;

// The splash: its own camera (the only one until the first scene shows) and the game's name over the
// splash picture. The whole object goes once the first scene is shown.
GameObject& BuildSplash(GameObject& root) {
  GameObject& splash = Child(root, "Splash");
  GameObject& cam = Child(splash, "SplashCamera", {0, 0, -1000});
  cam.AddComponent<engine::Camera>();
  GameObject& canvas = Child(splash, "Splash_Canvas", {0, 0, -800});
  canvas.AddComponent<engine::SpriteRenderer>("Splash_Background").SetDrawSize(kScreen);
  // The local z of -1 puts the text at -801 within the splash, between the picture at -800 and the
  // camera at -1000.
  Child(canvas, "Text_Title", {0, 0.6f, -1})
      .AddComponent<engine::TextRenderer>("Bubble Wimbro Pop", 0.52f, engine::Color{0.45f, 0.25f, 0.05f, 1})
      .SetBold(true);
  auto& screen = splash.AddComponent<SplashScreen>();
  screen._animationTime = gSplashSeconds;
  // The splash stays up until the first scene replaces it.
  screen._disableOnCompleted = false;
  // SplashScreen reads this only when _disableOnCompleted is true.
  screen._canvas = engine::ObjectRef(&canvas);
  return splash;
}

void BuildGameStart(GameObject& root) {
  Child(root, "LocalDataManager").AddComponent<Tarvello::LocalData::LocalDataManager>();
  GameObject& irv = Child(root, "IRVManager");
  auto& checker = Child(irv, "ReachabilityChecker").AddComponent<ReachabilityChecker>();
  // The checker is created first because the manager's field needs a reference to it.
  irv.AddComponent<IRVManager>().checker = engine::Ref<ReachabilityChecker>(&checker);
  // The object's name matters: SceneManager::FindInstance looks the component up by it.
  auto& scenes = Child(root, "SceneManager").AddComponent<Wimbro2::GameStart::SceneManager>();
  Child(root, "GameStartDataSetter").AddComponent<GameStartDataSetter>();
  PopupManager::CreateInScene(root.world(), &root, false);
  Child(root, "OrientationManager").AddComponent<OrientationManager>();
  Child(root, "AudioPlay_Manager").AddComponent<AudioPlay_Manager>();
  Child(root, "ActionLoopManager").AddComponent<ActionLoopManager>();

  // The start-up loading circle, shown while start-up work waits.
  GameObject& circle = Child(root, "LoadingCircle", {0, -3.2f, -750});
  circle.AddComponent<engine::SpriteRenderer>("Loading_Circle").SetDrawSize({0.9f, 0.9f});
  circle.SetActive(false);

  auto& start = root.AddComponent<Wimbro2::GameStart::GameStart>();
  root.AddComponent<GameAnalyticsInit>();
  start.loadingCircleClip = engine::ObjectRef(&circle);
  // Zero seconds still builds a splash; only a negative value skips it, and the scene manager then
  // finds an empty reference and destroys nothing. Passing the whole splash object makes its
  // camera go together with the picture.
  if (gSplashSeconds >= 0) scenes.removeFirstLoadComplete = engine::ObjectRef(&BuildSplash(root));
}

// The loading screen: a dimmer over everything that takes every touch, and its message.
void BuildLoading(GameObject& root) {
  // Sits on the root itself because SceneManager::CacheRoot looks for the component there and not
  // among the children.
  root.AddComponent<Loading>();
  GameObject& blind = Child(root, "Loading_Blind", {0, 0, -700});
  blind.AddComponent<engine::SpriteRenderer>("Img_Popup_Blind_Loading").SetDrawSize(kScreen);
  blind.AddComponent<engine::UIControl>(kScreen);
  Child(blind, "Text_Loading", {0, 0, -1}).AddComponent<engine::TextRenderer>("Loading...", 0.45f);
}
}  // namespace

void StartUpScenes::SetSplashSeconds(float seconds) { gSplashSeconds = seconds; }

void StartUpScenes::Register() {
  engine::Scenes::Register("GameStart", BuildGameStart);
  engine::Scenes::Register("Loading", BuildLoading);
  WorldMapScene::Register();
  TitleScene::Register();
}
