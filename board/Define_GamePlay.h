#pragma once
#include "board/EnumNames.h"

/// The game-play enumerations shared by every in-game part, and a few constants. Member names are also
/// their text form (EnumParse / EnumName).
class Define_GamePlay {
 public:
  static constexpr const char* DefComboEffectName = "Eff_Combo";
  static constexpr int FreeQty = 2;
  static constexpr int DailyBonusQty = 7;

  /// The kind of a bubble: the four colours, blocks, insect-given kinds, bees and honey-chip parts, plugs,
  /// bombs and the booster shots. `O47` to `O49` are 53 to 55 here (47 to 49 are free), unlike ObstacleType.
  enum class BubbleType : int {
    None = 0,
    Green_Bubble = 1,
    Purple_Bubble = 2,
    Red_Bubble = 3,
    Yellow_Bubble = 4,
    O41 = 41,
    O42 = 42,
    O43 = 43,
    O44 = 44,
    O45 = 45,
    O46 = 46,
    O47 = 53,
    O48 = 54,
    O49 = 55,
    Spider = 50,
    Spider_Arround = 51,
    Larva = 52,
    Q1 = 101,
    Q2 = 102,
    Q3 = 103,
    Q4 = 104,
    D1 = 105,
    T1 = 111,
    T2 = 112,
    T3 = 113,
    P1 = 201,
    P2 = 202,
    P3 = 203,
    P4 = 204,
    M1 = 301,
    M2 = 302,
    M3 = 303,
    M4 = 304,
    M5 = 305,
    M6 = 306,
    M7 = 307,
    M8 = 308,
    M9 = 309,
    M10 = 310,
    M11 = 311,
    M12 = 312,
    FireBall = 401,
    RainBowBall = 402,
    FeatherBall = 403,
  };
  /// The marker a bubble carries: `O1` to `O19` the insects released when it pops, `O41` to `O49` blocks and
  /// overlays, `M1` the bomb.
  enum class ObstacleType : int {
    None = 0,
    O1 = 1,
    O2 = 2,
    O3 = 3,
    O4 = 4,
    O5 = 5,
    O6 = 6,
    O7 = 7,
    O8 = 8,
    O9 = 9,
    O10 = 10,
    O11 = 11,
    O12 = 12,
    O13 = 13,
    O14 = 14,
    O15 = 15,
    O16 = 16,
    O17 = 17,
    O18 = 18,
    O19 = 19,
    O41 = 41,
    O42 = 42,
    O43 = 43,
    O44 = 44,
    O45 = 45,
    O46 = 46,
    O47 = 47,
    O48 = 48,
    O49 = 49,
    M1 = 50,
  };
  /// Collect (bee) bubbles and the honey-chip ring cell.
  enum class CollectType : int {
    None = 0,
    Q1 = 1,
    Q2 = 2,
    Q3 = 3,
    Q4 = 4,
    D1 = 5,
  };
  /// Plugs: `P1` to `P4` follow the plug's colour (green to yellow), `P5` is the colourless plug.
  enum class PlugType : int {
    None = 0,
    P1 = 1,
    P2 = 2,
    P3 = 3,
    P4 = 4,
    P5 = 5,
  };
  /// How the board builder colours a cell: `R1` random cell, `C` cluster group.
  enum class ClusterType : int {
    None = 0,
    R1 = 1,
    C = 2,
    P = 3,
  };
  /// Honey chips; `T3` chips turn.
  enum class HoneyChipType : int {
    None = 0,
    T1 = 1,
    T2 = 2,
    T3 = 3,
    D1 = 4,
  };
  /// Colour found by a honey chip.
  enum class HoneyChipColorType : int {
    None = 0,
    Green = 1,
    Purple = 2,
    Red = 3,
    Yellow = 4,
  };
  /// An insect living on a bubble.
  enum class CurrentObstacle : int {
    None = 0,
    Spider = 1,
    Spider_Arround = 2,
    LadyBug = 3,
    Mosquito = 4,
    FireFly = 5,
    Mite = 6,
  };
  /// Target-pot codes of an endless stage's goal string.
  enum class EndlessType : int {
    None = 0,
    H1 = 1,
    H2 = 2,
    H3 = 3,
    H4 = 4,
    H5 = 5,
  };
  /// Game-mode names (the modes in play are GamePlayDatas' int constants).
  enum class GameModeType : int {
    NONE = 0,
    COLLECT_MODE = 1,
    PLUG_MODE = 2,
    ENDLESS_MODE = 3,
  };
};

template <>
std::span<const EnumEntry<Define_GamePlay::BubbleType>> EnumMembers<Define_GamePlay::BubbleType>();
template <>
std::span<const EnumEntry<Define_GamePlay::ObstacleType>> EnumMembers<Define_GamePlay::ObstacleType>();
template <>
std::span<const EnumEntry<Define_GamePlay::CollectType>> EnumMembers<Define_GamePlay::CollectType>();
template <>
std::span<const EnumEntry<Define_GamePlay::PlugType>> EnumMembers<Define_GamePlay::PlugType>();
template <>
std::span<const EnumEntry<Define_GamePlay::ClusterType>> EnumMembers<Define_GamePlay::ClusterType>();
template <>
std::span<const EnumEntry<Define_GamePlay::HoneyChipType>> EnumMembers<Define_GamePlay::HoneyChipType>();
template <>
std::span<const EnumEntry<Define_GamePlay::HoneyChipColorType>> EnumMembers<Define_GamePlay::HoneyChipColorType>();
template <>
std::span<const EnumEntry<Define_GamePlay::CurrentObstacle>> EnumMembers<Define_GamePlay::CurrentObstacle>();
template <>
std::span<const EnumEntry<Define_GamePlay::EndlessType>> EnumMembers<Define_GamePlay::EndlessType>();
template <>
std::span<const EnumEntry<Define_GamePlay::GameModeType>> EnumMembers<Define_GamePlay::GameModeType>();
