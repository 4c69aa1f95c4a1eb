#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/PopupManager.h"
#include "stage/InGame_PopupItem.h"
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
