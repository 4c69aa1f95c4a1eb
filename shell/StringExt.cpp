/*
 * Formats interface numbers by widening them for GameUtils::InsertComma.
 */
#include "shell/StringExt.h"

#include "board/GameUtils.h"

std::string StringExt::NumToString(int value) { return GameUtils::InsertComma(static_cast<long long>(value)); }
