#pragma once
// The play scene's debug messages, published on the process-wide message broker by the debug buttons
// and answered by the goal component (win or end the stage at once).

namespace GameMessages {

struct GameForceClear {};
struct GameForceEnd {};

}  // namespace GameMessages
