#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

/// The insects of play as the headless driver's `dump` shows them:
/// - "insects": the spawned children of "Obstacle_Set" in child order, each {"type": its class,
///   "count": its counter, or null for an insect without one};
/// - "riders": [column, row, "Ladybug" | "Mosquito" | "Mite" | "FireFly"] for every board bubble
///   carrying a rider, rows outer;
/// - "queen": null outside a Boss stage, else {"gauge", "anim", "mode", "shots"};
/// - "stinkBug": the forced shots still to come (0 without a stink bug).
/// Fields the scene does not have yet are null.
void DumpInsects(engine::World& world, nlohmann::json& out);
