#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "shell/GameDataManager.h"
#include "shell/GameStartDatas.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/InGame_PopupItem.h"
#include "stage/PurchaseTestSupport.h"
#include "stage/StageEndSteps.h"

using namespace board_test;
using GPD = GamePlayDatas;

namespace {

class PopupItem : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    StageEndSteps::Add();
    PopupManager::CreateInScene(*world_);
    BuildMap("N1N2N3");
    item_ = InGame_PopupItem::FindInstance();
    ASSERT_NE(item_, nullptr);
  }
  bool On(engine::ObjectRef& r) { return r.get() && r.get()->activeSelf(); }
  static bool Has(const std::vector<std::string>& v, const char* id) { return std::find(v.begin(), v.end(), id) != v.end(); }
  InGame_PopupItem* item_ = nullptr;
};

// The five-more-bubbles page: shown with the dimmer and top bar, its price from the item table, the
// buy-request music instead of the stage's, state PLUS_5.
TEST_F(PopupItem, FiveMoreBubblesPageOpens) {
  GPD::isBuying = true;
  TakeSounds();
  item_->Popup_Buy_Item("Plus_bubble5");
  EXPECT_TRUE(On(item_->item_5Bubbles) && On(item_->Balck_BG) && On(item_->Top_Bar));
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::PLUS_5);
  EXPECT_EQ(item_->itemId, "Plus_bubble5");
  EXPECT_TRUE(item_->is5BubblesOn);
  EXPECT_FALSE(GPD::isBuying);
  EXPECT_FALSE(item_->text5BubblesPrice->text().empty());
  EXPECT_TRUE(Has(TakeSounds(), "Wb2_BuyItemRequest_Bgm"));
}

// Any other mode shows only the dimmer and the top bar and leaves the state alone.
TEST_F(PopupItem, AnotherModeShowsOnlyTheDimmer) {
  GPD::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
  item_->Popup_Buy_Item("Nothing");
  EXPECT_TRUE(On(item_->Balck_BG) && On(item_->Top_Bar));
  EXPECT_FALSE(On(item_->item_5Bubbles));
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
}

// Declining plays the fail-close sound; closing after a purchase only the close sound, and the
// flag is back for the next close.
TEST_F(PopupItem, CloseSoundDependsOnWhetherTheOfferWasBought) {
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought ? "after a purchase" : "declined");
    item_->Popup_Buy_Item("Plus_bubble5");
    item_->isFailSound = !bought;
    TakeSounds();
    item_->Close_Popup(true);
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(Has(sounds, "wb2_GameFailPopupClose"), !bought);
    EXPECT_EQ(Has(sounds, "wb2_ClosePopup"), bought);
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    EXPECT_FALSE(On(item_->item_5Bubbles) || On(item_->Balck_BG) || On(item_->Top_Bar));
    EXPECT_TRUE(item_->isFailSound);
  }
}

}  // namespace

// ---- Booster pages, buying, closing, retry and give up ----


namespace {

using namespace purchase_test;

// Price group "7" holds three rows, listed out of key order with a row of another group among them;
// its sale counts differ from its normal counts.
const std::initializer_list<PriceRow> kRows = {{905, "7", "10", "1", "7", "2"},
                                               {801, "8", "99", "9", "98", "9"},
                                               {903, "7", "20", "2", "14", "4"},
                                               {901, "7", "30", "3", "21", "6"}};

class BoosterPages : public PurchaseFixture {
 protected:
  std::string Text(const std::string& path) {
    engine::GameObject* o = Under(path);
    return o ? o->GetComponent<engine::TextRenderer>()->text() : "<missing>";
  }
  static std::string Slot(int k) { return "Popup_Ingame_item_01/Item_Slot_" + std::to_string(k + 1); }
};

// Each page shows its slots from the tables: a price group fills three slots in table order and keeps
// their keys, a single offer fills one from the booster's own row; on sale the sale box, the tag and
// (for a group) the sale count. The buy button of a slot charges and grants what that slot shows,
// also on a single-offer page whose slot 0 still holds a key left by another page.
TEST_F(BoosterPages, FillChargeAndGrant) {
  struct Case {
    const char* name;
    const char* grp;
    bool onsale;
    std::vector<std::string> counts, prices, sales, normals;
    int press;  // the slot whose buy button is pressed
    int charge, grant;
  };
  const Case cases[] = {
      {"group", "7", false, {"x 1", "x 2", "x 3"}, {"10", "20", "30"}, {}, {}, 2, 30, 3},
      {"group on sale", "7", true, {"x 2", "x 4", "x 6"}, {"", "", ""}, {"7", "14", "21"}, {"10", "20", "30"}, 2, 21, 6},
      {"single", "0", false, {"x 4"}, {"50"}, {}, {}, 0, 50, 4},
      {"single on sale", "0", true, {"x 4"}, {""}, {"35"}, {"50"}, 0, 35, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTables({Booster(9, c.grp, c.onsale), Booster(10, "7", false)}, kRows);
    Data().Honey = 100;
    const int owned = Data().ItemInfo.item_1.Value();
    item_->Popup_Buy_Item("Swatter");  // leaves the group's first key in slot 0
    item_->Popup_Buy_Item("Rainbow");
    ASSERT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::RAINBOW);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const bool shown = k < static_cast<int>(c.counts.size());
      ASSERT_EQ(On(Under(Slot(k))), shown);
      if (!shown) continue;
      EXPECT_EQ(Text(Slot(k) + "/Text_Count"), c.counts[k]);
      EXPECT_EQ(Text(Slot(k) + "/Btn_Buy_" + std::to_string(k + 1) + "/Text_Price"), c.prices[k]);
      const std::string box = Slot(k) + "/Btn_Buy_" + std::to_string(k + 1) + "/Sale_Box";
      EXPECT_EQ(On(Under(box)), c.onsale);
      EXPECT_EQ(On(Under(Slot(k) + "/SaleTag")), c.onsale);
      if (c.onsale) {
        EXPECT_EQ(Text(box + "/Text_Sale"), c.sales[k]);
        EXPECT_EQ(Text(box + "/Text_Normal"), c.normals[k]);
      }
    }
    if (std::string(c.grp) != "0") {
      EXPECT_EQ(item_->p_idx_type_index, (std::array<int, 3>{905, 903, 901}));
    }

    // The stage has not started play, so the bought booster is not used at once: the grant shows whole.
    loadingShown_->count = 0;
    Press(Slot(c.press) + "/Btn_Buy_" + std::to_string(c.press + 1));
    EXPECT_EQ(Data().Honey.Value(), 100 - c.charge);
    EXPECT_EQ(Data().ItemInfo.item_1.Value(), owned + c.grant);
    EXPECT_EQ(Saved()["Honey"], 100 - c.charge);
    EXPECT_EQ(Saved()["ItemInfo"]["item_1"], owned + c.grant);
    EXPECT_EQ(loadingShown_->count, 1);
    EXPECT_FALSE(On(loading_));
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    EXPECT_FALSE(On(item_->item_Rainbow) || On(item_->Balck_BG));
  }
}

// A price equal to the honey buys and leaves none; one honey short charges nothing, shows no loading
// screen and opens the honey store over the page.
TEST_F(BoosterPages, EqualHoneyBuysOneShortOpensTheHoneyStore) {
  UseTables({Booster(9, "7", false)}, kRows);
  for (int honey : {20, 19}) {
    SCOPED_TRACE(honey);
    popups_->TurnOffAll();
    Data().Honey = honey;
    const int owned = Data().ItemInfo.item_1.Value();
    loadingShown_->count = 0;
    item_->Popup_Buy_Item("Rainbow");
    Press(Slot(1) + "/Btn_Buy_2");
    const bool bought = honey == 20;
    EXPECT_EQ(Data().Honey.Value(), bought ? 0 : honey);
    EXPECT_EQ(Data().ItemInfo.item_1.Value(), owned + (bought ? 2 : 0));
    EXPECT_EQ(loadingShown_->count, bought ? 1 : 0);
    EXPECT_EQ(popups_->currentPopupType, bought ? PopupManager::PopupType::None : PopupManager::PopupType::HoneyStore);
    EXPECT_EQ(GPD::currentIngamePopupState, bought ? INGAME_POPUP_STATE::NONE : INGAME_POPUP_STATE::RAINBOW);
  }
}

// After a press, further presses do nothing until a page is opened again or a popup is opened.
TEST_F(BoosterPages, ASecondPressWaitsForAReopenOrAPopup) {
  UseTables({Booster(9, "7", false)}, kRows);
  Data().Honey = 100;
  item_->Popup_Buy_Item("Rainbow");
  item_->Buy_Item_Type1();
  EXPECT_EQ(Data().Honey.Value(), 90);
  TakeSounds();
  item_->Buy_Item_Type1();
  EXPECT_EQ(Data().Honey.Value(), 90);
  EXPECT_TRUE(TakeSounds().empty());
  item_->Popup_Buy_Item("Rainbow");
  item_->Buy_Item_Type1();
  EXPECT_EQ(Data().Honey.Value(), 80);
  item_->Buy_Item_Type1();
  EXPECT_EQ(Data().Honey.Value(), 80);
  popups_->TurnOn(PopupManager::PopupType::Quit);
  item_->Buy_Item_Type1();
  EXPECT_EQ(Data().Honey.Value(), 70);
}

// A press whose offer row is missing charges nothing, grants nothing and shows no loading screen: a
// booster page whose price rows are gone, and the five-more page without row 11.
TEST_F(BoosterPages, AMissingOfferRowBuysNothing) {
  Data().Honey = 500;
  const int owned = Data().ItemInfo.item_1.Value();
  UseTables({Booster(9, "7", false)}, kRows);
  item_->Popup_Buy_Item("Rainbow");
  UseTables({Booster(9, "7", false)}, {});
  engine::LogCapture log;
  item_->Buy_Item_Type1();
  EXPECT_TRUE(log.Contains("price row 905"));

  item_->Popup_Buy_Item("Plus_bubble5");
  const int balls = Shoot().ballCount;
  item_->Buy_Item();
  EXPECT_TRUE(log.Contains("item 11"));
  EXPECT_EQ(Data().Honey.Value(), 500);
  EXPECT_EQ(Data().ItemInfo.item_1.Value(), owned);
  EXPECT_EQ(Shoot().ballCount, balls);
  EXPECT_EQ(loadingShown_->count, 0);
  EXPECT_EQ(popups_->currentPopupType, PopupManager::PopupType::None);
}

// Every booster mode shows its own page alone, with the dimmer and the top bar, and sets its state.
TEST_F(BoosterPages, EachModeOpensItsPage) {
  struct Case {
    const char* mode;
    engine::ObjectRef InGame_PopupItem::*page;
    INGAME_POPUP_STATE state;
  };
  const Case cases[] = {{"Rainbow", &InGame_PopupItem::item_Rainbow, INGAME_POPUP_STATE::RAINBOW},
                        {"LongGuide", &InGame_PopupItem::item_LongGuide, INGAME_POPUP_STATE::LONG_GUIDE},
                        {"Hammer", &InGame_PopupItem::item_Hammer, INGAME_POPUP_STATE::HONEY_DIPPER},
                        {"Swatter", &InGame_PopupItem::item_Swatter, INGAME_POPUP_STATE::SWATTER},
                        {"Fireball", &InGame_PopupItem::item_Fireball, INGAME_POPUP_STATE::FIRE_BALL}};
  item_->Popup_Buy_Item("Plus_bubble5");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    item_->Popup_Buy_Item(c.mode);
    for (const Case& other : cases) EXPECT_EQ(On(item_->*other.page), &other == &c) << other.mode;
    EXPECT_FALSE(On(item_->item_5Bubbles));
    EXPECT_FALSE(item_->is5BubblesOn);
    EXPECT_TRUE(On(item_->Balck_BG) && On(item_->Top_Bar));
    EXPECT_EQ(item_->itemId, c.mode);
    EXPECT_EQ(GPD::currentIngamePopupState, c.state);
  }
  // Closing a booster page hides it with the dimmer and the top bar, with the close sound only.
  TakeSounds();
  item_->Close_Popup(true);
  EXPECT_FALSE(On(item_->item_Fireball) || On(item_->Balck_BG) || On(item_->Top_Bar));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_ClosePopup"});
}

// The dimmer at the popup's back takes the touches that miss the page: a tap on the booster row reaches
// no booster button while a page shows.
TEST_F(BoosterPages, TheDimmerTakesTouchesBehindThePage) {
  item_->Popup_Buy_Item("Rainbow");
  engine::UIControl* hit = engine::UIInput::HitTest({320 - 2.5f * 100, 480 - 4.2f * 100});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), item_->Balck_BG.get());
  hit = engine::UIInput::HitTest({320 + 1.3f * 100, 480 + 1.1f * 100});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name(), "Btn_Buy_1");
}

// The top bar's honey, with group separators.
TEST_F(BoosterPages, TopBarShowsTheHoney) {
  Data().Honey = 1234567;
  item_->SetTopUIText();
  EXPECT_EQ(item_->honey_count->text(), "1,234,567");
}

// Declining the five-more offer stops the stage's music and the buy-request music; closing it after a
// purchase leaves the music that the purchase started.
TEST_F(BoosterPages, ClosingTheOfferAndTheMusic) {
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought ? "after a purchase" : "declined");
    item_->Popup_Buy_Item("Plus_bubble5");
    EXPECT_TRUE(engine::Audio::IsPlaying("Wb2_BuyItemRequest_Bgm"));
    AudioPlay_Manager::InGame_BGM_Play();
    item_->isFailSound = !bought;
    item_->Close_Popup(true);
    EXPECT_EQ(engine::Audio::IsPlaying("wb2_InGame_BGM"), bought);
    if (!bought) {
      EXPECT_FALSE(engine::Audio::IsPlaying("Wb2_BuyItemRequest_Bgm"));
    }
  }
}

// Retry: the stage is cleared away at once, the record saved, and 1.5 s later the popups close and the
// stage starts again. Give up: the world map is told the stage failed, the stage is cleared away, and
// 1.5 s later the popups close.
TEST_F(BoosterPages, RetryAndGiveUpWaitOneAndAHalfSeconds) {
  Advance(3.5);  // the goal card has closed
  for (bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retry" : "give up");
    ASSERT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::IDLE;
    GPD::isAfterStuck = true;
    popups_->TurnOn(PopupManager::PopupType::Failed);
    engine::Prefs::SetString(UserDataManager::kPrefKey, "");
    TakeSounds();
    if (retry)
      item_->Click_Retry();
    else
      item_->Click_Close();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{retry ? "wb2_GamePlay_Click" : "wb2_MainClick"});
    EXPECT_FALSE(GPD::isAfterStuck);  // the stage's leftovers are cleared at once
    EXPECT_EQ(GPD::isRetrying, retry);
    EXPECT_EQ(Saved().is_null(), !retry);
    EXPECT_EQ(GameStartDatas::currentWorldMapState, retry ? GameStartDatas::WorldMapState::IDLE
                                                          : GameStartDatas::WorldMapState::STATE_STAGE_FAILED);
    Advance(1.4);
    EXPECT_EQ(popups_->currentPopupType, PopupManager::PopupType::Failed);
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    Advance(0.15);
    EXPECT_FALSE(GPD::isRetrying);
    EXPECT_EQ(popups_->currentPopupType, PopupManager::PopupType::None);
    EXPECT_FALSE(On(popups_->PopupOf(PopupManager::PopupType::Failed)));
    // A retry starts the stage anew: its goal card shows again.
    EXPECT_EQ(GPD::currentIngamePopupState == INGAME_POPUP_STATE::MODE, retry);
    Advance(3.5);
  }
}

// A page's close button acts by its page: the five-more page declines the offer; a booster page opened
// from the stuck offer retries or gives up as that offer chose; otherwise play goes on.
TEST_F(BoosterPages, CloseButtonActsByItsPage) {
  struct Case {
    const char* page;
    bool afterStuck, retryInStuck;
    bool declined, retrying, gaveUp;
  };
  const Case cases[] = {
      {"Popup_fail", false, false, true, false, false},
      {"Popup_Ingame_item_01", true, true, false, true, false},
      {"Popup_Ingame_item_04", true, false, false, false, true},
      {"Popup_Ingame_item_05", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::IDLE;
    Clear().isOpenPopup = false;
    GPD::isRetrying = false;
    GPD::isAfterStuck = c.afterStuck;
    GPD::willRetryInStuck = c.retryInStuck;
    item_->Popup_Buy_Item(std::string(c.page) == "Popup_fail" ? "Plus_bubble5" : "Swatter");
    Press(std::string(c.page) + "/Btn_Close");
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    EXPECT_FALSE(On(item_->Balck_BG));
    EXPECT_EQ(Clear().isOpenPopup, c.declined);
    EXPECT_EQ(GPD::isRetrying, c.retrying);
    EXPECT_EQ(GameStartDatas::currentWorldMapState == GameStartDatas::WorldMapState::STATE_STAGE_FAILED, c.gaveUp);
    Advance(1.6);
  }
}

// The retry wheel's button shows one face: free while a free spin is in hand or its time has come, else
// the ad face (an ad spin is always possible, so the honey face never shows). It is chosen each time
// the five-more page opens.
TEST_F(BoosterPages, RetryWheelButtonFace) {
  const DateTime now = DateTime::FromParts(2025, 5, 1, 12, 0, 0, 0, DateTime::Kind::Local);
  DateTime::SetNowForTests(now);
  struct Case {
    const char* name;
    int freeSpins;
    int64_t availableInSeconds;
    const char* face;
  };
  const Case cases[] = {{"a free spin in hand", 1, 600, "Btn_FreeSpin"},
                        {"its time has come", 0, 0, "Btn_FreeSpin"},
                        {"cooling down", 0, 600, "Btn_ADSpin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDataManager::RetrySpinManager.SetFreeSpinInfo(c.freeSpins, c.availableInSeconds);
    item_->Close_Popup(true);
    item_->Popup_Buy_Item("Plus_bubble5");
    for (const char* face : {"Btn_FreeSpin", "Btn_ADSpin", "Btn_HoneySpin"})
      EXPECT_EQ(On(Under(std::string("Popup_fail/Btn_RetrySpin/") + face)), std::string(face) == c.face) << face;
  }
  DateTime::SetNowForTests(std::nullopt);
  GameDataManager::RetrySpinManager = RetrySpinInfoManager{};
}

// The retry wheel's moves reward: the offer's state, and the character back in front.
TEST_F(BoosterPages, AddMoreMove) {
  engine::Transform& darari = world_->Find("Darari_Set")->transform();
  darari.SetLocalPosition({-2.5f, -2.75f, -300});
  item_->AddMoreMove();
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::PLUS_5);
  EXPECT_EQ(darari.localPosition(), (engine::Vec3{-2.5f, -2.75f, 0}));
}

}  // namespace
