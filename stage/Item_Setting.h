#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

/// The view of one booster button: its count text, its add badge and its lock picture.
class Item_Setting : public engine::Component {
 public:
  engine::ObjectRef Text_Number, Text_Add, Lock_Img;

  /// Unlocked: the count text for an owned count above 0, else the add badge, and the lock behind the
  /// button (local z 1). Locked: both texts hidden and the lock over the button (local z -5). `name` is
  /// the booster's ("Rainbow", "LongGuide", "Hammer", "Swatter", "Fireball").
  void Force_Start(bool available, const std::string& name);
};
