#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

/// Scales and places the play area (scene object "GameScale") to the screen's aspect, once per run.
class GameScale : public engine::Component {
 public:
  /// The top and bottom markers of the board area ("TopLine", "BottomLine").
  engine::ObjectRef TopLine_Transform, BottomLine_Transform;
  bool isFirstSetting = true;
  engine::Vec3 FixScale{1, 1, 1};
  engine::Vec3 FixPosition{};

  /// Portrait layout: the board height fitted to the screen (at most 9.3 units), fixed at its first
  /// call.
  void Force_Portrait();
  /// The same for a screen of the given size in pixels.
  void Force_Portrait(float screenWidth, float screenHeight);
  /// Scale 1 at the origin.
  void Force_LandScape();
};
