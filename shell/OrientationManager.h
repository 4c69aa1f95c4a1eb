#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "stage/GamePlay_Main.h"

namespace engine {
class Camera;
}

/// The play screen's per-frame camera set-up (scene object "OrientationManager"). From the first stage
/// start on (scene state STATE_GAME_PLAY, never set back) it keeps the 2D camera at its native
/// 640 x 960, the 3D camera at local z -6.5 and lays the play screen out whenever the orientation
/// changes; before that it touches nothing.
class OrientationManager : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera2D;
  engine::ObjectRef camera3D;
  engine::Ref<GamePlay_Main> gamePlay_Main;
  std::optional<ScreenOrientation> currentOrientation;

  void LateUpdate() override;
};
