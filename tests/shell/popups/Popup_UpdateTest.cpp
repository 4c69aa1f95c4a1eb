// The update notice: the store page chosen by the device and the store build, its template's parts and
// buttons, its place in front of what carries it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "data/BuildSet.h"
#include "data/BuildSettings.h"
#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/TextRenderer.h"
#include "platform/UrlOpener.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Update.h"

namespace {

using RP = StaticSet::RuntimePlatform;
using Store = BuildSet::PlatformType;

class UpdateNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    engine::Resources::SetRoots({BS_ASSETS_DIR});
    BuildSettings::Reset();
    platform::UrlOpener::ResetForTests();
    PopupManager::RegisterPanelTemplates();
    notice_ = engine::Pools::Get("PoolManager").Spawn("Popup_Update");
    ASSERT_NE(notice_, nullptr);
    update_ = notice_->GetComponent<Popup_Update>();
    ASSERT_NE(update_, nullptr);
  }
  void TearDown() override {
    BuildSet::CurrentPlatformType = Store::android;
    platform::UrlOpener::ResetForTests();
    BuildSettings::Reset();
    engine::Resources::Reset();
    engine::Log::SetStderr(true);
  }
  static std::string Setting(const char* key) { return BuildSettings::GetString(key).value_or(""); }

  engine::World world_;
  engine::GameObject* notice_ = nullptr;
  Popup_Update* update_ = nullptr;
};

// Off Android the device decides (the App Store on an iPhone, Google Play elsewhere); on Android the
// store build does, and an ios build there opens nothing. Every address is a build setting.
TEST_F(UpdateNotice, StorePageFollowsTheDeviceAndTheStoreBuild) {
  const std::string play = Setting("GooglePlayStoreURL"), apple = Setting("AppStoreURL"),
                    amazon = Setting("AmazonAppStoreURL");
  ASSERT_FALSE(play.empty() || apple.empty() || amazon.empty());
  EXPECT_NE(play, apple);
  EXPECT_NE(play, amazon);
  struct Case {
    RP device;
    Store store;
    std::optional<std::string> page;
  } cases[] = {
      {RP::IPhone, Store::android, apple},    {RP::IPhone, Store::ios, apple},
      {RP::Other, Store::amazon, play},       {RP::WindowsEditor, Store::ios, play},
      {RP::Android, Store::android, play},    {RP::Android, Store::amazon, amazon},
      {RP::Android, Store::ios, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.device) * 10 + static_cast<int>(c.store));
    EXPECT_EQ(Popup_Update::StorePageAddress(c.device, c.store), c.page);
  }
}

// The update button opens the page of this desktop build (Google Play), whatever the store build says.
TEST_F(UpdateNotice, UpdateButtonOpensTheStorePage) {
  BuildSet::CurrentPlatformType = Store::amazon;
  update_->updateBtn.get()->GetComponent<engine::UIControl>()->onClick.Invoke();
  ASSERT_EQ(platform::UrlOpener::OpenedUrls().size(), 1u);
  EXPECT_EQ(platform::UrlOpener::OpenedUrls()[0], Setting("GooglePlayStoreURL"));
}

// The notice's text is set from outside; each button shows and hides on demand (nothing happens for a
// button the notice lacks); OK and close put the notice away; shown again it stands at (0, 0, -32).
TEST_F(UpdateNotice, TextButtonsAndPlace) {
  update_->SetUpdateText("Version 2 is out.");
  EXPECT_EQ(update_->noti_text.get()->text(), "Version 2 is out.");
  Popup_Update& u = *update_;
  struct Case {
    engine::ObjectRef* button;
    std::function<void()> on, off;
  };
  const Case cases[] = {{&u.closeBtn, [&u] { u.TurnOnCloseBtn(); }, [&u] { u.TurnOffCloseBtn(); }},
                        {&u.updateBtn, [&u] { u.TurnOnUpdateBtn(); }, [&u] { u.TurnOffUpdateBtn(); }},
                        {&u.okBtn, [&u] { u.TurnOnOKBtn(); }, [&u] { u.TurnOffOKBtn(); }}};
  for (const Case& c : cases) {
    engine::GameObject* b = c.button->get();
    ASSERT_NE(b, nullptr);
    c.off();
    EXPECT_FALSE(b->activeSelf()) << b->name();
    c.on();
    EXPECT_TRUE(b->activeSelf()) << b->name();
    const engine::ObjectRef kept = *c.button;
    *c.button = {};
    c.off();
    EXPECT_TRUE(b->activeSelf()) << b->name();
    *c.button = kept;
  }
  for (engine::ObjectRef Popup_Update::*button : {&Popup_Update::okBtn, &Popup_Update::closeBtn}) {
    notice_->SetActive(false);
    notice_->transform().SetLocalPosition({1, 2, 3});
    notice_->SetActive(true);
    EXPECT_EQ(notice_->transform().localPosition().z, -32);
    EXPECT_EQ(notice_->transform().localPosition().x, 0);
    (update_->*button).get()->GetComponent<engine::UIControl>()->onClick.Invoke();
    EXPECT_FALSE(notice_->activeSelf());
  }
}

}  // namespace
