/*
 * Keeps two numbers: the run of popping shots and the reward level reached. AddCombo raises both
 * and shows the matching acorn or pair of covers, while RemoveCombo clears the run but takes back
 * just one level, and Combo_Reset clears everything. RemoveLevelItem mirrors the level table in
 * AddCombo, so the two must change together. The pot-row objects are found by name, and an object
 * the scene lacks is skipped. Force_Start must run before the first shot, as it finds the clear
 * manager that decides which kind of cover a pot uses.
 */
#include "stage/GamePlay_ComboManager.h"

#include <string>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/Define_GamePlay.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_Fever.h"
#include "stage/GamePlay_GameClearManager.h"

using engine::GameObject;
using engine::ObjectRef;

namespace {

constexpr float kItemShowSeconds = 2.0f;
constexpr double kComboTextSeconds = 2.0;
constexpr float kComboTextZ = -315.0f;

// An empty reference is ignored, which lets callers handle the whole pot row without testing each
// object.
void SetShown(ObjectRef& ref, bool on) {
  if (GameObject* o = ref.get()) o->SetActive(on);
}

// Looks at the object's own switch, not at its parents, so a reward counts as shown even while the
// pot row itself is hidden.
bool Shown(const ObjectRef& ref) {
  GameObject* o = ref.get();
  return o && o->activeSelf();
}

// A child of the pot row "Pot_Set", shown or hidden.
void FindByName(ObjectRef& ref, const std::string& name) {
  // A reference that is already set is kept, so this can run both at Start and at stage start. If
  // the row or the child is missing, the reference stays empty and a later call tries again.
  if (ref) return;
  GameObject* row = FindSceneObject("Pot_Set");
  engine::Transform* t = row ? row->transform().Find(name) : nullptr;
  ref = ObjectRef(t ? &t->gameObject() : nullptr);
}

// Shows an object now and hides it again after the item time (the disappear effects and openings).
engine::Routine ShowForAWhile(ObjectRef obj) {
  // The object is resolved again after the wait, because it may have been destroyed during those
  // two seconds.
  if (GameObject* o = obj.get()) o->SetActive(true);
  co_await engine::Seconds(kItemShowSeconds);
  if (GameObject* o = obj.get()) o->SetActive(false);
}

}  // namespace

void GamePlay_ComboManager::Start() {
  FindPotRow();
  // One disappear effect per acorn, under the acorn's parent at the acorn's place, kept hidden.
  engine::Pool& pool = engine::Pools::Get("PoolManagerForEvent");
  for (int pot : {1, 2, 4, 5}) {
    GameObject* acorn = Acorn(pot).get();
    ObjectRef& effect = AcornDisappear(pot);
    // Skips a pot without an acorn, an effect that already exists, and a pool without the
    // template. The check on `effect` keeps a second run from spawning a duplicate.
    if (!acorn || effect || !pool.HasTemplate("Eff_acorn_disappear")) continue;
    GameObject* e = pool.Spawn("Eff_acorn_disappear", acorn->transform().parent());
    if (!e) continue;
    // The local position can be copied as it is because the effect was spawned under the acorn's
    // own parent.
    e->transform().SetLocalPosition(acorn->transform().localPosition());
    e->SetActive(false);
    effect = ObjectRef(e);
  }
}

void GamePlay_ComboManager::FindPotRow() {
  if (!gamePlay_Fever) FindIfEmpty(gamePlay_Fever, "GamePlay_Fever");
  // Pot 3 carries no reward, so it appears in none of these lists.
  for (int pot : {1, 2, 4, 5}) {
    const std::string n = std::to_string(pot);
    FindByName(Acorn(pot), "Bonus_" + n);
  }
  FindByName(Pot_Cover_1, "Pot_Cover_1");
  FindByName(Pot_Cover_2, "Pot_Cover_2");
  FindByName(Pot_Cover_4, "Pot_Cover_4");
  FindByName(Pot_Cover_5, "Pot_Cover_5");
  FindByName(Pot_Cover_1_P, "Pot_Cover_1_P");
  FindByName(Pot_Cover_2_P, "Pot_Cover_2_P");
  FindByName(Pot_Cover_4_P, "Pot_Cover_4_P");
  FindByName(Pot_Cover_5_P, "Pot_Cover_5_P");
  FindByName(Pot_Cover_1_disappear, "Pot_Cover_1_disappear");
  FindByName(Pot_Cover_2_disappear, "Pot_Cover_2_disappear");
  FindByName(Pot_Cover_4_disappear, "Pot_Cover_4_disappear");
  FindByName(Pot_Cover_5_disappear, "Pot_Cover_5_disappear");
  FindByName(Pot_Cover_1_P_disappear, "Pot_Cover_1_P_disappear");
  FindByName(Pot_Cover_2_P_disappear, "Pot_Cover_2_P_disappear");
  FindByName(Pot_Cover_4_P_disappear, "Pot_Cover_4_P_disappear");
  FindByName(Pot_Cover_5_P_disappear, "Pot_Cover_5_P_disappear");
}

bool GamePlay_ComboManager::PotNormal(int pot) const {
  const GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get();
  // Until the clear manager is known every pot counts as normal, so Cover and CoverOpening pick
  // the objects without "_P".
  if (!clear) return true;
  switch (pot) {
    case 1: return clear->Pot_1_normal;
    case 2: return clear->Pot_2_normal;
    case 4: return clear->Pot_4_normal;
    default: return clear->Pot_5_normal;
  }
}

// Returns the member itself, not a copy. The pot's kind is read at each call, so if it changes
// while a cover is shown, a later call picks the other cover. Any number besides 1, 2 and 4 is
// treated as pot 5.
ObjectRef& GamePlay_ComboManager::Cover(int pot) {
  const bool normal = PotNormal(pot);
  switch (pot) {
    case 1: return normal ? Pot_Cover_1 : Pot_Cover_1_P;
    case 2: return normal ? Pot_Cover_2 : Pot_Cover_2_P;
    case 4: return normal ? Pot_Cover_4 : Pot_Cover_4_P;
    default: return normal ? Pot_Cover_5 : Pot_Cover_5_P;
  }
}

ObjectRef& GamePlay_ComboManager::CoverOpening(int pot) {
  const bool normal = PotNormal(pot);
  switch (pot) {
    case 1: return normal ? Pot_Cover_1_disappear : Pot_Cover_1_P_disappear;
    case 2: return normal ? Pot_Cover_2_disappear : Pot_Cover_2_P_disappear;
    case 4: return normal ? Pot_Cover_4_disappear : Pot_Cover_4_P_disappear;
    default: return normal ? Pot_Cover_5_disappear : Pot_Cover_5_P_disappear;
  }
}

ObjectRef& GamePlay_ComboManager::Acorn(int pot) {
  switch (pot) {
    case 1: return Bonus_1;
    case 2: return Bonus_2;
    case 4: return Bonus_4;
    default: return Bonus_5;
  }
}

ObjectRef& GamePlay_ComboManager::AcornDisappear(int pot) {
  switch (pot) {
    case 1: return Bonus_1_disappear;
    case 2: return Bonus_2_disappear;
    case 4: return Bonus_4_disappear;
    default: return Bonus_5_disappear;
  }
}

void GamePlay_ComboManager::Force_Start() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  // Repeats the search made in Start, for objects that did not exist then.
  FindPotRow();
  Open_Pot();
  current_Combo = 0;
  current_Combo_Mode = 0;
  ResetFever();
}

void GamePlay_ComboManager::ResetFever() {
  if (GamePlay_Fever* fever = FindIfEmpty(gamePlay_Fever, "GamePlay_Fever")) {
    fever->Init_Fever_Anim();
    fever->Init_Fever_Effect();
  }
}

// Hides both kinds of cover directly instead of through Cover, so none is left over if a pot's
// kind has changed. The opening objects are not touched; they hide themselves after their two
// seconds.
void GamePlay_ComboManager::Open_Pot() {
  for (ObjectRef* o : {&Pot_Cover_1, &Pot_Cover_2, &Pot_Cover_4, &Pot_Cover_5, &Pot_Cover_1_P, &Pot_Cover_2_P,
                       &Pot_Cover_4_P, &Pot_Cover_5_P, &Bonus_1, &Bonus_2, &Bonus_4, &Bonus_5})
    SetShown(*o, false);
}

void GamePlay_ComboManager::ShowAcorn(int pot, bool comboSound) {
  GameObject* acorn = Acorn(pot).get();
  if (!acorn) return;
  acorn->SetActive(true);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  if (pool.HasTemplate(Define_GamePlay::DefComboEffectName)) {
    // The sparkle is spawned 10 nearer the viewer than the acorn so that it is drawn in front, and
    // goes back to the pool after two seconds.
    engine::Vec3 p = acorn->transform().position();
    if (GameObject* eff = pool.Spawn(Define_GamePlay::DefComboEffectName, {p.x, p.y, p.z - 10}))
      pool.Despawn(*eff, kItemShowSeconds);
  }
  AudioPlay_Manager::InGame_Play_Make_acorn();
  if (comboSound) AudioPlay_Manager::InGame_Play_Bubble_Combo_1();
}

void GamePlay_ComboManager::AddCombo(Bubble& bubble) {
  current_Combo += 1;
  const int c = current_Combo;
  GamePlay_Fever* fever = FindIfEmpty(gamePlay_Fever, "GamePlay_Fever");
  // The first pop only raises the level to at least 1: there is no text and no reward. A level
  // kept from an earlier run is not lowered.
  if (c == 1) {
    if (current_Combo_Mode < 1) current_Combo_Mode = 1;
    if (fever) fever->SetCombo_FeverEffect(c);
    return;
  }
  // The bubble's position is taken now as well, because the bubble may be gone when the text
  // appears at the end of the frame.
  StartRoutine(CoStartComboEffect(ObjectRef(&bubble.gameObject()), bubble.transform().position()));
  if (c == 2 || c == 3 || c == 5 || c == 6) {
    // Combo 2 gives the acorn of pot 1, 3 that of pot 5, 5 that of pot 2 and 6 that of pot 4;
    // combos 4 and 7 give covers.
    const int pot = c == 2 ? 1 : c == 3 ? 5 : c == 5 ? 2 : 4;
    // A reward needs a combo above the level already held. After a miss at level 5 the level is 4
    // and the combo 0: the next pops 2, 3 and 4 add nothing, since those rewards are still there,
    // and the fifth brings back the acorn of pot 2.
    if (current_Combo_Mode < c && !Shown(Acorn(pot))) {
      current_Combo_Mode = c;
      ShowAcorn(pot, c >= 5);
    }
  } else if (c == 4) {
    // Cover 1 stands for the pair: covers 1 and 5 are shown and removed together, so testing one
    // is enough.
    if (current_Combo_Mode <= 3 && !Shown(Cover(1))) {
      current_Combo_Mode = 4;
      SetShown(Cover(1), true);
      AudioPlay_Manager::InGame_Play_Pot_Close();
      SetShown(Cover(5), true);
    }
  } else if (current_Combo_Mode < c && !Shown(Cover(2))) {
    // Stored as 7 and not as `c`, because 7 is the highest level RemoveLevelItem knows. A combo of
    // 8 or more reaches this branch too and must not push the level higher.
    current_Combo_Mode = 7;
    AudioPlay_Manager::InGame_Play_Pot_Close();
    SetShown(Cover(2), true);
    SetShown(Cover(4), true);
  }
  if (fever) fever->SetCombo_FeverEffect(c);
}

engine::Routine GamePlay_ComboManager::CoStartComboEffect(ObjectRef bubble, engine::Vec3 fallback) {
  SetShown(Combo_Eff, false);
  co_await engine::EndOfFrame();
  GameObject* text = Combo_Eff.get();
  if (!text) co_return;
  text->SetActive(true);
  // The count is read after the wait, so the text shows its value at the end of the frame.
  if (engine::TextRenderer* t = Combo_Eff_Txt.get()) t->SetText(std::to_string(current_Combo) + " Combo");
  // The bubble may have left the board (popped) by now; its place at the call stands in for it.
  GameObject* b = bubble.get();
  const engine::Vec3 at = b && b->activeInHierarchy() ? b->transform().position() : fallback;
  text->transform().SetPosition({at.x, at.y, kComboTextZ});
  co_await engine::Seconds(kComboTextSeconds);
  SetShown(Combo_Eff, false);
}

void GamePlay_ComboManager::StopFeverMusic() {
  // Normal music is started again only where a fever track was playing; an ordinary miss therefore
  // leaves the running music alone.
  if (engine::Audio::IsPlaying("wb2_BGM_Fever_1")) {
    AudioPlay_Manager::InGame_Fever1_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
    if (!engine::Audio::IsPlaying("wb2_InGame_BGM")) AudioPlay_Manager::InGame_BGM_Play();
  }
  if (engine::Audio::IsPlaying("wb2_BGM_Fever_2")) {
    AudioPlay_Manager::InGame_Fever2_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
    AudioPlay_Manager::InGame_BGM_Play();
  }
}

void GamePlay_ComboManager::HideAcorn(int pot) {
  SetShown(Acorn(pot), false);
  // The acorn and its effect are separate objects, so the effect can play on after the acorn is
  // hidden.
  ObjectRef& effect = AcornDisappear(pot);
  if (effect) StartRoutine(ShowForAWhile(effect));
}

void GamePlay_ComboManager::OpenCovers(int a, int b) {
  for (int pot : {a, b}) {
    SetShown(Cover(pot), false);
    ObjectRef& opening = CoverOpening(pot);
    if (opening) StartRoutine(ShowForAWhile(opening));
  }
  AudioPlay_Manager::InGame_Play_Pot_Open();
}

// The reverse of the table in AddCombo: levels 2, 3, 5 and 6 are single acorns, 4 and 7 are pairs
// of covers.
void GamePlay_ComboManager::RemoveLevelItem(int level) {
  switch (level) {
    case 2: HideAcorn(1); break;
    case 3: HideAcorn(5); break;
    case 4: OpenCovers(1, 5); break;
    case 5: HideAcorn(2); break;
    case 6: HideAcorn(4); break;
    case 7: OpenCovers(2, 4); break;
    default: break;  // level 1 shows nothing
  }
}

void GamePlay_ComboManager::RemoveCombo() {
  BoardLog::InGame("RemoveCombo!!!!!!!!!!!!!!!!!!!!");
  StopFeverMusic();
  // Level 0 means there is neither a reward nor a run to clear, since the first pop already sets
  // level 1.
  if (current_Combo_Mode == 0) return;
  current_Combo = 0;
  current_Combo_Mode -= 1;
  ResetFever();
  // The level has just been lowered, so plus one names the level that was left: from 7 to 6, the
  // covers of pots 2 and 4 open while everything from level 6 down stays.
  RemoveLevelItem(current_Combo_Mode + 1);
}

void GamePlay_ComboManager::Combo_Reset() {
  BoardLog::InGame("Combo Reset!!!!!!!!!!!!!!!!!!!!");
  StopFeverMusic();
  ResetFever();
  // Goes from the highest level down, so each reward plays its disappear effect or opening. It
  // needs the old level, which is why the counters are cleared last; Open_Pot then hides whatever
  // the levels did not cover.
  for (int level = current_Combo_Mode; level >= 2; --level) RemoveLevelItem(level);
  AudioPlay_Manager::InGame_Play_Pot_Open();
  Open_Pot();
  current_Combo = 0;
  current_Combo_Mode = 0;
}
