/*
 * Binds the message "Force_Start" to a handler that logs only while StaticSet::IS_LOG is on.
 */
#include "shell/Loading.h"

#include "data/StaticSet.h"
#include "engine/Log.h"

void Loading::Awake() { OnMessage("Force_Start", [this] { Force_Start(); }); }

void Loading::Force_Start() {
  if (StaticSet::IS_LOG) engine::Log::Info("scene", "Loading / Force_Start");
}
