#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

class GamePlay_ComboManager;
class GamePlay_GameClearManager;

/// Presents the combo: a praise word with its voice line at set counts, the fever from combo 5 and
/// the super fever from combo 9 with their music, start and running effects and glowing pots.
class GamePlay_Fever : public engine::Component {
 public:
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  /// The ten praise animations.
  engine::ObjectRef Great_Anim, Amazing_Anim, WimbroFever_Anim, Perfect_Anim, Fantastic_Anim, SuperWimbroFever_Anim,
      Awesome_Anim, Terrific_Anim, Genius_Anim, Wimbrotastic_Anim;
  /// Fever and super fever: start effect and running effect.
  engine::ObjectRef WimbroFever_StartEff, WimbroFever_Eff;
  engine::ObjectRef SuperWimbroFever_StartEff, SuperWimbroFever_Eff;
  /// Fever overlays of normal pots and of the target pots of an Endless stage.
  engine::ObjectRef WimbroFever_Pot_1_Normal, WimbroFever_Pot_2_Normal, WimbroFever_Pot_4_Normal,
      WimbroFever_Pot_5_Normal;
  engine::ObjectRef WimbroFever_Pot_1_Purple, WimbroFever_Pot_2_Purple, WimbroFever_Pot_4_Purple,
      WimbroFever_Pot_5_Purple;

  /// Presents a new combo count: counts 3, 4, 5, 6, 7, 9, 10, 12, 14 and 16 praise (5 and 9 also start
  /// the fevers); every other count does nothing.
  void SetCombo_FeverEffect(int combo);
  /// Hides each praise animation that is shown.
  void Init_Fever_Anim();
  /// Hides the running fever and super fever effects that are shown, each with all pot overlays.
  void Init_Fever_Effect();

 private:
  /// One second after a fever starts, its start effect gives way to its running effect (mode 1 the
  /// fever, mode 2 the super fever), whatever happened meanwhile.
  engine::Routine SetFeverDelayEff(int mode);
  /// Lights pots 1 and 5 (and 2 and 4 above combo 6) in the overlay of each pot's kind.
  void SetPotColor();
  /// Shows the overlay of pot `pot`'s kind and hides the other.
  void SetPot(bool normal, engine::ObjectRef& normalOverlay, engine::ObjectRef& targetOverlay);
  void HidePotOverlays();
  /// Hides the shown praise and shows `anim`.
  void Praise(engine::ObjectRef& anim);

  engine::Ref<GamePlay_ComboManager> gamePlay_ComboManager_;
};
