/*
 * Opens and folds the gear's child buttons with tween sequences and decides when a tap may do so.
 * OnClick applies the play screen's rules, then calls ShowOptionChildBtns or HideOptionChildBtns;
 * the latter, Game_Clear and Game_End share StartFold and differ in what happens as its tweens
 * end. isBtnsOn changes as soon as a movement starts, while isBtnsPlaying holds off further calls
 * until the background's last tween lowers it or, for Game_Clear, at once. Timeline supplies the
 * children, start times and target points for both directions.
 */
#include "shell/Btn_Option.h"

#include "board/GamePlayDatas.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "data/StaticSet.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "shell/Btn_Option_Bgm.h"
#include "shell/Btn_Option_Sound.h"
#include "shell/SceneShown.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Quit.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Tweens;

namespace {

constexpr float kTweenTime = 0.4f;
// The background's angle before it swings in, and (negated) once it has swung away.
constexpr float kBackgroundAngle = 130.0f;

// A reference that gives no object is passed over, so callers need not check each part; the
// helpers below do the same.
void SetActive(const ObjectRef& r, bool on) {
  if (GameObject* o = r.get()) o->SetActive(on);
}

void SetAngle(const ObjectRef& r, float degrees) {
  if (GameObject* o = r.get()) o->transform().SetLocalEulerAngles({0, 0, degrees});
}

// Puts `child` where `point` stands (both children of the gear).
void PlaceAt(const ObjectRef& child, const ObjectRef& point) {
  GameObject* c = child.get();
  GameObject* p = point.get();
  if (c && p) c->transform().SetLocalPosition(p->transform().localPosition());
}

// A child's move to a point (a handle to nothing when a part is missing).
engine::Tween MoveTo(const ObjectRef& child, const ObjectRef& point) {
  GameObject* c = child.get();
  GameObject* p = point.get();
  if (!c || !p) return {};
  return Tweens::LocalMove(c->transform(), p->transform().localPosition(), kTweenTime).SetEase(engine::Ease::InOutBack);
}

}  // namespace

Wimbro2::GameStart::SceneManager::SceneType Btn_Option::CurrentScene(const GameObject& obj) {
  using SceneType = Wimbro2::GameStart::SceneManager::SceneType;
  if (Wimbro2::GameStart::SceneManager* sm = scene_shown::Manager()) return sm->currentSceneType;
  // Without a scene manager the object's scene name is compared with these four names. Any other
  // name counts as GameStart, so the play rules do not apply there.
  for (SceneType t : {SceneType::WorldMap, SceneType::GamePlay, SceneType::Title, SceneType::Loading})
    if (obj.sceneName() == Wimbro2::GameStart::SceneManager::GetScenename(t)) return t;
  return SceneType::GameStart;
}

bool Btn_Option::IsPlayScreen(const GameObject& obj) {
  return CurrentScene(obj) == Wimbro2::GameStart::SceneManager::SceneType::GamePlay;
}

void Btn_Option::Force_Start() {
  if (IsPlayScreen(gameObject())) isBtnsOn = isBtnsPlaying = false;
  if (GameObject* o = btn_Option_Bgm.get())
    if (auto* bgm = o->GetComponent<Btn_Option_Bgm>()) bgm->Force_Start();
  if (GameObject* o = btn_Option_Sound.get())
    if (auto* sound = o->GetComponent<Btn_Option_Sound>()) sound->Force_Start();
  SetActive(btn_Option_Power, false);
  SetActive(btn_Option_Bgm, false);
  SetActive(btn_Option_Sound, false);
  SetActive(img_Option_On_Background, false);
}

void Btn_Option::OnClick() {
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  const bool playScreen = IsPlayScreen(gameObject());
  if (isBtnsOn) {
    if (playScreen) {
      // HideOptionChildBtns checks the busy flag too, but only after the backdrop would be gone.
      // Returning here keeps the backdrop when a tap comes during the opening.
      if (isBtnsPlaying) return;
      SetActive(Black_BG, false);
    }
    HideOptionChildBtns();
    return;
  }
  if (playScreen) {
    if (GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_READY || isBtnsPlaying) return;
    GameObject* shootObj = FindSceneObject("GamePlay_ShootManager");
    auto* shoot = shootObj ? shootObj->GetComponent<GamePlay_ShootManager>() : nullptr;
    // The two counts are added, so 0 and 3 let the menu open, while 0 and 0 keep it shut.
    if (!shoot || shoot->ballCount + shoot->Ball_Count_Kathy <= 0) return;
    SetActive(Black_BG, true);
  }
  ShowOptionChildBtns();
}

void Btn_Option::ShowOptionChildBtns() {
  if (isBtnsPlaying || isBtnsOn) return;
  isBtnsOn = isBtnsPlaying = true;
  // The children and the background are set to their folded places first, so the opening starts
  // from the same picture whatever the last fold left behind.
  PlaceChildren(true);
  SetAngle(img_Option_On_Background, kBackgroundAngle);

  // The notice child is never hidden: it only moves.
  engine::Sequence seq = Tweens::NewSequence().SetTarget(*this);
  if (engine::Tween t = MoveTo(btn_Option_Notice, showPointForBtn_Option_Notice); t.IsActive()) seq.Insert(0, t);
  for (const Timed& c : Timeline(false)) {
    engine::Tween t = MoveTo(*c.child, *c.point);
    if (!t.IsActive()) continue;
    // The callback runs after this loop is over, so it holds its own copy of the reference; `c`
    // points into a temporary array that is gone by then.
    ObjectRef child = *c.child;
    // Each child is shown only when its own move begins, at 0.1, 0.2 or 0.3 s, and so stays hidden
    // until its turn if it was hidden before.
    seq.Insert(c.at, t.OnStart([child]() { SetActive(child, true); }));
  }
  if (GameObject* bg = img_Option_On_Background.get()) {
    ObjectRef bgRef = img_Option_On_Background;
    // The background starts at 0.4 s and ends at 0.8 s. The last child starts at 0.3 s and ends at
    // 0.7 s, so the busy flag falls only after every child has arrived.
    seq.Insert(kTweenTime, Tweens::LocalRotateZ(bg->transform(), 0, kTweenTime)
                                   .SetEase(engine::Ease::InOutBack)
                                   .OnStart([bgRef]() { SetActive(bgRef, true); })
                                   .OnComplete([this] { isBtnsPlaying = false; }));
  }
}

void Btn_Option::HideOptionChildBtns() {
  if (isBtnsPlaying || !isBtnsOn) return;
  if (IsPlayScreen(gameObject())) SetActive(Black_BG, false);
  StartFold(Fold::Animated);
}

void Btn_Option::Game_Clear() {
  if (isBtnsPlaying) return;
  StartFold(Fold::Silent);
  // StartFold raised the busy flag, and a silent fold has no callback to lower it. It is lowered
  // here while the tweens still move.
  isBtnsPlaying = false;
}

// Unlike HideOptionChildBtns, this does not ask whether the menu is open: a folded menu also goes
// through the movement, starting from the show points.
void Btn_Option::Game_End() {
  if (isBtnsPlaying) return;
  StartFold(Fold::ToLobby);
}

void Btn_Option::StartFold(Fold kind) {
  isBtnsOn = false;
  isBtnsPlaying = true;
  PlaceChildren(false);
  SetAngle(img_Option_On_Background, 0);

  engine::Sequence seq = Tweens::NewSequence().SetTarget(*this);
  if (engine::Tween t = MoveTo(btn_Option_Notice, hidePointForBtn_Option_Notice); t.IsActive()) seq.Insert(0, t);
  for (const Timed& c : Timeline(true)) {
    engine::Tween t = MoveTo(*c.child, *c.point);
    if (!t.IsActive()) continue;
    ObjectRef child = *c.child;
    // Only the animated fold hides the children as they arrive; the other two kinds leave them
    // visible at their hide points.
    if (kind == Fold::Animated) t.OnComplete([child]() { SetActive(child, false); });
    seq.Insert(c.at, t);
  }
  GameObject* bg = img_Option_On_Background.get();
  if (!bg) return;
  engine::Tween spin = Tweens::LocalRotateZ(bg->transform(), -kBackgroundAngle, kTweenTime).SetEase(engine::Ease::InOutBack);
  if (kind == Fold::Animated)
    spin.OnComplete([this] {
      SetActive(img_Option_On_Background, false);
      isBtnsPlaying = false;
    });
  else if (kind == Fold::ToLobby)
    spin.OnComplete([this] { MoveToLobby(); });
  seq.Insert(kTweenTime, spin);
}

void Btn_Option::PlaceChildren(bool atHidePoints) {
  PlaceAt(btn_Option_Notice, atHidePoints ? hidePointForBtn_Option_Notice : showPointForBtn_Option_Notice);
  // Only the pairs of child and point matter here; the start times are ignored.
  for (const Timed& c : Timeline(atHidePoints)) PlaceAt(*c.child, *c.point);
}

// The entries point at this component's own members, so they must not outlive it. With moves of
// 0.4 s the three children arrive at 0.5, 0.6 and 0.7 s, in both directions.
std::array<Btn_Option::Timed, 3> Btn_Option::Timeline(bool toHidePoints) {
  return {{{0.1f, &btn_Option_Sound, toHidePoints ? &hidePointForBtn_Option_Sound : &showPointForBtn_Option_Sound},
           {0.2f, &btn_Option_Bgm, toHidePoints ? &hidePointForBtn_Option_Bgm : &showPointForBtn_Option_Bgm},
           {0.3f, &btn_Option_Power, toHidePoints ? &hidePointForBtn_Option_Power : &showPointForBtn_Option_Power}}};
}

void Btn_Option::HideOptionChildBtns_Direct() {
  if (isBtnsPlaying) return;
  isBtnsOn = false;
  PlaceChildren(true);
  SetAngle(img_Option_On_Background, -kBackgroundAngle);
  SetActive(Black_BG, false);
  isBtnsPlaying = false;
}

void Btn_Option::GameOff() {
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  if (PopupManager* pm = PopupManager::FindInstance()) {
    // Closing comes first; after TurnOn it would take the quit popup away as well.
    pm->TurnOffAll();
    if (GameObject* quit = pm->TurnOn(PopupManager::PopupType::Quit))
      if (auto* form = quit->GetComponent<Popup_Quit>()) form->SetQuitTextForMovingToWorldMap();
  }
}

void Btn_Option::SetBtnsPlayingFalse() {
  if (StaticSet::IS_LOG_WORLDMAP) engine::Log::Info("worldmap", "SetBtnsPlayingFalse");
  isBtnsPlaying = false;
}

void Btn_Option::MoveToLobby() {
  // The fold to the lobby has no other step that lowers the flag.
  isBtnsPlaying = false;
  if (GameObject* o = FindSceneObject("GamePlay_GameClearManager"))
    if (auto* clear = o->GetComponent<GamePlay_GameClearManager>()) clear->MoveToLobby();
}
