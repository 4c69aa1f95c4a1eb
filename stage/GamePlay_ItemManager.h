#pragma once
#include "engine/Component.h"

/// The boosters in play (scene object "GamePlay_ItemManager"). The boosters themselves are still to
/// come; the flags the shooting and the insects read stand already.
class GamePlay_ItemManager : public engine::Component {
 public:
  bool isUsingFireball = false, isUsingRainbow = false, isUsingLongGuide = false, isUsingHammer = false,
       isUsingSwatter = false;

  void Force_Start();
  /// Refreshes whether the swatter booster can be used.
  void FindObstacle_SwatterSetting();
  void FireBall_Item_BT_Used();
  void RainBow_Item_BT_Used();
};
