#pragma once
#include <string_view>

/// Log lines of the board. Play lines are written only while the in-game switch
/// (StaticSet::IS_LOG_INGAME) is on; faults of the stage data are always written.
namespace BoardLog {
/// A line of play (area "ingame"), only while StaticSet::IS_LOG_INGAME is on.
void InGame(std::string_view text);
/// A stage-data fault the builder works around (a warning: a code the tables take as "anything else").
void DataWarning(std::string_view text);
/// A stage-data fault that breaks the format's limits (an error).
void DataError(std::string_view text);
}  // namespace BoardLog
