#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class TextRenderer;
}

/// Score and stars of the stage (scene object "GamePlay_ScoreManager"): the score and its text, the
/// three star thresholds of the stage record, the star gauge with its six markers and the star-award
/// effects. Every source of points calls AddScore; the end decision reads Current_Score and score_A.
class GamePlay_ScoreManager : public engine::Component {
 public:
  /// The stage score; 0 at stage start.
  int Current_Score = 0;
  /// Shows the score (the scene may have none).
  engine::Ref<engine::TextRenderer> Current_Score_txt_Port;
  /// The lit star markers on the gauge.
  engine::ObjectRef star_1_On_Port, star_2_On_Port, star_3_On_Port;
  /// The unlit star markers: only placed here.
  engine::ObjectRef star_1_Off_Port, star_2_Off_Port, star_3_Off_Port;
  /// The gauge mask: its local x shows the progress.
  engine::ObjectRef Score_Guage_Mask_Port;
  /// Holder of every star effect.
  engine::ObjectRef Effect_Set;
  /// Score at which the gauge is full.
  float fullScore = 3000;
  /// Scores needed for one, two and three stars.
  float score_A = 1000, score_B = 2000, score_C = 3000;
  /// Star k has been awarded (with its effect) in this stage.
  bool isStar_1_get = false, isStar_2_get = false, isStar_3_get = false;
  /// Star-award effects started in this stage; the k-th one flies to marker k.
  int Star_Effect_Count = 0;

  /// Stage start: score 0 and its text "0", the thresholds of the stage record, markers and gauge
  /// set anew, and the star effects of the previous stage returned to the pool.
  void Force_Start();
  /// Adds `score`, shows the new total with thousands separators ("12,340"), moves the gauge (at most
  /// to the three-star score) and awards at most one new star, the highest first.
  void AddScore(int score);
  /// Stars the score earns now: 3, 2 or 1 from score_C, score_B, score_A down, else 0.
  int GetStarCount() const;
  /// Clears the three star flags.
  void Cleaner();

  /// Threshold set-up of a stage start: flags, thresholds, markers, full score, lit markers, gauge.
  void Managed_Start();
  /// Places the six markers along the gauge for thresholds a, b, c.
  void SetStarPos(float a, float b, float c);
  /// Mask back to empty at once, then the gauge step with 0.
  void ResetGauge();
  /// Tweens the mask to `score` over 0.3 s, then the star check.
  void SetGauge(float score);
  /// Awards the highest star reached and not yet awarded, if any, with its effect and sound.
  void StarGetEffect();
  /// Shows the lit markers the score has reached and hides the others.
  void StarOnOff_Real();
  /// Starts the next star-award effect.
  void Star_Get_Effect();
  /// The star-award effect `effect`: it shines at the centre, then a star flies to its marker.
  engine::Routine Star_MoveTo_ScorePosition(engine::ObjectRef effect);

  /// A star-point text as a number (spaces around it allowed): empty, missing, not a number or not
  /// finite gives nothing.
  static std::optional<float> ParseStarPoint(const std::optional<std::string>& text);

 private:
  /// The score that fills the gauge and places the markers: score_C, or fullScore while score_C is 0.
  float GaugeTop() const;
  /// Returns `effect` to the pool after `seconds`, its particles stopped first.
  engine::Routine ReturnAfter(engine::ObjectRef effect, float seconds);
  /// The star flight of the k-th effect (k 1 to 3), from the star object's place to marker k.
  void FlyToMarker(engine::GameObject& star, int k);
};
