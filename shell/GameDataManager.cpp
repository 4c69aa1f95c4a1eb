/*
 * Searches the current world root by root and creates the holder only when no root yields one that
 * is not already destroyed.
 */
#include "shell/GameDataManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"

GameDataManager* GameDataManager::Instance() {
  engine::World* w = engine::World::Current();
  if (!w) return nullptr;
  for (engine::GameObject* root : w->roots())
    if (auto* found = root->GetComponentInChildren<GameDataManager>(); found && !found->isDestroyed()) return found;
  return &w->CreateObject("_GameDataManager").AddComponent<GameDataManager>();
}
