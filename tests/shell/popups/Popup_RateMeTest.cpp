// The rate-me popup's two answers: both close every popup at once and open the stage-clear popup on
// the next frame, though the rate-me popup itself is closed by then; OK also marks the player as having
// rated (saved) and opens the store's rating page of the build.
#include <gtest/gtest.h>

#include <string>

#include "../ShellTestSupport.h"
#include "data/BuildSettings.h"
#include "data/UserDataManager.h"
#include "engine/input/UIControl.h"
#include "platform/UrlOpener.h"
#include "shell/popups/Popup_RateMe.h"

namespace {

using namespace shell_test;
using board_test::TakeSounds;

class RateMePopup : public AppPlay {
 protected:
  void SetUp() override {
    AppPlay::SetUp();
    BuildSettings::Reset();
    platform::UrlOpener::ResetForTests();
    StartStage();
  }
  void TearDown() override {
    platform::UrlOpener::ResetForTests();
    AppPlay::TearDown();
  }
  Popup_RateMe& RateMe() { return PopupComponent<Popup_RateMe>(PT::RateMe); }
  bool Open(PT type) { return Popups().PopupOf(type)->activeSelf(); }
  static bool Rated() { return Tarvello::LocalData::UserDataManager::Instance()->IsRateMe(); }
  /// Whether the stored record (the preferences as saved) says the player has rated.
  static bool RatedInStore() {
    return engine::Prefs::GetString(Tarvello::LocalData::UserDataManager::kPrefKey).find("\"RateMe\":true") !=
           std::string::npos;
  }
};

TEST_F(RateMePopup, BothAnswersLeadToTheStageClearPopupOnTheNextFrame) {
  struct Case {
    const char* answer;
    void (Popup_RateMe::*click)();
    bool rates;
  } cases[] = {{"not now", &Popup_RateMe::OnClickNotNow, false}, {"OK", &Popup_RateMe::OnClickOK, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Popups().TurnOn(PT::Failed);
    Popups().TurnOn(PT::RateMe);
    TakeSounds();
    (RateMe().*c.click)();
    EXPECT_EQ(Played(TakeSounds(), "wb2_MainClick"), 1);
    EXPECT_FALSE(Open(PT::RateMe));
    EXPECT_FALSE(Open(PT::Failed));
    EXPECT_FALSE(Open(PT::Completed));
    EXPECT_EQ(Popups().currentPopupType, PT::None);
    EXPECT_FALSE(Rated());
    EXPECT_TRUE(platform::UrlOpener::OpenedUrls().empty());

    Frame();
    EXPECT_TRUE(Open(PT::Completed));
    EXPECT_EQ(Popups().currentPopupType, PT::Completed);
    EXPECT_EQ(Rated(), c.rates);
    EXPECT_EQ(RatedInStore(), c.rates);
    if (c.rates) {
      ASSERT_EQ(platform::UrlOpener::OpenedUrls().size(), 1u);
      const std::string& url = platform::UrlOpener::OpenedUrls()[0];
      EXPECT_EQ(url, Popup_RateMe::RatingPageAddress().value_or(""));
      EXPECT_EQ(url.rfind("https://play.google.com/store/apps/details?id=", 0), 0u) << "an app-details address";
    } else {
      EXPECT_TRUE(platform::UrlOpener::OpenedUrls().empty());
    }
    Advance(0.5);
    EXPECT_TRUE(Open(PT::Completed));  // opened once, and nothing else follows
    EXPECT_EQ(platform::UrlOpener::OpenedUrls().size(), c.rates ? 1u : 0u);
    Popups().TurnOffAll();
  }
}

// Its template: the two answers are bound to its buttons.
TEST_F(RateMePopup, TemplateBindsTheAnswersToItsButtons) {
  for (const char* button : {"Btn_NotNow", "Btn_OK"}) {
    SCOPED_TRACE(button);
    Popups().TurnOn(PT::RateMe);
    engine::Transform* b = Popups().PopupOf(PT::RateMe)->transform().Find(button);
    ASSERT_NE(b, nullptr);
    b->gameObject().GetComponent<engine::UIControl>()->onClick.Invoke();
    Frame();
    EXPECT_EQ(Popups().currentPopupType, PT::Completed);
    EXPECT_EQ(Rated(), std::string(button) == "Btn_OK");
    Popups().TurnOffAll();
  }
}

}  // namespace
