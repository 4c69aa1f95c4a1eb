#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

/// The play screen's parts as the headless driver's `dump` shows them:
/// - "honey": the player's honey;
/// - "boosters": for "Rainbow", "LongGuide", "Hammer", "Swatter", "Fireball" {"count": owned,
///   "unlocked": the button is unlocked, "armed": the booster is armed or running} (the last two null
///   without a booster manager);
/// - "ingame_popup": {"state": the in-game popup state's name, "page": the page last opened ("" for
///   none), "slots": the three offers of the booster page open now, each {"shown", "count", "price",
///   "sale", "normal", "saleTag"} with the texts as shown ("" when hidden), or null while no booster
///   page is open};
/// - "tutorial": {"level", "viewing", "panels": the active panels' names}, or null while the stage
///   controller has no tutorial object;
/// - "character": the shooter character's last animation kind; "background": the chapter picture's
///   number.
/// Fields the scene does not have are null.
void DumpPlayScreen(engine::World& world, nlohmann::json& out);
