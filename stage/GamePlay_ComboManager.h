#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

class Bubble;
class GamePlay_Fever;
class GamePlay_GameClearManager;
namespace engine {
class TextRenderer;
}

/// Combo of the stage (scene object "GamePlay_ComboManager"): counts consecutive popping shots and
/// turns the count into rewards on the pot row: the four acorns ("Bonus_1", "Bonus_2", "Bonus_4",
/// "Bonus_5") and the covers of pots 1 and 5, then 2 and 4; shows the "N Combo" text and hands each
/// new count to the praise and fever presentation.
class GamePlay_ComboManager : public engine::Component {
 public:
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_Fever> gamePlay_Fever;
  int current_Combo = 0;
  /// Covers of normal pots, and of the target pots of an Endless stage ("_P").
  engine::ObjectRef Pot_Cover_1, Pot_Cover_2, Pot_Cover_4, Pot_Cover_5;
  engine::ObjectRef Pot_Cover_1_P, Pot_Cover_2_P, Pot_Cover_4_P, Pot_Cover_5_P;
  /// Opening animation of each cover.
  engine::ObjectRef Pot_Cover_1_disappear, Pot_Cover_2_disappear, Pot_Cover_4_disappear, Pot_Cover_5_disappear;
  engine::ObjectRef Pot_Cover_1_P_disappear, Pot_Cover_2_P_disappear, Pot_Cover_4_P_disappear,
      Pot_Cover_5_P_disappear;
  /// The acorns over pots 1, 2, 4 and 5.
  engine::ObjectRef Bonus_1, Bonus_2, Bonus_4, Bonus_5;
  /// One disappear effect per acorn, spawned once at start.
  engine::ObjectRef Bonus_1_disappear, Bonus_2_disappear, Bonus_4_disappear, Bonus_5_disappear;
  /// The combo level reached, 0 to 7.
  int current_Combo_Mode = 0;
  /// The combo text display and its text.
  engine::ObjectRef Combo_Eff;
  engine::Ref<engine::TextRenderer> Combo_Eff_Txt;

  /// Stage start: finds the clear manager, hides every cover and acorn, combo and level 0.
  void Force_Start();
  /// A shot popped bubbles (at `bubble`): the combo grows and a new level shows its acorn or covers.
  void AddCombo(Bubble& bubble);
  /// A shot popped nothing: combo 0, one level down, the item of the level left is removed.
  void RemoveCombo();
  /// Removes every reward at once: combo and level 0.
  void Combo_Reset();
  /// Hides the eight covers and the four acorns.
  void Open_Pot();
  /// The combo count.
  int GetCombo() const { return current_Combo; }

 protected:
  void Start() override;

 private:
  /// Finds the pot-row objects by their scene names where still empty.
  void FindPotRow();
  /// The shown cover of pot 1, 2, 4 or 5 for the pot's kind (normal or target), and its opening object.
  engine::ObjectRef& Cover(int pot);
  engine::ObjectRef& CoverOpening(int pot);
  engine::ObjectRef& Acorn(int pot);
  engine::ObjectRef& AcornDisappear(int pot);
  bool PotNormal(int pot) const;
  /// Shows an acorn with its sparkle and sound.
  void ShowAcorn(int pot, bool comboSound);
  void HideAcorn(int pot);
  /// Hides the two covers of pots `a` and `b` with their opening objects, then plays pot-open.
  void OpenCovers(int a, int b);
  /// Removes what level `level` shows.
  void RemoveLevelItem(int level);
  void StopFeverMusic();
  /// Hides the praise animations and the fever effects.
  void ResetFever();
  /// Shows "N Combo" at the bubble from the end of the frame for 2 s.
  engine::Routine CoStartComboEffect(engine::ObjectRef bubble, engine::Vec3 fallback);
};
