// The world map's lives and honey buttons and its two hint overlays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GamePlayDatas.h"
#include "data/LocalDataManager.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "shell/Core.h"
#include "shell/GameStart.h"
#include "shell/GameStartDatas.h"
#include "shell/IRVManager.h"
#include "shell/popups/Btn_Lives.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Life_Store.h"
#include "shell/worldmap/TutorialManagerForWorldMap.h"
#include "shell/worldmap/WorldMapTestSupport.h"

namespace {

using PT = PopupManager::PopupType;
using Net = ReachabilityChecker::Status;
using Tarvello::LocalData::LocalDataManager;

class LivesAndHints : public worldmap_test::WorldMapFixture {
 protected:
  void SetUp() override {
    WorldMapFixture::SetUp();
    EnterWorldMap();
    SetNet(Net::Verified);
  }
  void TearDown() override {
    LocalDataManager::ClearCaches();
    StaticSet::IS_LOG_PET = false;
    WorldMapFixture::TearDown();
  }
  static void SetNet(Net s) { Wimbro2::GameStart::GameStart::Instance()->mIRVManager.get()->netStatusChanged(s); }
  static void SetHoney(int honey) { Tarvello::LocalData::UserDataManager::Instance()->Data().Honey.SetValue(honey); }
  static PopupManager& Popups() { return *Core::popupManager(); }
  engine::GameObject& Named(const std::string& name) {
    engine::GameObject* o = world_->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  static int Price(int row) {
    return std::stoi(*LocalDataManager::Load_SPEC_ITEM()->Find(row)->normal_price);
  }
  /// The heart tapped and the store's pop-in over.
  Popup_Life_Store& OpenStore() {
    Tap(Named("Btn_Lives"));
    Advance(0.6);  // past the 0.5 s pop-in
    Popup_Life_Store* store = Popup_Life_Store::Shown();
    EXPECT_NE(store, nullptr);
    return *store;
  }
  engine::GameObject* Under(engine::GameObject& o, const std::string& path) {
    engine::Transform* t = o.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  static int Played(const std::vector<std::string>& sounds, const std::string& id) {
    int n = 0;
    for (const std::string& s : sounds) n += s == id;
    return n;
  }
  static bool RetryShown() {
    engine::Transform* t = Popups().PopupOf(PT::ConnectLost)->transform().Find("btn_Retry");
    return t && t->gameObject().activeSelf();
  }
};

// The heart pops the store in, basic form, with the three offers' prices from the item table.
TEST_F(LivesAndHints, HeartOpensTheBasicStore) {
  Popup_Life_Store& store = OpenStore();
  EXPECT_TRUE(store.lifeBoxBasic.get()->activeSelf());
  EXPECT_FALSE(store.lifeBoxAds.get()->activeSelf());
  EXPECT_EQ(store.buy5LivesBtnPrice_TextMesh.get()->text(), std::to_string(Price(1)));
  EXPECT_EQ(store.buy10LivesBtnPrice_TextMesh.get()->text(), std::to_string(Price(2)));
  EXPECT_EQ(store.buy15LivesBtnPrice_TextMesh.get()->text(), std::to_string(Price(3)));
  EXPECT_TRUE(Popups().imgPopupBlind.get()->activeSelf());
  // The effect points come from the shown box's hearts.
  EXPECT_EQ(store.lifeEffectStartPoint_2,
            Under(*store.lifeBoxBasic.get(), "Box_Life_02/Img_Life_02")->transform().position());

  store.SetAds();
  EXPECT_FALSE(store.lifeBoxBasic.get()->activeSelf());
  EXPECT_TRUE(store.lifeBoxAds.get()->activeSelf());
  EXPECT_EQ(store.Ads_buy15LivesBtnPrice_TextMesh.get()->text(), std::to_string(Price(3)));
  EXPECT_EQ(store.lifeEffectStartPoint_1,
            Under(*store.lifeBoxAds.get(), "Box_Life_01/Img_Life_01")->transform().position());

  Tap(*Under(store.gameObject(), "Btn_Close"));
  EXPECT_EQ(Popup_Life_Store::Shown(), nullptr);
  EXPECT_FALSE(Popups().imgPopupBlind.get()->activeSelf());
}

// Every offer over (network, honey against its price): offline always ends in the connection-lost popup
// (retry hidden); online, only a balance below the price opens the honey store; otherwise nothing.
TEST_F(LivesAndHints, OffersOverNetworkAndHoney) {
  struct Case {
    Net net;
    int honeyMinusPrice;  // the balance, relative to the row's price
    bool zeroHoney;       // or a balance of 0
    PT expected;
  };
  const Case cases[] = {
      {Net::Verified, 0, true, PT::HoneyStore},   {Net::Verified, -1, false, PT::HoneyStore},
      {Net::Verified, 0, false, PT::None},        {Net::Verified, 500, false, PT::None},
      {Net::Offline, 0, true, PT::ConnectLost},   {Net::Offline, 500, false, PT::ConnectLost},
      {Net::Error, 0, false, PT::ConnectLost},    {Net::PendingVerification, -1, false, PT::ConnectLost},
  };
  for (int row = 1; row <= 3; ++row) {
    for (const Case& c : cases) {
      SCOPED_TRACE("row " + std::to_string(row) + ", net " + std::string(ReachabilityChecker::StatusName(c.net)) +
                   ", honey " + (c.zeroHoney ? "0" : "price" + std::to_string(c.honeyMinusPrice)));
      Popup_Life_Store& store = OpenStore();
      SetNet(c.net);
      const int honey = c.zeroHoney ? 0 : Price(row) + c.honeyMinusPrice;
      SetHoney(honey);
      engine::GameObject* box = store.lifeBoxBasic.get();
      const std::string n = "0" + std::to_string(row);
      const char* names[] = {"Btn_5Lives", "Btn_10Lives", "Btn_15Lives"};
      engine::GameObject* button = Under(*box, "Box_Life_" + n + "/" + names[row - 1]);
      ASSERT_NE(button, nullptr);
      Tap(*button);
      EXPECT_EQ(Popups().currentPopupType, c.expected);
      EXPECT_EQ(Popup_Life_Store::Shown() != nullptr, c.expected == PT::None);
      if (c.expected == PT::ConnectLost) { EXPECT_FALSE(RetryShown()); }
      // No lives to grant, no honey taken.
      EXPECT_EQ(Tarvello::LocalData::UserDataManager::Instance()->Data().Honey.Value(), honey);
      Popups().TurnOffAll();
      if (Popup_Life_Store* s = Popup_Life_Store::Shown()) s->Close();
      SetNet(Net::Verified);
    }
  }
}

// A missing row or a price that is not an integer is logged, and the button does nothing more; the
// network is still checked first.
TEST_F(LivesAndHints, BrokenPriceRowsAreLogged) {
  auto spec = std::make_shared<Tarvello::LocalData::SPEC_ITEM>();
  spec->SPEC_ITEM_Dic.emplace();
  Tarvello::LocalData::SPEC_ITEM_ITEM odd;
  odd.iid = 2;
  odd.normal_price = "12.5";
  spec->SPEC_ITEM_Dic->Add(2, odd);
  LocalDataManager::mSPEC_ITEM = spec;
  SetHoney(0);
  Btn_5Lives missing;
  Btn_10Lives notInteger;
  struct Case {
    Btn_LivesOffer* button;
    const char* logged;
  };
  for (const Case& c : {Case{&missing, "no item row 1"}, Case{&notInteger, "is not an integer: \"12.5\""}}) {
    engine::LogCapture log;
    c.button->OnClick();
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_EQ(Popups().currentPopupType, PT::None);
    SetNet(Net::Offline);
    c.button->OnClick();
    EXPECT_EQ(Popups().currentPopupType, PT::ConnectLost);
    Popups().TurnOffAll();
    SetNet(Net::Verified);
  }
}

// "+" by the counter closes what is open (the lives store too) and opens the honey store, with the
// popup sound.
TEST_F(LivesAndHints, HoneyAddOpensTheHoneyStore) {
  OpenStore();
  board_test::TakeSounds();
  Tap(Named("Btn_Honey_Add"));
  EXPECT_EQ(Popups().currentPopupType, PT::HoneyStore);
  EXPECT_EQ(Popup_Life_Store::Shown(), nullptr);
  EXPECT_EQ(Played(board_test::TakeSounds(), "wb2_ShowPopup"), 1);
}

// The level-start popup's play button starts the level kept ready (1) on the play scene.
TEST_F(LivesAndHints, LevelStartPlayStartsTheReadyLevel) {
  engine::GameObject* popup = Popups().TurnOn(PT::LevelStart);
  ASSERT_NE(popup, nullptr);
  engine::GameObject* play = Under(*popup, "Btn_Play");
  ASSERT_NE(play, nullptr);
  board_test::TakeSounds();
  play->GetComponent<Btn_Play>()->OnClick();
  EXPECT_EQ(GamePlayDatas::currentPlayLevel, 1);
  EXPECT_EQ(Played(board_test::TakeSounds(), "wb2_GamePlay_Click"), 1);
  Frames(3);
  EXPECT_EQ(Scenes().currentSceneType, worldmap_test::SceneType::GamePlay);
}

// The friends button opens the first hint on itself over a closed popup; tapping it puts it away.
TEST_F(LivesAndHints, FirstHint) {
  StaticSet::IS_LOG_PET = true;
  engine::LogCapture log;
  Popups().TurnOn(PT::RateMe);
  Tap(Named("Btn_Friends"));
  TutorialManagerForWorldMap& m = *Core::tutorialManagerForWorldMap();
  EXPECT_TRUE(log.Contains("TutorialManagerForWorldMap / TurnOn_TutorialPet_1"));
  EXPECT_EQ(Popups().currentPopupType, PT::None);
  EXPECT_FALSE(Popups().PopupOf(PT::RateMe)->activeSelf());
  ASSERT_NE(m.currerntTutorial.get(), nullptr);
  ASSERT_NE(m.background.get(), nullptr);
  engine::Transform& overlay = m.currerntTutorial.get()->transform();
  EXPECT_EQ(overlay.parent(), &Named("Btn_Friends").transform());
  EXPECT_EQ(overlay.localPosition(), (engine::Vec3{2.6f, -0.25f, -60}));
  EXPECT_EQ(m.background.get()->transform().parent(), &overlay);
  EXPECT_EQ(m.background.get()->transform().localPosition(), (engine::Vec3{0, 0, -17}));
  EXPECT_TRUE(GameStartDatas::isPetTutorialShowing);

  board_test::TakeSounds();
  engine::GameObject* shown = m.currerntTutorial.get();
  Tap(*Under(*shown, "Card"));
  EXPECT_TRUE(log.Contains("Tutorial_01_Pet"));
  EXPECT_EQ(Played(board_test::TakeSounds(), "wb2_ShowPopup"), 1);
  EXPECT_EQ(m.currerntTutorial.get(), nullptr);
  EXPECT_EQ(m.background.get(), nullptr);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(GameStartDatas::isPetTutorialShowing);
  EXPECT_EQ(engine::Pools::Get("PoolManager").SpawnedCount("Tutorial_01_Pet"), 0);
}

// The pet button's hint: overlay, then the centre blind, then nothing with a network or the
// connection-lost popup (retry hidden) without one.
TEST_F(LivesAndHints, SecondHintLeadsToTheCentreBlind) {
  for (Net net : {Net::Verified, Net::Offline}) {
    SCOPED_TRACE(std::string(ReachabilityChecker::StatusName(net)));
    SetNet(net);
    Tap(Named("Btn_Pet"));
    TutorialManagerForWorldMap& m = *Core::tutorialManagerForWorldMap();
    ASSERT_NE(m.currerntTutorial.get(), nullptr);
    EXPECT_EQ(m.currerntTutorial.get()->name().rfind("Tutorial_02_Pet", 0), 0u);
    EXPECT_EQ(m.background.get()->transform().localPosition(), (engine::Vec3{0, -5.15f, 5}));
    Tap(*m.currerntTutorial.get());
    ASSERT_EQ(m.currerntTutorial.get(), nullptr);
    ASSERT_NE(m.background.get(), nullptr);
    EXPECT_EQ(m.background.get()->name().rfind("Img_Popup_Blind_gradient_center", 0), 0u);
    EXPECT_TRUE(GameStartDatas::isPetTutorialShowing);
    Tap(*m.background.get());
    EXPECT_EQ(m.background.get(), nullptr);
    EXPECT_FALSE(GameStartDatas::isPetTutorialShowing);
    EXPECT_EQ(Popups().currentPopupType, net == Net::Verified ? PT::None : PT::ConnectLost);
    if (net != Net::Verified) { EXPECT_FALSE(RetryShown()); }
    Popups().TurnOffAll();
  }
}

// Opening one hint while the other is up returns the other and its blind to the pool first.
TEST_F(LivesAndHints, OneHintAtATime) {
  TutorialManagerForWorldMap& m = *Core::tutorialManagerForWorldMap();
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  m.TurnOn_TutorialPet_2();
  m.TurnOn_TutorialPet_1();
  EXPECT_EQ(pool.SpawnedCount("Tutorial_02_Pet"), 0);
  EXPECT_EQ(pool.SpawnedCount("Img_Popup_Blind_gradient"), 0);
  EXPECT_EQ(pool.SpawnedCount("Tutorial_01_Pet"), 1);
  m.TurnOn_TutorialPet_2();
  EXPECT_EQ(pool.SpawnedCount("Tutorial_01_Pet"), 0);
  EXPECT_EQ(pool.SpawnedCount("Img_Popup_Blind_Pet"), 0);
  EXPECT_EQ(pool.SpawnedCount("Tutorial_02_Pet"), 1);
  m.TurnOn_BlindGradientCenter();
  EXPECT_EQ(pool.SpawnedCount("Tutorial_02_Pet"), 0);
  EXPECT_EQ(pool.SpawnedCount("Img_Popup_Blind_gradient_center"), 1);
  m.TurnOff();
  EXPECT_EQ(pool.SpawnedCount("Img_Popup_Blind_gradient_center"), 0);
}

}  // namespace
