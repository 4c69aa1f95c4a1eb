#include <gtest/gtest.h>

#include <string>

#include "board/BoardTestSupport.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_ScoreManager.h"

using namespace board_test;

namespace {

class ScoreManager : public PlayFixture {
 protected:
  GamePlay_ScoreManager& Score() {
    return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  }
};

// Points add up and the text shows the total with thousands separators; a stage start sets both back.
TEST_F(ScoreManager, AddsPointsAndShowsTheTotalGroupedByThousands) {
  BuildMap("N1");
  GamePlay_ScoreManager& s = Score();
  engine::TextRenderer& text = world_->Find("GamePlay_ScoreManager")->AddComponent<engine::TextRenderer>();
  s.Current_Score_txt_Port = &text;
  struct Step {
    int add;
    int total;
    const char* shown;
  } steps[] = {{20, 20, "20"}, {0, 20, "20"}, {980, 1000, "1,000"}, {1233567, 1234567, "1,234,567"}, {-1234667, -100, "-100"}};
  for (const Step& st : steps) {
    s.AddScore(st.add);
    EXPECT_EQ(s.Current_Score, st.total);
    EXPECT_EQ(text.text(), st.shown);
  }
  GamePlayScene::StartLevel(900);  // the stage controller starts the score manager again
  EXPECT_EQ(s.Current_Score, 0);
  EXPECT_EQ(text.text(), "0");
}

// Without a score text the score still counts.
TEST_F(ScoreManager, CountsWithoutAText) {
  BuildMap("N1");
  Score().AddScore(500);
  EXPECT_EQ(Score().Current_Score, 500);
}

}  // namespace
