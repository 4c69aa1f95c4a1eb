// The colouring of the board builder: colour shares, cluster groups and random cells.
#include <algorithm>
#include <numeric>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GameUtils.h"
#include "engine/Random.h"

using engine::Ref;
using BubbleType = Define_GamePlay::BubbleType;
using ClusterType = Define_GamePlay::ClusterType;

namespace {

// A draw from 1 to 4 (green, purple, red, yellow), as a colour index 0 to 3.
int DrawColour() { return engine::Random::Range(1, 5) - 1; }

int Sum(const std::array<int, 4>& a) { return std::accumulate(a.begin(), a.end(), 0); }

}  // namespace

// Turns a list such as "N1:40,N3:60" into the shares 40, 0, 60 and 0. The position is the colour
// index used by the rest of the builder: 0 green, 1 purple, 2 red, 3 yellow. If a code comes twice
// with valid numbers, the later one replaces the earlier.
GamePlay_BubbleSetter::Shares GamePlay_BubbleSetter::ParseColorCount(std::string_view color_count) {
  Shares s;
  for (const std::string& part : GameUtils::Convert_Str_Comma(color_count)) {
    std::vector<std::string> kv = GameUtils::Convert_Str_Colon(part);
    int k = -1;
    if (kv[0] == "N1") k = 0;
    else if (kv[0] == "N2") k = 1;
    else if (kv[0] == "N3") k = 2;
    else if (kv[0] == "N4") k = 3;
    if (k < 0) continue;  // other codes are ignored
    std::optional<int> v = kv.size() > 1 ? GameUtils::ParseInt(kv[1]) : std::nullopt;
    if (!v) {
      BoardLog::DataError("the colour share \"" + part + "\" has no whole number; the colour gets 0");
      continue;
    }
    s.p[k] = *v;
  }
  return s;
}

// Rounds each share down, then hands out the remainder by chance until the counts add up to the
// total. Shares 33, 33, 34 and 0 over 10 cells give 3, 3, 3 and 0 by division; one draw among the
// first three colours then supplies the tenth bubble.
std::array<int, 4> GamePlay_BubbleSetter::ColourCounts(const Shares& shares, int total) {
  std::array<int, 4> c{};
  for (int k = 0; k < 4; ++k) c[k] = shares.p[k] >= 1 ? shares.p[k] * total / 100 : 0;
  const bool add = Sum(c) < total;  // decided once, before the loop
  bool anyShare = false;
  for (int k = 0; k < 4; ++k) anyShare = anyShare || shares.p[k] != 0;
  if (Sum(c) != total && add && !anyShare) {
    BoardLog::DataError("the colour shares are all 0 for " + std::to_string(total) +
                        " counted cells; the counts stay 0");
    return c;
  }
  // Taking away happens only when the shares add up to more than 100. A colour with a small share may
  // then hold 0 bubbles while the sum is still above the total ("N1:1,N2:200" over 10 cells gives 0
  // and 20), so a draw of it gives nothing back: a count of bubbles never goes below 0. The loop still
  // ends, since while the sum is above the total some colour with a share holds a bubble.
  while (Sum(c) != total) {
    int k = DrawColour();
    // A colour with share 0 is passed over and another is drawn. With all shares at 0 no draw
    // could change a count, which is why that case has to return before the loop.
    if (shares.p[k] == 0) continue;
    if (add) {
      ++c[k];
    } else if (c[k] > 0) {
      --c[k];
    }
  }
  return c;
}

// Splits the cluster seeds in proportion to the colour counts, again rounding down first. With 5
// clusters, counts 12, 9, 6 and 3 and 30 random cells, the division gives 2, 1, 1 and 0; one draw
// among the first three colours brings the sum from 4 to 5.
std::array<int, 4> GamePlay_BubbleSetter::SeedCounts(const std::array<int, 4>& counts, int clusterCount,
                                                     int randomCells) {
  std::array<int, 4> seeds{};
  if (randomCells <= 0) return seeds;  // no random cells: the seeds stay 0
  for (int k = 0; k < 4; ++k) seeds[k] = clusterCount * counts[k] / randomCells;
  while (Sum(seeds) != clusterCount) {
    // The direction is worked out afresh on each pass. The sum can start above the target because
    // the counts cover the total of counted cells, while the divisor is only the number of random
    // cells.
    bool above = Sum(seeds) > clusterCount;
    if (seeds == std::array<int, 4>{}) {
      // Every colour has 0 seeds and none may change, so the target cannot be reached (seeds asked
      // for while every colour rounds to 0, or a negative seed count).
      BoardLog::DataError("no colour has seeds to round to " + std::to_string(clusterCount) +
                          "; the seeds stay 0");
      break;
    }
    int k = DrawColour();
    // A colour at 0 seeds is not raised again, whether it was rounded to 0 or taken down to it. It
    // then gets no random cells at all, since MakeCluster_R_Type also grows only colours that have
    // seeds.
    if (seeds[k] == 0) continue;
    seeds[k] += above ? -1 : 1;
  }
  return seeds;
}

void GamePlay_BubbleSetter::SetCluster() {
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  const std::string colors = game && game->color_count ? *game->color_count : std::string();
  Shares shares = ParseColorCount(colors);
  // A colour the string does not give has share 0 for this stage, not the last stage's share.
  GamePlayDatas::GreenBubbleCount = shares.p[0];
  GamePlayDatas::PurpleBubbleCount = shares.p[1];
  GamePlayDatas::RedBubbleCount = shares.p[2];
  GamePlayDatas::YellowBubbleCount = shares.p[3];
  BoardLog::InGame("GamePlayDatas.JSONGameRootData.game.color_count = " + colors);

  std::array<int, 4> c = ColourCounts(shares, Total_Bubble_Count);
  // The size of Random_Bubble_R1 has to be read here, before MakeCluster_R_Type takes cells out of
  // the list. The seeds go into the members because that method reads them through Seeds() and not
  // as arguments.
  std::array<int, 4> seeds = SeedCounts(c, Cluster_Count, static_cast<int>(Random_Bubble_R1.size()));
  for (int k = 0; k < 4; ++k) Seeds(k) = seeds[k];

  // The C groups are coloured first, so that the neighbour test in PickRandom already meets their
  // final colours when the random cells are drawn.
  MakeCluster_C_Type(c[0], c[1], c[2], c[3]);
  MakeCluster_R_Type(c[0], c[1], c[2], c[3]);
  SetGamePlayDataBubble();
}

// Gives a colour's member by reference, so that loops over the index 0 to 3 can write it. The
// index is not checked; Seeds() and Pot() work the same way.
int& GamePlay_BubbleSetter::Budget(int colour) {
  int* b[] = {&GreenBubble_Count, &PurpleBubble_Count, &RedBubble_Count, &YellowBubble_Count};
  return *b[colour];
}

int& GamePlay_BubbleSetter::Seeds(int colour) {
  int* s[] = {&GreenBubble_Cluster_Count, &PurpleBubble_Cluster_Count, &RedBubble_Cluster_Count,
              &YellowBubble_Cluster_Count};
  return *s[colour];
}

GamePlay_BubbleSetter::BubbleList& GamePlay_BubbleSetter::Pot(int colour) {
  BubbleList* p[] = {&GreenBubble_Random_Pot, &PurpleBubble_Random_Pot, &RedBubble_Random_Pot, &YellowBubble_Random_Pot};
  return *p[colour];
}

void GamePlay_BubbleSetter::FillColorList(std::vector<BubbleType>& Bubble_Color) {
  Bubble_Color = {BubbleType::Green_Bubble, BubbleType::Purple_Bubble, BubbleType::Red_Bubble, BubbleType::Yellow_Bubble};
}

// Colours each C group once, when the row-by-row scan meets its first cell. One bag of colours
// serves all groups, so a colour used by one group is not offered to the next until the bag has
// been refilled. The colour counts are not read: C groups do not draw on the budgets.
void GamePlay_BubbleSetter::MakeCluster_C_Type(int, int, int, int) {
  std::vector<BubbleType> bag;
  FillColorList(bag);
  bool handled[10] = {};
  for (int y = 0; y < Bubble_Tile.height(); ++y)
    for (int x = 0; x < Bubble_Tile.width(); ++x) {
      Bubble* b = Bubble_Tile.At(x, y)->get();
      if (!b || b->CurrentClusterType != ClusterType::C) continue;
      int digit = b->C_Cluster_Num;
      if (digit < 0 || digit > 9 || handled[digit]) continue;
      FillColorCType(bag, digit);
      handled[digit] = true;
    }
}

void GamePlay_BubbleSetter::FillColorCType(std::vector<BubbleType>& Bubble_Color, int ColorNum) {
  if (Bubble_Color.empty()) FillColorList(Bubble_Color);
  Check_C_Type_Arround(Bubble_Color, ColorNum);
  // The neighbour check can take the last colours out of the bag. If only red is left and a
  // neighbouring C group is red, the bag is filled with all four again, and the group may then
  // turn out red after all.
  if (Bubble_Color.empty()) FillColorList(Bubble_Color);
  int at = engine::Random::Range(0, static_cast<int>(Bubble_Color.size()));
  BubbleType colour = Bubble_Color[at];
  for (int y = 0; y < Bubble_Tile.height(); ++y)
    for (int x = 0; x < Bubble_Tile.width(); ++x) {
      Bubble* b = Bubble_Tile.At(x, y)->get();
      if (!b || b->CurrentClusterType != ClusterType::C || b->C_Cluster_Num != ColorNum) continue;
      b->CurrentBubbleType = colour;
      b->SetBubbleImg();
    }
  // The index is still valid here, as the bag has not changed since the draw. Colours struck out
  // by the neighbour check are missing for later groups too, until the next refill.
  Bubble_Color.erase(Bubble_Color.begin() + at);
}

// True when the cell does hold a bubble, despite the name; isNullBubbleCheck has the same sense
// and also turns down the types it lists.
bool GamePlay_BubbleSetter::CheckNullBubble(int posX, int posY) const {
  const Ref<Bubble>* cell = GamePlayDatas::Bubble_Tile.At(posX, posY);
  return cell && cell->get();
}

bool GamePlay_BubbleSetter::isNullBubbleCheck(int posX, int posY) const {
  if (!CheckNullBubble(posX, posY)) return false;
  BubbleType t = GamePlayDatas::Bubble_Tile.At(posX, posY)->get()->CurrentBubbleType;
  return t != BubbleType::D1 && t != BubbleType::Q1 && t != BubbleType::Q2 && t != BubbleType::Q3 &&
         t != BubbleType::Q4 && t != BubbleType::T1 && t != BubbleType::T3;
}

bool GamePlay_BubbleSetter::CheckNearSameColorPot(const Bubble& bubble, int pos_X, int pos_Y) const {
  for (auto [nx, ny] : GameUtils::Neighbours(pos_X, pos_Y))
    if (isNullBubbleCheck(nx, ny) &&
        GamePlayDatas::Bubble_Tile.At(nx, ny)->get()->CurrentBubbleType == bubble.CurrentBubbleType)
      return true;
  return false;
}

// Strikes the colours of neighbouring C cells from the list. Neighbours of other cluster types do
// not count, and a colour already struck out is simply not found.
void GamePlay_BubbleSetter::SearchNearCType(std::vector<BubbleType>& Bubble_Color, int posX, int posY) const {
  for (auto [nx, ny] : GameUtils::Neighbours(posX, posY)) {
    if (!isNullBubbleCheck(nx, ny)) continue;
    const Bubble* n = GamePlayDatas::Bubble_Tile.At(nx, ny)->get();
    if (n->CurrentClusterType != ClusterType::C) continue;
    auto it = std::find(Bubble_Color.begin(), Bubble_Color.end(), n->CurrentBubbleType);
    if (it != Bubble_Color.end()) Bubble_Color.erase(it);
  }
}

void GamePlay_BubbleSetter::Check_C_Type_Arround(std::vector<BubbleType>& Bubble_Color, int ColorNum) const {
  for (int y = 0; y < Bubble_Tile.height(); ++y)
    for (int x = 0; x < Bubble_Tile.width(); ++x) {
      const Bubble* b = Bubble_Tile.At(x, y)->get();
      if (b && b->CurrentClusterType == ClusterType::C && b->C_Cluster_Num == ColorNum)
        SearchNearCType(Bubble_Color, x, y);
    }
}

// The list must not be empty; the callers test that first. The position is handed back through
// `index` so that the caller can erase the entry. An empty entry ends the re-draws, and the fifth
// re-draw is accepted without a test, so a cell beside its own colour can still be returned.
Ref<Bubble> GamePlay_BubbleSetter::PickRandom(BubbleList& list, size_t& index) {
  // A uniform pick; the re-draw test (at most five re-draws) looks at the live board's neighbours.
  index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
  for (int tries = 0; tries < 5; ++tries) {
    const Bubble* b = list[index].get();
    if (!b || !CheckNearSameColorPot(*b, b->PosX, b->PosY)) break;
    index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
  }
  return list[index];
}

// Works in two phases: first each colour places its seeds, then the colours take turns growing
// from the remaining random cells. What is left in Random_Bubble_R1 at the end has been given no
// colour here.
void GamePlay_BubbleSetter::MakeCluster_R_Type(int green_bubble, int purple_bubble, int red_bubble, int yellow_bubble) {
  const int counts[4] = {green_bubble, purple_bubble, red_bubble, yellow_bubble};
  for (int k = 0; k < 4; ++k) {
    // Cleared first because the budget is set only when a seed is placed. A colour without seeds
    // would otherwise keep the last stage's budget.
    Budget(k) = 0;
    int seeded = 0;
    for (int i = 0; i < Seeds(k) && !Random_Bubble_R1.empty(); ++i) {
      size_t at = 0;
      Ref<Bubble> cell = PickRandom(Random_Bubble_R1, at);
      Random_Bubble_R1.erase(Random_Bubble_R1.begin() + static_cast<long>(at));
      Pot(k).push_back(cell);
      ++seeded;
      if (Bubble* b = cell.get()) {
        // The colour index is one below the enum value, so index 0 becomes type 1, green.
        b->CurrentBubbleType = static_cast<BubbleType>(k + 1);
        ++CLUSTER_NUM;
        b->Cluster_Num = CLUSTER_NUM;
        b->SetBubbleImg();
      }
      // The seeds count against the colour's share: with a count of 12 and 2 seeds placed, 10
      // cells are left for growth.
      Budget(k) = counts[k] - seeded;
    }
  }
  BoardLog::InGame("Random_Bubble_R1.Count = " + std::to_string(Random_Bubble_R1.size()));

  // A colour takes at most one cell per round, so no colour can use up the list before the others
  // have had their turn. The limit of 100 rounds ends the loop even when no budget is left to
  // spend on the remaining cells.
  for (int round = 0; round < 100 && !Random_Bubble_R1.empty(); ++round)
    for (int k = 0; k < 4; ++k)
      if (Seeds(k) > 0 && Budget(k) > 0) Add_RandomToNormal(Random_Bubble_R1, Pot(k));
}

// A growth step always draws from the random list; `FindList` is not read.
void GamePlay_BubbleSetter::Add_RandomToNormal(BubbleList&, BubbleList& PotList) {
  // After the first pass the flag is down, so each further pass raises the count: a list of three
  // adds 3, or 2 if the flag was up at the start. The count is not reset here and carries over to
  // later calls.
  for (size_t i = 0; i < PotList.size(); ++i) {
    isClurstering = true;
    if (!isClursterFind) ++DontFindCount;
    isClursterFind = false;
  }
  if (!Random_Bubble_R1.empty() && DontFindCount > 0) MakeNewPot(Random_Bubble_R1, PotList);
}

// Moves one random cell into the colour's list and gives it the colour of the list's first bubble.
// The budget is found by comparing addresses, so the caller must pass the list that Pot() returns
// and not a copy, or no budget goes down.
void GamePlay_BubbleSetter::MakeNewPot(BubbleList&, BubbleList& PotList) {
  if (Random_Bubble_R1.empty() || PotList.empty()) return;
  size_t at = 0;
  Ref<Bubble> cell = PickRandom(Random_Bubble_R1, at);
  Random_Bubble_R1.erase(Random_Bubble_R1.begin() + static_cast<long>(at));
  const Bubble* first = PotList.front().get();
  PotList.push_back(cell);
  if (Bubble* b = cell.get()) {
    b->CurrentBubbleType = first ? first->CurrentBubbleType : BubbleType::None;
    ++CLUSTER_NUM;
    b->Cluster_Num = CLUSTER_NUM;
    b->SetBubbleImg();
  }
  // The budget of the colour whose list this is.
  for (int k = 0; k < 4; ++k)
    if (&PotList == &Pot(k)) --Budget(k);
}

// Maps a draw of 0 to 2 onto the three colours other than the given one, so a colour is never its
// own partner. For red (2) the draws give 0, 1 and 3; for yellow (3) the draw itself is the
// answer.
int GamePlay_BubbleSetter::CrystalPartner(int colourIndex, int r) {
  static const int kPurple[] = {0, 2, 3};
  static const int kRed[] = {0, 1, 3};
  r = std::clamp(r, 0, 2);
  switch (colourIndex) {
    case 0: return r + 1;
    case 1: return kPurple[r];
    case 2: return kRed[r];
    default: return r;
  }
}

// The first call for a colour fixes its partner, and later calls return the stored one while the
// flag stays down. The random number is drawn on each call, even when it goes unused.
int GamePlay_BubbleSetter::Get_RandNum(int bubble_num) {
  int r = engine::Random::Range(0, 3);
  struct Slot {
    bool* first;
    int* colour;
  };
  Slot slots[] = {{&isFirstCrystal_Green, &Crystal_Green_Color},
                  {&isFirstCrystal_Purple, &Crystal_Purple_Color},
                  {&isFirstCrystal_Red, &Crystal_Red_Color},
                  {&isFirstCrystal_Yellow, &Crystal_Yellow_Color}};
  // Numbers outside 0 to 2 share the yellow slot, which matches the default branch of
  // CrystalPartner.
  Slot& s = slots[bubble_num >= 0 && bubble_num <= 2 ? bubble_num : 3];
  if (*s.first) {
    *s.colour = CrystalPartner(bubble_num, r);
    *s.first = false;
  }
  return *s.colour;
}
