#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

/// The insects of play as the headless driver's `dump` shows them:
/// - "insects": the spawned children of "Obstacle_Set" in child order, each {"type": its class,
///   "count": its counter, or null for an insect without one, "anim": the animation state shown,
///   "x", "y": where it is (world)};
/// - "riders": [column, row, "Ladybug" | "Mosquito" | "Mite" | "FireFly", count or null] for every
///   board bubble carrying a rider, rows outer;
/// - "spiders": {"cell": [column, row], "anim"} of every spider host; "bugs": {"line", "moves"} of
///   every stick insect out;
/// - "flags": the pop manager's insect flags and counts, the shot queue's isDungBeetle_Start and
///   isInsectBug_Moving; "aim": [L_Aim, R_Aim] of the cannon; "pots": the local [x, y] of "Pot_1" to
///   "Pot_5"; "shooter": the sprites of the ready and the next bubble;
/// - "queen": null outside a Boss stage, else {"gauge", "anim", "mode", "shots"};
/// - "stinkBug": the forced shots still to come (0 without a stink bug).
/// Fields the scene does not have yet are null.
void DumpInsects(engine::World& world, nlohmann::json& out);
