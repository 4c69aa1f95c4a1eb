/*
 * Checks the enums of Define_GamePlay and INGAME_POPUP_STATE in three passes. The first takes each
 * entry of a name table through the lookups by name and by value, the second holds each table
 * against a hand-written list in order, and the third parses sample strings as bubble and obstacle
 * kinds side by side. The expected numbers are literals, so renumbering a member, or reordering,
 * adding or dropping a table entry, fails here until the lists and counts follow. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "board/Define_GamePlay.h"
#include "board/INGAME_POPUP_STATE.h"

using D = Define_GamePlay;

namespace {
// Every member's name reads back as that member and its value as that name, and neither repeats.
template <class E>
void ExpectConsistent(size_t expectedCount) {
  // Sets drop repeats, so a name or value that occurs twice leaves its set smaller than
  // expectedCount and fails the size checks after the loop.
  std::set<std::string_view> names;
  std::set<int> values;
  for (const auto& e : EnumMembers<E>()) {
    // The lookups give optionals; an empty one never equals a value, so a failed lookup fails the
    // comparison without being dereferenced.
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
  // The counts include the None or NONE member: the 30 obstacle kinds are 0 to 19, 41 to 49 and
  // M1. A new table entry needs its count raised here and a row in EveryMemberHasItsValue.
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

namespace {
// A member as declared (its name and value) next to the value it must have.
struct Member {
  std::string_view name;
  int value;
  int want;
};
// Name and value come from the same token m, so a row cannot pair one member's name with another's
// number, and a row for a member that no longer exists does not compile.
#define MEMBER(E, m, v) Member{#m, static_cast<int>(E::m), v}

// Every member has its value, and the name table lists exactly these members in this order.
template <class E>
void ExpectMembers(const std::vector<Member>& want) {
  auto table = EnumMembers<E>();
  // A size mismatch ends this call before the loop, which keeps table[i] in range; the caller
  // still goes on to the next enum.
  ASSERT_EQ(table.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    // Tests the enum declaration itself, while the two checks after it test the table entry at the
    // same position. A failure therefore shows which of the two moved.
    EXPECT_EQ(want[i].value, want[i].want);
    EXPECT_EQ(table[i].name, want[i].name);
    EXPECT_EQ(static_cast<int>(table[i].value), want[i].want);
  }
}
}  // namespace

TEST(Define_GamePlay, EveryMemberHasItsValue) {
  using B = D::BubbleType;
  // The rows follow the table's order, not the numbers: O47 to O49 are 53 to 55 yet stand before
  // Spider, which is 50. Sorting this list by value would break the position checks.
  ExpectMembers<B>({
      MEMBER(B, None, 0),          MEMBER(B, Green_Bubble, 1), MEMBER(B, Purple_Bubble, 2),
      MEMBER(B, Red_Bubble, 3),    MEMBER(B, Yellow_Bubble, 4), MEMBER(B, O41, 41),
      MEMBER(B, O42, 42),          MEMBER(B, O43, 43),          MEMBER(B, O44, 44),
      MEMBER(B, O45, 45),          MEMBER(B, O46, 46),          MEMBER(B, O47, 53),
      MEMBER(B, O48, 54),          MEMBER(B, O49, 55),          MEMBER(B, Spider, 50),
      MEMBER(B, Spider_Arround, 51), MEMBER(B, Larva, 52),      MEMBER(B, Q1, 101),
      MEMBER(B, Q2, 102),          MEMBER(B, Q3, 103),          MEMBER(B, Q4, 104),
      MEMBER(B, D1, 105),          MEMBER(B, T1, 111),          MEMBER(B, T2, 112),
      MEMBER(B, T3, 113),          MEMBER(B, P1, 201),          MEMBER(B, P2, 202),
      MEMBER(B, P3, 203),          MEMBER(B, P4, 204),          MEMBER(B, M1, 301),
      MEMBER(B, M2, 302),          MEMBER(B, M3, 303),          MEMBER(B, M4, 304),
      MEMBER(B, M5, 305),          MEMBER(B, M6, 306),          MEMBER(B, M7, 307),
      MEMBER(B, M8, 308),          MEMBER(B, M9, 309),          MEMBER(B, M10, 310),
      MEMBER(B, M11, 311),         MEMBER(B, M12, 312),         MEMBER(B, FireBall, 401),
      MEMBER(B, RainBowBall, 402), MEMBER(B, FeatherBall, 403),
  });
  using O = D::ObstacleType;
  // Names shared with BubbleType need not share numbers: O46 is 46 in both, but O47 is 47 here and
  // 53 there, and M1 is 50 here and 301 there. Converting between the two enums must go by name,
  // not by a cast.
  ExpectMembers<O>({
      MEMBER(O, None, 0), MEMBER(O, O1, 1),   MEMBER(O, O2, 2),   MEMBER(O, O3, 3),   MEMBER(O, O4, 4),
      MEMBER(O, O5, 5),   MEMBER(O, O6, 6),   MEMBER(O, O7, 7),   MEMBER(O, O8, 8),   MEMBER(O, O9, 9),
      MEMBER(O, O10, 10), MEMBER(O, O11, 11), MEMBER(O, O12, 12), MEMBER(O, O13, 13), MEMBER(O, O14, 14),
      MEMBER(O, O15, 15), MEMBER(O, O16, 16), MEMBER(O, O17, 17), MEMBER(O, O18, 18), MEMBER(O, O19, 19),
      MEMBER(O, O41, 41), MEMBER(O, O42, 42), MEMBER(O, O43, 43), MEMBER(O, O44, 44), MEMBER(O, O45, 45),
      MEMBER(O, O46, 46), MEMBER(O, O47, 47), MEMBER(O, O48, 48), MEMBER(O, O49, 49), MEMBER(O, M1, 50),
  });
  using C = D::CollectType;
  ExpectMembers<C>({MEMBER(C, None, 0), MEMBER(C, Q1, 1), MEMBER(C, Q2, 2), MEMBER(C, Q3, 3), MEMBER(C, Q4, 4),
                    MEMBER(C, D1, 5)});
  using P = D::PlugType;
  ExpectMembers<P>({MEMBER(P, None, 0), MEMBER(P, P1, 1), MEMBER(P, P2, 2), MEMBER(P, P3, 3), MEMBER(P, P4, 4),
                    MEMBER(P, P5, 5)});
  using K = D::ClusterType;
  // C and P are enumerators here although the same letters are type aliases in this scope; the K::
  // in the macro selects the enumerator.
  ExpectMembers<K>({MEMBER(K, None, 0), MEMBER(K, R1, 1), MEMBER(K, C, 2), MEMBER(K, P, 3)});
  using H = D::HoneyChipType;
  ExpectMembers<H>({MEMBER(H, None, 0), MEMBER(H, T1, 1), MEMBER(H, T2, 2), MEMBER(H, T3, 3), MEMBER(H, D1, 4)});
  using HC = D::HoneyChipColorType;
  ExpectMembers<HC>({MEMBER(HC, None, 0), MEMBER(HC, Green, 1), MEMBER(HC, Purple, 2), MEMBER(HC, Red, 3),
                     MEMBER(HC, Yellow, 4)});
  using R = D::CurrentObstacle;
  ExpectMembers<R>({MEMBER(R, None, 0), MEMBER(R, Spider, 1), MEMBER(R, Spider_Arround, 2), MEMBER(R, LadyBug, 3),
                    MEMBER(R, Mosquito, 4), MEMBER(R, FireFly, 5), MEMBER(R, Mite, 6)});
  using E = D::EndlessType;
  ExpectMembers<E>({MEMBER(E, None, 0), MEMBER(E, H1, 1), MEMBER(E, H2, 2), MEMBER(E, H3, 3), MEMBER(E, H4, 4),
                    MEMBER(E, H5, 5)});
  using G = D::GameModeType;
  ExpectMembers<G>({MEMBER(G, NONE, 0), MEMBER(G, COLLECT_MODE, 1), MEMBER(G, PLUG_MODE, 2),
                    MEMBER(G, ENDLESS_MODE, 3)});
  using S = INGAME_POPUP_STATE;
  // NONE comes last with 7 and MODE is 0, so a zero-initialised INGAME_POPUP_STATE means MODE,
  // unlike the other enums, where zero is None or NONE.
  ExpectMembers<S>({MEMBER(S, MODE, 0), MEMBER(S, RAINBOW, 1), MEMBER(S, LONG_GUIDE, 2), MEMBER(S, HONEY_DIPPER, 3),
                    MEMBER(S, SWATTER, 4), MEMBER(S, FIRE_BALL, 5), MEMBER(S, PLUS_5, 6), MEMBER(S, NONE, 7)});

  // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare pointers.
  EXPECT_STREQ(D::DefComboEffectName, "Eff_Combo");
  EXPECT_EQ(D::FreeQty, 2);
  EXPECT_EQ(D::DailyBonusQty, 7);
}
#undef MEMBER

TEST(Define_GamePlay, ValuesOfTheStageDataVocabulary) {
  struct Case {
    const char* name;
    int bubble;    // -1: no such bubble kind
    int obstacle;  // -1: no such marker
  };
  // Each string is parsed as both enums: "O47" must give 53 as a bubble and 47 as an obstacle,
  // "O1" only an obstacle. The last rows must fail in both: O20 and O40 lie in the gap between O19
  // and O41, "o1" shows that case counts, "5" that digits are not read as a value, and " O1" that
  // spaces are not trimmed.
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
    // An empty result becomes -1, which cannot be mistaken for a member because no expected value
    // in these enums is negative.
    EXPECT_EQ(b ? static_cast<int>(*b) : -1, c.bubble);
    EXPECT_EQ(o ? static_cast<int>(*o) : -1, c.obstacle);
  }
  // 47 is a valid obstacle number, so this also shows that an obstacle value is not accepted as a
  // bubble kind.
  EXPECT_FALSE(EnumFromValue<D::BubbleType>(47).has_value()) << "47 to 49 are free among the bubble kinds";
  // The cast makes a value that no member has; EnumName must answer with an empty name, where
  // EnumFromValue answers with an empty optional.
  EXPECT_EQ(EnumName(static_cast<D::BubbleType>(999)), "");
  EXPECT_EQ(static_cast<int>(INGAME_POPUP_STATE::NONE), 7);
  EXPECT_EQ(static_cast<int>(D::PlugType::P5), 5);
  EXPECT_EQ(static_cast<int>(D::HoneyChipType::D1), 4);
  EXPECT_STREQ(D::DefComboEffectName, "Eff_Combo");
}
