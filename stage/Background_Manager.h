#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class SpriteRenderer;
}

/// The background picture of the level's chapter (ten levels a chapter).
class Background_Manager : public engine::Component {
 public:
  /// The renderer that shows the background (its own object's when empty).
  engine::Ref<engine::SpriteRenderer> Background_Img;
  /// The number of the picture shown.
  int CurrentStageNum = 0;

  /// Shows the picture of the current level's chapter.
  void Force_Start();
  /// Whatever the orientation: scale (2.4, 2.4, 1) at (0, 0.6, 0).
  void Background_Img_SetScale(const std::string& orientation_type);
  /// The picture number of a level (chapters 25 to 44 share pictures).
  static int PictureNumberOf(int level);
};
