#include <gtest/gtest.h>

#include <set>

#include "board/Define_GamePlay.h"
#include "board/INGAME_POPUP_STATE.h"

using D = Define_GamePlay;

namespace {
// Every member's name reads back as that member and its value as that name, and neither repeats.
template <class E>
void ExpectConsistent(size_t expectedCount) {
  std::set<std::string_view> names;
  std::set<int> values;
  for (const auto& e : EnumMembers<E>()) {
    EXPECT_EQ(EnumParse<E>(e.name), e.value) << e.name;
    EXPECT_EQ(EnumName(e.value), e.name);
    EXPECT_EQ(EnumFromValue<E>(static_cast<int>(e.value)), e.value);
    names.insert(e.name);
    values.insert(static_cast<int>(e.value));
  }
  EXPECT_EQ(names.size(), expectedCount);
  EXPECT_EQ(values.size(), expectedCount);
}
}  // namespace

TEST(Define_GamePlay, NameTablesCoverEveryMember) {
  ExpectConsistent<D::BubbleType>(44);
  ExpectConsistent<D::ObstacleType>(30);
  ExpectConsistent<D::CollectType>(6);
  ExpectConsistent<D::PlugType>(6);
  ExpectConsistent<D::ClusterType>(4);
  ExpectConsistent<D::HoneyChipType>(5);
  ExpectConsistent<D::HoneyChipColorType>(5);
  ExpectConsistent<D::CurrentObstacle>(7);
  ExpectConsistent<D::EndlessType>(6);
  ExpectConsistent<D::GameModeType>(4);
  ExpectConsistent<INGAME_POPUP_STATE>(8);
}

TEST(Define_GamePlay, ValuesOfTheStageDataVocabulary) {
  struct Case {
    const char* name;
    int bubble;    // -1: no such bubble kind
    int obstacle;  // -1: no such marker
  };
  const Case cases[] = {
      {"None", 0, 0},       {"Green_Bubble", 1, -1}, {"Yellow_Bubble", 4, -1}, {"O1", -1, 1},
      {"O19", -1, 19},      {"O41", 41, 41},         {"O46", 46, 46},          {"O47", 53, 47},
      {"O48", 54, 48},      {"O49", 55, 49},         {"Spider", 50, -1},       {"Larva", 52, -1},
      {"Q4", 104, -1},      {"D1", 105, -1},         {"T3", 113, -1},          {"P4", 204, -1},
      {"M1", 301, 50},      {"M12", 312, -1},        {"FireBall", 401, -1},    {"FeatherBall", 403, -1},
      {"O20", -1, -1},      {"O40", -1, -1},         {"o1", -1, -1},           {"5", -1, -1},
      {" O1", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = EnumParse<D::BubbleType>(c.name);
    auto o = EnumParse<D::ObstacleType>(c.name);
    EXPECT_EQ(b ? static_cast<int>(*b) : -1, c.bubble);
    EXPECT_EQ(o ? static_cast<int>(*o) : -1, c.obstacle);
  }
  EXPECT_FALSE(EnumFromValue<D::BubbleType>(47).has_value()) << "47 to 49 are free among the bubble kinds";
  EXPECT_EQ(EnumName(static_cast<D::BubbleType>(999)), "");
  EXPECT_EQ(static_cast<int>(INGAME_POPUP_STATE::NONE), 7);
  EXPECT_EQ(static_cast<int>(D::PlugType::P5), 5);
  EXPECT_EQ(static_cast<int>(D::HoneyChipType::D1), 4);
  EXPECT_STREQ(D::DefComboEffectName, "Eff_Combo");
}
