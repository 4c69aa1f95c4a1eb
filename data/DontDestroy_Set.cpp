#include "data/DontDestroy_Set.h"

#include "data/EncryptedPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void DontDestroy_Set::Awake() {
  // The never-sleep screen timeout only exists on Android; a desktop build has nothing to set.
  world().DontDestroyOnLoad(gameObject());
  EncryptedPlayerPrefs::InstallFromBuildSettings();
}
