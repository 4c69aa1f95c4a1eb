#include "stage/GamePlay_Main.h"

void GamePlay_Main::Awake() {}
void GamePlay_Main::Update() {}
void GamePlay_Main::Force_Start() {}
void GamePlay_Main::Force_Start_Main() {}
void GamePlay_Main::Start_PreLoading() {}
void GamePlay_Main::PreLoading(const std::string&) {}
void GamePlay_Main::SetUI_Orientation(ScreenOrientation) {}
engine::Routine GamePlay_Main::Swatter_ItemIconSet() { co_return; }
void GamePlay_Main::Swatter_ItemIconSet_Start() {}
void GamePlay_Main::GetTutorial_Object() {}
void GamePlay_Main::Force_End() {}
void GamePlay_Main::MoveToLobby() {}
void GamePlay_Main::RemoveRemainBubbles() {}
void GamePlay_Main::HandleBackKey() {}
void GamePlay_Main::FindManagers() {}
