#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine
namespace Wimbro2::GameStart {
class SceneManager;
}
class GamePlay_ScoreManager;

/// The stage-clear popup ("Popup_Completed", type Completed). Each time it is opened in play it shows
/// the level and the score, writes the result into the player's record (best score, stars, highest
/// cleared level) and saves it, chooses the world map's next state, sends the milestone of a first
/// clear and reveals the earned stars one by one. Opened anywhere else it only shows.
class PopupCompleted : public engine::Component {
 public:
  /// The scene manager (looked up when first needed).
  engine::Ref<Wimbro2::GameStart::SceneManager> sceneManager;
  /// The stage's score (the scene object "GamePlay_ScoreManager", looked up when first needed in play).
  engine::Ref<GamePlay_ScoreManager> scoreManager;
  /// "Popup_Title", "Score/Text_Score" and "Score/Level_token/Text_RewardTokens" (found by those paths
  /// when not set).
  engine::Ref<engine::TextRenderer> popUpTitle_TextMesh, scoreText_TextMesh, rewardTokens_TextMesh;
  /// The three star pictures, "Popup_Star_1/Img_Star" to "Popup_Star_3/Img_Star" (found when not set).
  engine::Ref<engine::SpriteRenderer> star_1_MeshRenderer, star_2_MeshRenderer, star_3_MeshRenderer;
  /// Per star: the effect played as it is earned and its glow (set by the template).
  engine::ObjectRef GetStar_1, GetStar_2, GetStar_3;
  engine::ObjectRef GetStar_Light_1, GetStar_Light_2, GetStar_Light_3;

  /// Writes the level's record (the better stars and score, the level) and, for a clear with stars
  /// beyond the highest cleared level, raises that level; then saves the record once.
  void ReportGameResultToLocalData(int starCount, int score);
  /// Sends the attribution milestone of a first clear of level 1, 10, 20, 30, 40, 50, 60, 80, 100, 150
  /// or 200; any other level sends nothing.
  static void FirstClearLog(int level);
  /// The star reveal: 1 s, then each earned star's effect, picture and glow in turn.
  engine::Routine GetStar_Effect(int starCount);

 protected:
  void OnEnable() override;

 private:
  void FindParts();
  /// Whether this opening is the popup manager showing the clear popup in the play scene.
  bool OpenedInPlay();
};
