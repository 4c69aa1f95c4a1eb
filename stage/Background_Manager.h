#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

/// The background picture of the level's chapter (ten levels a chapter), on the scene object
/// "Background" behind everything of the play scene.
class Background_Manager : public engine::Component {
 public:
  /// The picture's square, in pixels of a picture drawn at 100 pixels per unit, taken from its
  /// bottom-left corner.
  static constexpr int kPictureSize = 512;

  /// The renderer that shows the background (its own object's when empty).
  engine::Ref<engine::SpriteRenderer> Background_Img;
  /// The number of the picture shown.
  int CurrentStageNum = 0;

  /// Shows the picture of the current level's chapter ("Background/wb2m_ingame_stage" and the picture
  /// number in at least three digits). A picture that cannot be had keeps the one shown (logged).
  void Force_Start();
  /// Whatever the orientation: scale (2.4, 2.4, 1) at (0, 0.6, 0).
  void Background_Img_SetScale(const std::string& orientation_type);
  /// The picture number of a level (chapters 25 to 44 share pictures).
  static int PictureNumberOf(int level);
  /// The resource name of a picture number: "Background/wb2m_ingame_stage007" for 7.
  static std::string PictureName(int number);
  /// The background sprite of a picture: its square (kPictureSize) with the pivot at the centre, made
  /// once per picture and reused; nullptr when there is no such picture.
  static std::shared_ptr<const engine::Sprite> Picture(const std::string& name);
};
