// The title screen in the running app: its camera and the game's name, its music when it is shown, the
// start button to the world map and the exit button to the quit popup's exit form, whose answers end
// the app or close it again.
#include <gtest/gtest.h>

#include "../ShellTestSupport.h"
#include "engine/Scenes.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/Popup_Quit.h"
#include "shell/title/Title.h"

namespace {

using namespace shell_test;
using board_test::TakeSounds;

class TitleScreen : public AppPlay {
 protected:
  void SetUp() override {
    AppPlay::SetUp();
    StartStage();
    ShowScene(SceneType::WorldMap);
    ShowScene(SceneType::Title);
  }
  engine::GameObject& Root() { return *engine::Scenes::GetRoot("Title"); }
  void Tap(const char* name) {
    engine::Transform* t = Root().transform().Find(name);
    ASSERT_NE(t, nullptr) << name;
    t->gameObject().GetComponent<engine::UIControl>()->onClick.Invoke();
  }
};

// The title's camera is the scene's drawing camera "MainCamera2d" at (0, 0, -1000) (the only one
// drawing while the title is shown), the game's name is on it, and being shown plays the title music.
TEST_F(TitleScreen, ShowsTheGamesNameThroughItsCameraWithItsMusic) {
  ASSERT_NE(Root().GetComponent<Title>(), nullptr);
  engine::Transform* cam = Root().transform().Find("MainCamera2d");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->position().z, -1000);
  EXPECT_EQ(engine::Camera::main(), cam->gameObject().GetComponent<engine::Camera>());
  EXPECT_EQ(Root().transform().Find("Text_Title")->gameObject().GetComponent<engine::TextRenderer>()->text(),
            "Bubble Wimbro Pop");
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_bgm_loader"));
  // The start button leads on to the world map.
  Tap("Btn_Start");
  Advance(2.0 / 60);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::WorldMap);
}

// The exit button opens the quit popup in its exit form; its second button only closes it, the title
// staying; its main button ends the app.
TEST_F(TitleScreen, ExitAsksThenEndsTheApp) {
  Tap("Btn_Exit");
  ASSERT_EQ(Popups().currentPopupType, PT::Quit);
  auto& quit = PopupComponent<Popup_Quit>(PT::Quit);
  EXPECT_EQ(quit.titleText.get()->text(), "Exit Game");
  EXPECT_EQ(quit.contentsText.get()->text(), "Do you want to \nExit the game?");
  quit.OnClickCancelRetry();
  EXPECT_EQ(Popups().currentPopupType, PT::None);
  Advance(0.5);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::Title);
  EXPECT_FALSE(world_->quitRequested());

  Tap("Btn_Exit");
  Popups().PopupOf(PT::Quit)->transform().Find("Btn_Exit")->gameObject().GetComponent<engine::UIControl>()->onClick.Invoke();
  EXPECT_TRUE(world_->quitRequested());
  EXPECT_EQ(world_->quitExitCode(), 0);
}

}  // namespace
