/*
 * Forwards board messages to the engine log: play lines only behind a switch, data faults
 * unconditionally with a "board: " prefix.
 */
#include "board/BoardLog.h"

#include <string>

#include "data/StaticSet.h"
#include "engine/Log.h"

namespace BoardLog {

void InGame(std::string_view text) {
  if (StaticSet::IS_LOG_INGAME) engine::Log::Info("ingame", text);
}

void DataWarning(std::string_view text) { engine::Log::Warning("board: " + std::string(text)); }

void DataError(std::string_view text) { engine::Log::Error("board: " + std::string(text)); }

}  // namespace BoardLog
