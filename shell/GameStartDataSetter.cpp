/*
 * Resets the failure counter when the start-up data is set and passes the save at quitting on to
 * the user record.
 */
#include "shell/GameStartDataSetter.h"

#include <string>

#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "shell/GameStartDatas.h"

void GameStartDataSetter::Force_Start() { SetGameStartData(); }

void GameStartDataSetter::SetGameStartData() {
  GameStartDatas::continuingFailedCount = 0;
  // The reset above stays ahead of this return, so it happens with logging off too.
  if (!StaticSet::IS_LOG_GAMESTART) return;
  engine::Log::Info("gamestart", "SetGameStartData");
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  const int gid = users ? users->GetLastLevel() : 0;
  // Ten levels make a stage: level 10 gives 9 / 10 + 1 = 1 and level 11 gives 2. Level 0 gives 1
  // as well, since -1 / 10 truncates to 0.
  engine::Log::Info("gamestart", "headmost stage : " + std::to_string((gid - 1) / 10 + 1));
}

void GameStartDataSetter::SaveGameStartData() {
  if (!GameStartDatas::isStartingCompleted) return;
  if (StaticSet::IS_LOG_GAMESTART) engine::Log::Info("gamestart", "SaveGameStartData");
  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) users->Save();
}
