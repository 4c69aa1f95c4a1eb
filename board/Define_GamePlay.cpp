/*
 * Gives the game's enumerations their text form. Each constexpr table pairs a name with its
 * enumerator, and the matching EnumMembers specialisation hands that table out as a span, so
 * generic code can go from text to value or back without knowing the enum. The tables are private
 * to this file and are reached through those specialisations. Nothing ties a table to its enum at
 * compile time: a new enumerator must be added here by hand, or it will have no name.
 */
#include "board/Define_GamePlay.h"
#include "board/INGAME_POPUP_STATE.h"

namespace {
using BubbleType = Define_GamePlay::BubbleType;
// Entries follow the order of declaration, not of value: O47 to O49 (53 to 55) stand before Spider
// (50). A position in the table therefore says nothing about the number.
constexpr EnumEntry<BubbleType> kBubbleType[] = {
    {"None", BubbleType::None}, {"Green_Bubble", BubbleType::Green_Bubble},
    {"Purple_Bubble", BubbleType::Purple_Bubble}, {"Red_Bubble", BubbleType::Red_Bubble},
    {"Yellow_Bubble", BubbleType::Yellow_Bubble}, {"O41", BubbleType::O41}, {"O42", BubbleType::O42},
    {"O43", BubbleType::O43}, {"O44", BubbleType::O44}, {"O45", BubbleType::O45}, {"O46", BubbleType::O46},
    {"O47", BubbleType::O47}, {"O48", BubbleType::O48}, {"O49", BubbleType::O49},
    {"Spider", BubbleType::Spider}, {"Spider_Arround", BubbleType::Spider_Arround},
    {"Larva", BubbleType::Larva}, {"Q1", BubbleType::Q1}, {"Q2", BubbleType::Q2}, {"Q3", BubbleType::Q3},
    {"Q4", BubbleType::Q4}, {"D1", BubbleType::D1}, {"T1", BubbleType::T1}, {"T2", BubbleType::T2},
    {"T3", BubbleType::T3}, {"P1", BubbleType::P1}, {"P2", BubbleType::P2}, {"P3", BubbleType::P3},
    {"P4", BubbleType::P4}, {"M1", BubbleType::M1}, {"M2", BubbleType::M2}, {"M3", BubbleType::M3},
    {"M4", BubbleType::M4}, {"M5", BubbleType::M5}, {"M6", BubbleType::M6}, {"M7", BubbleType::M7},
    {"M8", BubbleType::M8}, {"M9", BubbleType::M9}, {"M10", BubbleType::M10}, {"M11", BubbleType::M11},
    {"M12", BubbleType::M12}, {"FireBall", BubbleType::FireBall}, {"RainBowBall", BubbleType::RainBowBall},
    {"FeatherBall", BubbleType::FeatherBall},
};
using ObstacleType = Define_GamePlay::ObstacleType;
// Several names also occur in kBubbleType with other values: O47 is 47 here and 53 there, M1 is 50
// here and 301 there. Convert between the two enums by name, not by cast.
constexpr EnumEntry<ObstacleType> kObstacleType[] = {
    {"None", ObstacleType::None}, {"O1", ObstacleType::O1}, {"O2", ObstacleType::O2},
    {"O3", ObstacleType::O3}, {"O4", ObstacleType::O4}, {"O5", ObstacleType::O5}, {"O6", ObstacleType::O6},
    {"O7", ObstacleType::O7}, {"O8", ObstacleType::O8}, {"O9", ObstacleType::O9}, {"O10", ObstacleType::O10},
    {"O11", ObstacleType::O11}, {"O12", ObstacleType::O12}, {"O13", ObstacleType::O13},
    {"O14", ObstacleType::O14}, {"O15", ObstacleType::O15}, {"O16", ObstacleType::O16},
    {"O17", ObstacleType::O17}, {"O18", ObstacleType::O18}, {"O19", ObstacleType::O19},
    {"O41", ObstacleType::O41}, {"O42", ObstacleType::O42}, {"O43", ObstacleType::O43},
    {"O44", ObstacleType::O44}, {"O45", ObstacleType::O45}, {"O46", ObstacleType::O46},
    {"O47", ObstacleType::O47}, {"O48", ObstacleType::O48}, {"O49", ObstacleType::O49},
    {"M1", ObstacleType::M1},
};
using CollectType = Define_GamePlay::CollectType;
// These values are 100 below the BubbleType members of the same name, for example Q1 is 1 here and
// 101 there.
constexpr EnumEntry<CollectType> kCollectType[] = {
    {"None", CollectType::None}, {"Q1", CollectType::Q1}, {"Q2", CollectType::Q2}, {"Q3", CollectType::Q3},
    {"Q4", CollectType::Q4}, {"D1", CollectType::D1},
};
using PlugType = Define_GamePlay::PlugType;
// P1 to P4 have the numbers of the four bubble colours, which Bubble::LandingTurnEnd relies on
// when it casts a colour to a plug. P5 has no such colour.
constexpr EnumEntry<PlugType> kPlugType[] = {
    {"None", PlugType::None}, {"P1", PlugType::P1}, {"P2", PlugType::P2}, {"P3", PlugType::P3},
    {"P4", PlugType::P4}, {"P5", PlugType::P5},
};
using ClusterType = Define_GamePlay::ClusterType;
constexpr EnumEntry<ClusterType> kClusterType[] = {
    {"None", ClusterType::None}, {"R1", ClusterType::R1}, {"C", ClusterType::C}, {"P", ClusterType::P},
};
using HoneyChipType = Define_GamePlay::HoneyChipType;
// D1 is 4 in this enum, 5 in CollectType and 105 in BubbleType, so the text must be looked up in
// the right table.
constexpr EnumEntry<HoneyChipType> kHoneyChipType[] = {
    {"None", HoneyChipType::None}, {"T1", HoneyChipType::T1}, {"T2", HoneyChipType::T2},
    {"T3", HoneyChipType::T3}, {"D1", HoneyChipType::D1},
};
using HoneyChipColorType = Define_GamePlay::HoneyChipColorType;
// The numbers agree with the bubble colours but the text does not: value 1 is "Green" here and
// "Green_Bubble" in kBubbleType.
constexpr EnumEntry<HoneyChipColorType> kHoneyChipColorType[] = {
    {"None", HoneyChipColorType::None}, {"Green", HoneyChipColorType::Green},
    {"Purple", HoneyChipColorType::Purple}, {"Red", HoneyChipColorType::Red},
    {"Yellow", HoneyChipColorType::Yellow},
};
using CurrentObstacle = Define_GamePlay::CurrentObstacle;
// Spider and Spider_Arround are 1 and 2 here, but 50 and 51 as bubble kinds.
constexpr EnumEntry<CurrentObstacle> kCurrentObstacle[] = {
    {"None", CurrentObstacle::None}, {"Spider", CurrentObstacle::Spider},
    {"Spider_Arround", CurrentObstacle::Spider_Arround}, {"LadyBug", CurrentObstacle::LadyBug},
    {"Mosquito", CurrentObstacle::Mosquito}, {"FireFly", CurrentObstacle::FireFly},
    {"Mite", CurrentObstacle::Mite},
};
using EndlessType = Define_GamePlay::EndlessType;
constexpr EnumEntry<EndlessType> kEndlessType[] = {
    {"None", EndlessType::None}, {"H1", EndlessType::H1}, {"H2", EndlessType::H2}, {"H3", EndlessType::H3},
    {"H4", EndlessType::H4}, {"H5", EndlessType::H5},
};
using GameModeType = Define_GamePlay::GameModeType;
// The empty member is spelled "NONE" here, unlike the "None" of the tables above.
constexpr EnumEntry<GameModeType> kGameModeType[] = {
    {"NONE", GameModeType::NONE}, {"COLLECT_MODE", GameModeType::COLLECT_MODE},
    {"PLUG_MODE", GameModeType::PLUG_MODE}, {"ENDLESS_MODE", GameModeType::ENDLESS_MODE},
};
}  // namespace

// The specialisations for the nested enums are declared in the header, so that other source files
// use these definitions and do not instantiate the primary template.
template <>
std::span<const EnumEntry<BubbleType>> EnumMembers<BubbleType>() {
  // The array converts to a span that takes its length from the array, so a new entry needs no
  // count changed. Nothing is copied, and the span stays valid because the table has static
  // storage.
  return kBubbleType;
}
template <>
std::span<const EnumEntry<ObstacleType>> EnumMembers<ObstacleType>() {
  return kObstacleType;
}
template <>
std::span<const EnumEntry<CollectType>> EnumMembers<CollectType>() {
  return kCollectType;
}
template <>
std::span<const EnumEntry<PlugType>> EnumMembers<PlugType>() {
  return kPlugType;
}
template <>
std::span<const EnumEntry<ClusterType>> EnumMembers<ClusterType>() {
  return kClusterType;
}
template <>
std::span<const EnumEntry<HoneyChipType>> EnumMembers<HoneyChipType>() {
  return kHoneyChipType;
}
template <>
std::span<const EnumEntry<HoneyChipColorType>> EnumMembers<HoneyChipColorType>() {
  return kHoneyChipColorType;
}
template <>
std::span<const EnumEntry<CurrentObstacle>> EnumMembers<CurrentObstacle>() {
  return kCurrentObstacle;
}
template <>
std::span<const EnumEntry<EndlessType>> EnumMembers<EndlessType>() {
  return kEndlessType;
}
template <>
std::span<const EnumEntry<GameModeType>> EnumMembers<GameModeType>() {
  return kGameModeType;
}

namespace {
// This enum comes from its own header and is not nested in Define_GamePlay. Its empty member is
// listed last, so code must not take the first entry for the empty one.
constexpr EnumEntry<INGAME_POPUP_STATE> kIngamePopupState[] = {
    {"MODE", INGAME_POPUP_STATE::MODE},         {"RAINBOW", INGAME_POPUP_STATE::RAINBOW},
    {"LONG_GUIDE", INGAME_POPUP_STATE::LONG_GUIDE}, {"HONEY_DIPPER", INGAME_POPUP_STATE::HONEY_DIPPER},
    {"SWATTER", INGAME_POPUP_STATE::SWATTER},   {"FIRE_BALL", INGAME_POPUP_STATE::FIRE_BALL},
    {"PLUS_5", INGAME_POPUP_STATE::PLUS_5},     {"NONE", INGAME_POPUP_STATE::NONE},
};
}  // namespace

template <>
std::span<const EnumEntry<INGAME_POPUP_STATE>> EnumMembers<INGAME_POPUP_STATE>() {
  return kIngamePopupState;
}
