// The shell's small UI widgets: the pop-in, the close buttons and the Back key's frame order, the busy
// overlay, the frame animation, the message dialog, the leaving buttons and the more-games pop-in.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardTestSupport.h"
#include "crosspromo/moregames/PopupMoreGame.h"
#include "data/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/TextRenderer.h"
#include "platform/ShareSheet.h"
#include "platform/UrlOpener.h"
#include "shell/popups/BtnAndroidBack.h"
#include "shell/popups/BtnCloseTarget.h"
#include "shell/popups/BtnLeave.h"
#include "shell/popups/BtnMoreGamePopupAni.h"
#include "shell/popups/BtnPopupTarget.h"
#include "shell/popups/Indicator.h"
#include "shell/popups/Popup_Dialog.h"

namespace {

using engine::GameObject;
using TP::MoreGame::UIScript::PopupMoreGame;

class UIWidgets : public board_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    BtnAndroidBack::ResetForTests();
    platform::UrlOpener::ResetForTests();
    platform::ShareSheet::ResetForTests();
    BuildSettings::Load();
  }
  void TearDown() override {
    engine::Tweens::KillAll();
    BtnAndroidBack::ResetForTests();
    platform::UrlOpener::ResetForTests();
    platform::ShareSheet::ResetForTests();
    PlayFixture::TearDown();
  }
  void Frame() { world_->Step(1.0 / 60); }
  void Advance(double s) { world_->Advance(s, 1.0 / 60); }
  /// A Back press, seen in the next frame; runs that frame.
  void PressBack() {
    engine::Input::InjectKey(engine::KeyCode::Escape);
    Frame();
  }
  GameObject& ClickableChild(GameObject& parent, const std::string& name) {
    GameObject& o = world_->CreateObject(name, &parent);
    o.AddComponent<engine::UIControl>(engine::Vec2{1, 1});
    return o;
  }
  static void Click(GameObject& o) { o.GetComponent<engine::UIControl>()->onClick.Invoke(); }
};

TEST_F(UIWidgets, PopInGrowsFromZeroThroughItsOvershootsToFullSizeInHalfASecond) {
  BtnPopupTarget::PopupTarget(nullptr);  // nothing to pop: no effect, no crash
  GameObject& panel = world_->CreateObject("Panel");
  panel.SetActive(false);
  BtnPopupTarget::PopupTarget(&panel);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
  Advance(0.05);
  EXPECT_NEAR(panel.transform().localScale().x, 1.3f, 0.05f);
  Advance(0.1);
  EXPECT_NEAR(panel.transform().localScale().y, 1.0f, 0.05f);
  Advance(0.4);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(panel.transform().localScale().y, 1.0f);
  // A second pop-in starts over from 0 rather than fighting a running one.
  BtnPopupTarget::PopupTarget(&panel);
  Frame();
  EXPECT_LT(panel.transform().localScale().x, 1.0f);
}

// The Back key pops the panel in; the same press does not close it. A later press closes it, and in
// that frame the close button still counts, so the panel does not come straight back; once the
// button's removal has taken effect, Back pops it in again.
TEST_F(UIWidgets, BackKeyOpensAndClosesInFrameOrder) {
  GameObject& panel = world_->CreateObject("Popup_Exit");
  GameObject& close = ClickableChild(panel, "Btn_Close");
  close.AddComponent<BtnCloseTarget>().goTarget = engine::ObjectRef(&panel);
  panel.SetActive(false);
  GameObject& back = world_->CreateObject("Btn_AndroidBack");
  back.AddComponent<BtnAndroidBack>().goTarget = engine::ObjectRef(&panel);
  Frame();
  EXPECT_TRUE(BtnAndroidBack::setObj().empty());

  PressBack();
  EXPECT_TRUE(panel.activeSelf());
  Frame();
  Frame();
  EXPECT_TRUE(panel.activeSelf()) << "the opening press closed the panel";
  ASSERT_EQ(BtnAndroidBack::setObj().size(), 1u);
  EXPECT_EQ(BtnAndroidBack::setObj()[0], &close);

  board_test::TakeSounds();
  PressBack();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(board_test::TakeSounds(), std::vector<std::string>{"wb2_MainClick"});
  Frame();
  Frame();
  EXPECT_FALSE(panel.activeSelf()) << "the closing press popped the panel in again";
  EXPECT_TRUE(BtnAndroidBack::setObj().empty());

  PressBack();
  EXPECT_TRUE(panel.activeSelf());
  Click(close);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(UIWidgets, PopupButtonPopsItsTargetInOnClick) {
  GameObject& panel = world_->CreateObject("Panel");
  panel.SetActive(false);
  GameObject& holder = world_->CreateObject("Holder");
  GameObject& btn = ClickableChild(holder, "Btn_Open");
  btn.AddComponent<BtnPopupTarget>().goTarget = engine::ObjectRef(&panel);
  Frame();
  board_test::TakeSounds();
  Click(btn);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(board_test::TakeSounds(), std::vector<std::string>{"wb2_MainClick"});
  world_->Destroy(btn);
  Frame();
}

// Inc and Dec nest; the count never goes below 0; the UI input is off exactly while shown.
TEST_F(UIWidgets, BusyOverlayFollowsTheNestedCount) {
  GameObject& holder = world_->CreateObject("Indicator");
  GameObject& overlay = world_->CreateObject("Img_Loading", &holder);
  auto& indicator = holder.AddComponent<Indicator>();
  indicator.goTarget = engine::ObjectRef(&overlay);
  Frame();
  auto& input = engine::InputSystem::Of(*world_);
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_TRUE(input.uiEnabled());

  struct Step {
    bool inc;
    int count;
  };
  const Step steps[] = {{true, 1}, {true, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}};
  for (const Step& s : steps) {
    s.inc ? Indicator::Inc() : Indicator::Dec();
    EXPECT_EQ(indicator.count.Value(), s.count);
    EXPECT_EQ(Indicator::BusyCount(), s.count);
    EXPECT_EQ(overlay.activeSelf(), s.count > 0);
    EXPECT_EQ(input.uiEnabled(), s.count == 0);
  }

  // Disabled while busy: the count resets, the overlay hides, the input returns, and messages are
  // ignored until it is enabled again.
  holder.SetActive(false);
  EXPECT_EQ(indicator.count.Value(), 0);
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_TRUE(input.uiEnabled());
  Indicator::Inc();
  EXPECT_EQ(indicator.count.Value(), 0);
  holder.SetActive(true);
  EXPECT_FALSE(overlay.activeSelf());
  Indicator::Inc();
  EXPECT_TRUE(overlay.activeSelf());
  Indicator::Dec();
}

TEST_F(UIWidgets, LoadingAnimationShowsEachSetFrameInTurn) {
  GameObject& holder = world_->CreateObject("Loading");
  GameObject& a = world_->CreateObject("A", &holder);
  GameObject& b = world_->CreateObject("B", &holder);
  GameObject& c = world_->CreateObject("C", &holder);
  // The frames are set before the component wakes (at the holder's first activation).
  holder.SetActive(false);
  auto& ani2 = holder.AddComponent<IndicatorLoadingAni>();
  ani2.goAni = {engine::ObjectRef(&a), engine::ObjectRef(), engine::ObjectRef(&b), engine::ObjectRef(&c)};
  holder.SetActive(true);
  ASSERT_EQ(ani2.listAni.size(), 3u) << "unset entries are left out";
  auto shown = [&] {
    std::string s;
    for (GameObject* o : {&a, &b, &c})
      if (o->activeSelf()) s += o->name();
    return s;
  };
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    Advance(0.1 + 1e-6);
    seen += shown() + " ";
  }
  EXPECT_EQ(seen, "A B C A ");
}

TEST_F(UIWidgets, MessageDialogWritesTheTextAndPopsIn) {
  GameObject& dialog = world_->CreateObject("Popup_Dialog");
  auto& text = world_->CreateObject("Text", &dialog).AddComponent<engine::TextRenderer>("");
  GameObject& holder = world_->CreateObject("DialogHolder");
  auto& d = holder.AddComponent<Popup_Dialog>();
  d.goTarget = engine::ObjectRef(&dialog);
  d.text = engine::Ref<engine::TextRenderer>(&text);
  dialog.SetActive(false);
  Frame();
  Popup_Dialog::PopupMsg("Network error");
  EXPECT_EQ(text.text(), "Network error");
  EXPECT_TRUE(dialog.activeSelf());
  world_->Destroy(holder);
  Frame();
  dialog.SetActive(false);
  Popup_Dialog::PopupMsg("late");  // a gone dialog is no longer told
  EXPECT_FALSE(dialog.activeSelf());
}

// What each leaving button hands to the system, and what it plays.
TEST_F(UIWidgets, LeavingButtonsOpenTheirAddressesShareOrQuit) {
  GameObject& panel = world_->CreateObject("Popup_Exit");
  GameObject& more = ClickableChild(panel, "Btn_MoreGame");
  more.AddComponent<BtnMoreGame>();
  GameObject& privacy = ClickableChild(panel, "Btn_Privacy");
  privacy.AddComponent<BtnPrivacy>();
  GameObject& share = ClickableChild(panel, "Btn_Share");
  share.AddComponent<BtnShare>();
  GameObject& quit = ClickableChild(panel, "Btn_Quit");
  quit.AddComponent<BtnExit>();
  Frame();
  board_test::TakeSounds();

  Click(more);
  Click(privacy);
  EXPECT_EQ(platform::UrlOpener::OpenedUrls(),
            (std::vector<std::string>{*BuildSettings::GetString("GooglePlayDeveloperURL"),
                                      *BuildSettings::GetString("PrivacyPolicyURL")}));
  Click(share);
  ASSERT_EQ(platform::ShareSheet::Requests().size(), 1u);
  EXPECT_EQ(platform::ShareSheet::Requests()[0].text, *BuildSettings::GetString("GooglePlayStoreURL"));
  EXPECT_EQ(platform::ShareSheet::Requests()[0].subject, "Bubble Wimbro Pop");
  EXPECT_EQ(board_test::TakeSounds().size(), 3u);

  EXPECT_FALSE(world_->quitRequested());
  Click(quit);
  EXPECT_TRUE(world_->quitRequested());
  EXPECT_EQ(world_->quitExitCode(), 0);
  EXPECT_TRUE(board_test::TakeSounds().empty()) << "quitting plays no sound";
}

// The more-games popup announces its opening to the pop-in, which pops its content in and completes
// half a second later; without a "Content" child nothing is announced and closing is at once.
TEST_F(UIWidgets, MoreGamesPopupOpensWithThePopInAndClosesThroughItsBroker) {
  GameObject& anim = world_->CreateObject("MoreGameAni");
  anim.AddComponent<BtnMoreGamePopupAni>();
  Frame();
  ASSERT_EQ(PopupMoreGame::AsyncMessageBroker().receiverCount<PopupMoreGame::MsgOnShow>(), 1u);

  GameObject& parent = world_->CreateObject("Popups");
  GameObject& popup = world_->CreateObject("Popup_MoreGame", &parent);
  GameObject& content = world_->CreateObject("Content", &popup);
  world_->CreateObject("Sibling", &parent);
  popup.SetActive(false);
  auto& more = popup.AddComponent<PopupMoreGame>();
  int hides = 0;
  engine::Subscription hideSeen = PopupMoreGame::AsyncMessageBroker().Subscribe<PopupMoreGame::MsgOnHide>(
      std::function<engine::rx::Completion(const PopupMoreGame::MsgOnHide&)>([&](const PopupMoreGame::MsgOnHide& m) {
        ++hides;
        EXPECT_EQ(m.Content, &content.transform());
        return engine::rx::Timer(0.2);
      }));

  popup.SetActive(true);
  EXPECT_EQ(parent.transform().children().back(), &popup.transform()) << "drawn above its siblings";
  EXPECT_FLOAT_EQ(content.transform().localScale().x, 0.0f);
  Advance(0.3);
  EXPECT_FALSE(more.shown());
  Advance(0.25);
  EXPECT_TRUE(more.shown());

  more.Close();
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(popup.activeSelf()) << "closing waits for its receivers";
  Advance(0.25);
  EXPECT_FALSE(popup.activeSelf());

  // Without "Content": no announcement, and the close is immediate.
  hideSeen = {};
  world_->Destroy(content);
  Frame();
  popup.SetActive(true);
  EXPECT_TRUE(more.shown() == false);
  more.Close();
  EXPECT_FALSE(popup.activeSelf());
  world_->Destroy(anim);
  Frame();
  EXPECT_EQ(PopupMoreGame::AsyncMessageBroker().receiverCount<PopupMoreGame::MsgOnShow>(), 0u);
}

}  // namespace
