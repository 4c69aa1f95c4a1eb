/*
 * Turns a combo count into sound, a praise word and lit pots. SetCombo_FeverEffect picks the case,
 * and Praise clears the previous word before showing the next. The two fevers also start a routine
 * that swaps their start effect for the running one a second later. Pot kinds come from the clear
 * manager's flags, while pots 2 and 4 also depend on the combo manager's count. Init_Fever_Effect
 * is the way back: it takes down the running effects together with the pot overlays.
 */
#include "stage/GamePlay_Fever.h"

#include <string>

#include "board/BoardLog.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_GameClearManager.h"

using engine::GameObject;
using engine::ObjectRef;

namespace {

constexpr double kFeverSwapSeconds = 1.0;

// A reference that yields no object is skipped, so a scene may leave out any of the effects.
void SetShown(ObjectRef& ref, bool on) {
  if (GameObject* o = ref.get()) o->SetActive(on);
}

bool Shown(const ObjectRef& ref) {
  GameObject* o = ref.get();
  return o && o->activeSelf();
}

}  // namespace

void GamePlay_Fever::SetCombo_FeverEffect(int combo) {
  switch (combo) {
    case 3:
      AudioPlay_Manager::InGame_Combo_3();
      Praise(Great_Anim);
      break;
    case 4:
      AudioPlay_Manager::InGame_Combo_5();
      Praise(Amazing_Anim);
      break;
    case 5:
      // The stage music stops before the fever tracks start, so that the two do not play over each
      // other.
      AudioPlay_Manager::InGame_BGM_Stop();
      AudioPlay_Manager::InGame_Combo_6();
      AudioPlay_Manager::InGame_Fever1_BGM_Play();
      AudioPlay_Manager::InGame_Fever1_Eff_BGM_Play();
      Praise(WimbroFever_Anim);
      SetShown(WimbroFever_StartEff, true);
      StartRoutine(SetFeverDelayEff(1));
      SetPotColor();
      break;
    case 6:
      AudioPlay_Manager::InGame_Combo_7();
      Praise(Perfect_Anim);
      break;
    case 7:
      AudioPlay_Manager::InGame_Combo_9();
      Praise(Fantastic_Anim);
      SetPotColor();
      break;
    case 9:
      AudioPlay_Manager::InGame_BGM_Stop();
      // The first fever's two tracks are stopped here as well, since they have been running since
      // combo 5.
      AudioPlay_Manager::InGame_Fever1_BGM_Stop();
      AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
      AudioPlay_Manager::InGame_Combo_10();
      AudioPlay_Manager::InGame_Fever2_BGM_Play();
      AudioPlay_Manager::InGame_Fever2_Eff_BGM_Play();
      Praise(SuperWimbroFever_Anim);
      SetShown(SuperWimbroFever_StartEff, true);
      // Only the running effect of the first fever goes; the pot overlays lit at 5 and 7 stay on
      // under the super fever.
      SetShown(WimbroFever_Eff, false);
      StartRoutine(SetFeverDelayEff(2));
      break;
    case 10:
      AudioPlay_Manager::InGame_Combo_12();
      Praise(Awesome_Anim);
      break;
    case 12:
      AudioPlay_Manager::InGame_Combo_15();
      Praise(Terrific_Anim);
      break;
    case 14:
      AudioPlay_Manager::InGame_Combo_18();
      Praise(Genius_Anim);
      break;
    case 16:
      AudioPlay_Manager::InGame_Combo_20();
      Praise(Wimbrotastic_Anim);
      break;
    default: break;  // every other count presents nothing
  }
}

void GamePlay_Fever::Praise(ObjectRef& anim) {
  // Hiding comes first: if the same word is still up, it goes inactive and then active again.
  Init_Fever_Anim();
  SetShown(anim, true);
}

void GamePlay_Fever::Init_Fever_Anim() {
  for (ObjectRef* a : {&Great_Anim, &Amazing_Anim, &WimbroFever_Anim, &Perfect_Anim, &Fantastic_Anim,
                       &SuperWimbroFever_Anim, &Awesome_Anim, &Terrific_Anim, &Genius_Anim, &Wimbrotastic_Anim})
    if (Shown(*a)) SetShown(*a, false);
}

void GamePlay_Fever::HidePotOverlays() {
  for (ObjectRef* o : {&WimbroFever_Pot_1_Normal, &WimbroFever_Pot_2_Normal, &WimbroFever_Pot_4_Normal,
                       &WimbroFever_Pot_5_Normal, &WimbroFever_Pot_1_Purple, &WimbroFever_Pot_2_Purple,
                       &WimbroFever_Pot_4_Purple, &WimbroFever_Pot_5_Purple})
    SetShown(*o, false);
}

void GamePlay_Fever::Init_Fever_Effect() {
  if (Shown(WimbroFever_Eff)) {
    SetShown(WimbroFever_Eff, false);
    HidePotOverlays();
  }
  if (Shown(SuperWimbroFever_Eff)) {
    SetShown(SuperWimbroFever_Eff, false);
    HidePotOverlays();
  }
}

// Any mode other than 1 or 2 waits out the second and changes nothing.
engine::Routine GamePlay_Fever::SetFeverDelayEff(int mode) {
  co_await engine::Seconds(kFeverSwapSeconds);
  if (mode == 2) {
    SetShown(SuperWimbroFever_StartEff, false);
    SetShown(SuperWimbroFever_Eff, true);
  } else if (mode == 1) {
    SetShown(WimbroFever_StartEff, false);
    SetShown(WimbroFever_Eff, true);
  }
}

void GamePlay_Fever::SetPot(bool normal, ObjectRef& normalOverlay, ObjectRef& targetOverlay) {
  SetShown(normalOverlay, normal);
  SetShown(targetOverlay, !normal);
}

// Without a clear manager each pot counts as normal. The count tested is the combo manager's own,
// not the argument of SetCombo_FeverEffect: at 5 just pots 1 and 5 are set, at 7 pots 2 and 4 join
// them.
void GamePlay_Fever::SetPotColor() {
  const GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  const bool pot1 = clear ? clear->Pot_1_normal : true;
  const bool pot2 = clear ? clear->Pot_2_normal : true;
  const bool pot4 = clear ? clear->Pot_4_normal : true;
  const bool pot5 = clear ? clear->Pot_5_normal : true;
  BoardLog::InGame(std::string("Pot_1_normal : ") + (pot1 ? "true" : "false"));
  SetPot(pot1, WimbroFever_Pot_1_Normal, WimbroFever_Pot_1_Purple);
  const GamePlay_ComboManager* combo = FindIfEmpty(gamePlay_ComboManager_, "GamePlay_ComboManager");
  if (combo && combo->current_Combo > 6) {
    SetPot(pot2, WimbroFever_Pot_2_Normal, WimbroFever_Pot_2_Purple);
    SetPot(pot4, WimbroFever_Pot_4_Normal, WimbroFever_Pot_4_Purple);
  }
  SetPot(pot5, WimbroFever_Pot_5_Normal, WimbroFever_Pot_5_Purple);
}
