#pragma once
#include "engine/Component.h"

namespace Zorvane::Util {

/// Keeps its object (the root of its hierarchy) across scene loads.
class DontDestroy : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Zorvane::Util
