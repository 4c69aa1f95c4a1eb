#pragma once
// Steps shared by the board's scroll and its end-of-turn hub (board-internal).

class GamePlay_BubbleSetter;

namespace BoardTurnSteps {
/// The level has ended (STATE_SUCCESS or STATE_FAILED).
bool Ended();
/// The play log line written before the state returns to ready.
void LogState();
/// Whether a dung beetle's run is under way.
bool DungBeetleRun(GamePlay_BubbleSetter& s);
/// STATE_READY unless a dung beetle's run is under way or the state is STATE_CHANGING.
void ReadyUnlessHeld(GamePlay_BubbleSetter& s);
/// The clear manager's Before_ClearCheck, then its Check_GameClear.
void ClearChecks(GamePlay_BubbleSetter& s);
/// The bodies of the spawned honeycombs of a boss stage held still (or set free).
void SetBossCollectsKinematic(GamePlay_BubbleSetter& s, bool kinematic);
}  // namespace BoardTurnSteps
