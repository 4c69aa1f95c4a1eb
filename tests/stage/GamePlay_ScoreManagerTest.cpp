#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/StageHudSteps.h"

using namespace board_test;

namespace {

/// The three star points of a stage record; nullopt leaves the field out.
struct Points {
  std::optional<std::string> p1, p2, p3;
};

class ScoreManager : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    StageHudSteps::Add();
  }
  /// Starts level 900 (one bubble) with these star points.
  void Start(const Points& p) {
    nlohmann::json j = {{"gid", "900"},  {"balls", "30"},
                        {"map_data", "N1"}, {"cluster_count", "12"},
                        {"color_count", "N1:25,N2:25,N3:25,N4:25"}, {"controller", 1}, {"pot_count", "0,5"}};
    if (p.p1) j["star_point_1"] = *p.p1;
    if (p.p2) j["star_point_2"] = *p.p2;
    if (p.p3) j["star_point_3"] = *p.p3;
    fs::path file = dir_ / "assets" / "MapData" / "map_900";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << j.dump();
    Tarvello::LocalData::MapDataManager::ResetForTests();
    GamePlayScene::StartLevel(900);
    TakeSounds();
  }
  GamePlay_ScoreManager& Score() {
    return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  }
  engine::GameObject& Hud(const std::string& name) {
    engine::Transform* t = world_->Find("Top_UI")->transform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t->gameObject();
  }
  float MaskX() { return Hud("Score_Guage/Score_Guage_Mask").transform().localPosition().x; }
  float MarkerX(const std::string& name) { return Hud("Score_Guage/" + name).transform().localPosition().x; }
  /// Which lit markers show, as "1 2 3" ("" for none).
  std::string Lit() {
    std::string out;
    for (int k = 1; k <= 3; ++k)
      if (Hud("Score_Guage/star_" + std::to_string(k) + "_On").activeSelf()) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out;
  }
  /// The spawned instances of a template under the effect holder.
  std::vector<engine::GameObject*> Effects(const std::string& prefix) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* c : world_->Find("Effect_Set")->transform().children())
      if (c->gameObject().name().rfind(prefix + "(Clone)", 0) == 0 && Pool().IsSpawned(c->gameObject()))
        out.push_back(&c->gameObject());
    return out;
  }
  /// The number of the lit marker a world point sits on (0 for none).
  int MarkerAt(engine::Vec3 p) {
    for (int k = 1; k <= 3; ++k) {
      engine::Vec3 m = Hud("Score_Guage/star_" + std::to_string(k) + "_On").transform().position();
      if (std::abs(m.x - p.x) < 1e-3f && std::abs(m.y - p.y) < 1e-3f) return k;
    }
    return 0;
  }
  int Count(const std::vector<std::string>& sounds, const std::string& id) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
  }
};

// Points add up and the text shows the total with thousands separators; a stage start sets both back.
TEST_F(ScoreManager, AddsPointsAndShowsTheTotalGroupedByThousands) {
  Start({});
  GamePlay_ScoreManager& s = Score();
  engine::TextRenderer& text = *s.Current_Score_txt_Port;
  EXPECT_EQ(text.text(), "0");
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

// Without a HUD the score still counts and stars are still judged.
TEST_F(ScoreManager, CountsWithoutAHud) {
  BuildMap("N1");
  GamePlay_ScoreManager& s = Score();
  for (engine::ObjectRef* r : {&s.star_1_On_Port, &s.star_2_On_Port, &s.star_3_On_Port, &s.star_1_Off_Port,
                               &s.star_2_Off_Port, &s.star_3_Off_Port, &s.Score_Guage_Mask_Port, &s.Effect_Set})
    r->reset();
  s.Current_Score_txt_Port.reset();
  Score().AddScore(3500);
  Score().AddScore(0);
  world_->Advance(2.5);
  EXPECT_EQ(Score().Current_Score, 3500);
  EXPECT_EQ(Score().GetStarCount(), 3);
  EXPECT_TRUE(Score().isStar_2_get);
}

// The thresholds of the stage record: all zero (or all missing) take the defaults; a single zero stays;
// a missing point reads as 0, an empty or non-numeric one too, logged; a zero three-star score lays the markers out
// over the full score instead of dividing by zero.
TEST_F(ScoreManager, ThresholdsMarkersAndFullScoreComeFromTheStarPoints) {
  struct Case {
    Points points;
    float a, b, c, full;
    float m1, m2, m3;  // marker x
    bool logged;
    int starsAtZero;
  } cases[] = {
      {{"3500", "7500", "12000"}, 3500, 7500, 12000, 12000, 3500 * 2.23f / 12000, 7500 * 2.23f / 12000, 2.23f, false, 0},
      {{"0", "0", "0"}, 1000, 2000, 3000, 3000, 2.23f / 3, 2 * 2.23f / 3, 2.23f, false, 0},
      {{}, 1000, 2000, 3000, 3000, 2.23f / 3, 2 * 2.23f / 3, 2.23f, false, 0},
      {{std::nullopt, std::nullopt, "2500"}, 0, 0, 2500, 2500, 0, 0, 2.23f, false, 2},
      {{"500", "0", "900"}, 500, 0, 900, 900, 500 * 2.23f / 900, 0, 2.23f, false, 2},
      {{" 1500 ", "+2500", "4000.5"}, 1500, 2500, 4000.5f, 4000.5f, 1500 * 2.23f / 4000.5f, 2500 * 2.23f / 4000.5f, 2.23f, false, 0},
      {{"abc", "", "2000"}, 0, 0, 2000, 2000, 0, 0, 2.23f, true, 2},
      {{"10x", "nan", "inf"}, 1000, 2000, 3000, 3000, 2.23f / 3, 2 * 2.23f / 3, 2.23f, true, 0},
      {{"500", "900", "0"}, 500, 900, 0, 3000, 500 * 2.23f / 3000, 900 * 2.23f / 3000, 0, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points.p1.value_or("(none)") + "/" + c.points.p2.value_or("(none)") + "/" + c.points.p3.value_or("(none)"));
    engine::LogCapture log;
    Start(c.points);
    GamePlay_ScoreManager& s = Score();
    EXPECT_FLOAT_EQ(s.score_A, c.a);
    EXPECT_FLOAT_EQ(s.score_B, c.b);
    EXPECT_FLOAT_EQ(s.score_C, c.c);
    EXPECT_FLOAT_EQ(s.fullScore, c.full);
    EXPECT_NEAR(MarkerX("star_1_On"), c.m1, 1e-5f);
    EXPECT_NEAR(MarkerX("star_1_Off"), c.m1, 1e-5f);
    EXPECT_NEAR(MarkerX("star_2_On"), c.m2, 1e-5f);
    EXPECT_NEAR(MarkerX("star_2_Off"), c.m2, 1e-5f);
    EXPECT_NEAR(MarkerX("star_3_On"), c.m3, 1e-5f);
    EXPECT_NEAR(MarkerX("star_3_Off"), c.m3, 1e-5f);
    EXPECT_EQ(log.Contains("star_point"), c.logged);
    EXPECT_EQ(s.GetStarCount(), c.starsAtZero);
    world_->Advance(0.4);
    EXPECT_FLOAT_EQ(MaskX(), -0.3f);
  }
}

// Star counts come from the score alone, with equality counting and float comparisons.
TEST_F(ScoreManager, StarCountFollowsTheScore) {
  Start({"1000", "2000", "3000"});
  struct Case {
    int score, stars;
  } cases[] = {{-5, 0}, {0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {99999, 3}};
  for (const Case& c : cases) {
    Score().Current_Score = c.score;
    EXPECT_EQ(Score().GetStarCount(), c.stars) << c.score;
  }
  Start({"1000", "2000", "16777217"});  // 16777216 as a float
  Score().Current_Score = 16777216;
  EXPECT_EQ(Score().GetStarCount(), 3);
}

// The gauge tweens to the score over 0.3 s, never past the three-star score; AddScore(0) tweens again
// to the same place.
TEST_F(ScoreManager, GaugeTweensToTheScoreCappedAtTheThreeStarScore) {
  struct Case {
    Points points;
    std::vector<int> adds;
    float x;
  } cases[] = {
      {{"1000", "2000", "3000"}, {1500}, 1500 * 2.23f / 3000 - 0.3f},
      {{"1000", "2000", "3000"}, {3500}, 1.93f},
      {{"1000", "2000", "3000"}, {3500, 0}, 1.93f},
      {{"1000", "2000", "6000"}, {4000, 500}, 4500 * 2.23f / 6000 - 0.3f},
      {{"500", "900", "0"}, {2000}, 2000 * 2.23f / 3000 - 0.3f},
      {{"500", "900", "0"}, {5000}, 1.93f},
      {{"0", "0", "900"}, {-100}, -100 * 2.23f / 900 - 0.3f},
  };
  for (const Case& c : cases) {
    Start(c.points);
    for (int add : c.adds) Score().AddScore(add);
    world_->Advance(0.15);
    const float lo = std::min(-0.3f, c.x), hi = std::max(-0.3f, c.x), margin = (hi - lo) * 0.2f;
    EXPECT_GT(MaskX(), lo + margin);
    EXPECT_LT(MaskX(), hi - margin);
    world_->Advance(0.2);
    EXPECT_NEAR(MaskX(), c.x, 1e-4f);
    EXPECT_TRUE(std::isfinite(MaskX()));
  }
}

// One star per AddScore, the highest first; the k-th effect flies to marker k whichever star it is,
// and the markers light by the score when a flight ends.
TEST_F(ScoreManager, OneStarPerAddScoreHighestFirstEachFlyingToTheNextMarker) {
  Start({"1000", "2000", "3000"});
  GamePlay_ScoreManager& s = Score();
  s.AddScore(3500);
  EXPECT_TRUE(s.isStar_3_get);
  EXPECT_FALSE(s.isStar_2_get || s.isStar_1_get);
  s.AddScore(0);
  EXPECT_TRUE(s.isStar_2_get);
  EXPECT_FALSE(s.isStar_1_get);
  s.AddScore(0);
  EXPECT_TRUE(s.isStar_1_get);
  s.AddScore(0);
  EXPECT_EQ(s.Star_Effect_Count, 3);
  auto sounds = TakeSounds();
  EXPECT_EQ(Count(sounds, "wb2_Get_Star"), 3);
  EXPECT_EQ(Effects("Eff_scorestar").size(), 3u);
  EXPECT_EQ(Lit(), "") << "markers light when a star arrives, not when the points are added";

  // The first effect (star 3) reaches marker 1 at 1.4 s; the second marker 2 at 1.5 s; the third
  // marker 3 at 1.7 s.
  world_->Advance(1.35);
  EXPECT_EQ(Lit(), "");
  EXPECT_TRUE(Effects("Eff_scorestar").empty());
  world_->Advance(0.1);
  EXPECT_EQ(Lit(), "1 2 3");
  std::vector<int> reached;
  for (auto* e : Effects("Eff_scorestar_get")) reached.push_back(MarkerAt(e->transform().position()));
  EXPECT_EQ(reached, std::vector<int>({1}));
  world_->Advance(0.4);
  reached.clear();
  for (auto* e : Effects("Eff_scorestar_get")) reached.push_back(MarkerAt(e->transform().position()));
  std::sort(reached.begin(), reached.end());
  EXPECT_EQ(reached, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(Count(TakeSounds(), "wb2_Get_Star_Get"), 3);
  // Every effect goes back to the pool.
  world_->Advance(1.0);
  EXPECT_TRUE(Effects("Eff_scorestar_get").empty());
  EXPECT_TRUE(Effects("Star_Obj").empty());
}

// Thresholds passed one by one award their own star each, lighting the markers in turn.
TEST_F(ScoreManager, StarsEarnedOneAtATimeLightTheirMarkers) {
  Start({"1000", "2000", "3000"});
  GamePlay_ScoreManager& s = Score();
  const char* lit[] = {"1", "1 2", "1 2 3"};
  for (int k = 1; k <= 3; ++k) {
    s.AddScore(999);
    EXPECT_EQ(s.Star_Effect_Count, k - 1);
    s.AddScore(1);
    EXPECT_EQ(s.Star_Effect_Count, k);
    world_->Advance(2.5);
    EXPECT_EQ(Lit(), lit[k - 1]);
  }
  EXPECT_TRUE(s.isStar_1_get && s.isStar_2_get && s.isStar_3_get);
}

// Stars awarded again after the flags were cleared in the middle of a stage: the fourth effect flies
// to the last marker.
TEST_F(ScoreManager, AFourthStarEffectFliesToTheLastMarker) {
  Start({"1000", "2000", "3000"});
  GamePlay_ScoreManager& s = Score();
  s.Star_Effect_Count = 3;
  s.Cleaner();
  s.AddScore(1000);
  EXPECT_EQ(s.Star_Effect_Count, 4);
  world_->Advance(1.85);
  std::vector<int> reached;
  for (auto* e : Effects("Eff_scorestar_get")) reached.push_back(MarkerAt(e->transform().position()));
  EXPECT_EQ(reached, std::vector<int>({3}));
  EXPECT_EQ(Lit(), "1");
}

// A stage start returns the star effects of the previous stage; their flight does not come back.
TEST_F(ScoreManager, AStageStartEndsThePreviousStagesStarEffects) {
  Start({"1000", "2000", "3000"});
  Score().AddScore(1000);
  world_->Advance(1.2);  // the star object is on its way
  ASSERT_EQ(Effects("Star_Obj").size(), 1u);
  GamePlayScene::StartLevel(900);
  EXPECT_TRUE(Effects("Star_Obj").empty());
  EXPECT_TRUE(Effects("Eff_scorestar").empty());
  EXPECT_EQ(Score().Star_Effect_Count, 0);
  EXPECT_FALSE(Score().isStar_1_get);
  TakeSounds();
  world_->Advance(2.0);
  EXPECT_TRUE(Effects("Eff_scorestar_get").empty());
  EXPECT_EQ(Count(TakeSounds(), "wb2_Get_Star_Get"), 0);
  EXPECT_EQ(Lit(), "");
}

// A record whose one-star point is 0 awards that star at the stage start already.
TEST_F(ScoreManager, AZeroStarPointIsAwardedAtTheStageStart) {
  Start({"500", "0", "900"});
  EXPECT_TRUE(Score().isStar_2_get);
  EXPECT_FALSE(Score().isStar_1_get || Score().isStar_3_get);
  world_->Advance(2.0);
  EXPECT_EQ(Lit(), "1 2");
}

}  // namespace
