/*
 * Counts the calls that start the SDK in one file-local integer, which the reset zeroes.
 */
#include "platform/GameAnalyticsSdk.h"

namespace platform {
namespace {
int gInitializations = 0;
}

void GameAnalyticsSdk::Initialize() { ++gInitializations; }
int GameAnalyticsSdk::InitializeCount() { return gInitializations; }
void GameAnalyticsSdk::ResetForTests() { gInitializations = 0; }

}  // namespace platform
