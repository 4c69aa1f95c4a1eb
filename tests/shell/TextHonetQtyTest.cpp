// The honey counter's text follows the stored honey from its start on.
#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "shell/TextHonetQty.h"

namespace {

class HoneyCounterText : public board_test::PlayFixture {};

// The value at start (with group separators), then every change made anywhere, also by IncHoney.
TEST_F(HoneyCounterText, ShowsTheStoredHoneyAndEachChange) {
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  users->Data().Honey = 1234567;
  engine::GameObject& o = world_->CreateObject("Text_Honey");
  auto& text = o.AddComponent<engine::TextRenderer>("");
  o.AddComponent<TextHonetQty>();
  world_->Step(0.01);
  EXPECT_EQ(text.text(), "1,234,567");
  users->IncHoney(2);
  EXPECT_EQ(text.text(), "1,234,569");
  users->Data().Honey = 0;
  EXPECT_EQ(text.text(), "0");

  o.world().Destroy(o);
  users->Data().Honey = 5;  // the destroyed counter is no longer told
}

}  // namespace
