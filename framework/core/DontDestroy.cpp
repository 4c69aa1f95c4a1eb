/*
 * Makes its request from Awake, passing its own object.
 */
#include "framework/core/DontDestroy.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace Zorvane::Util {

void DontDestroy::Awake() { world().DontDestroyOnLoad(gameObject()); }

}  // namespace Zorvane::Util
