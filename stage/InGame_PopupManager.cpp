/*
 * Plays the goal card at the start of a stage as a chain in which each step starts the next.
 * Force_Start picks the card by game mode and pops the background up, the end of that animation
 * calls Show_TargetAnimation, and its routine Popup_Close waits, then shrinks the background until
 * Popup_Close_End hands over to play. The steps share Popup_BG, which the tweens also have as
 * their target, so a new start can cut off an old chain.
 */
#include "stage/InGame_PopupManager.h"

#include "board/BoardLog.h"
#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"
#include "engine/render/TextRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_Main.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using GPD = GamePlayDatas;

namespace {

constexpr const char* kCloseRoutine = "Popup_Close";
constexpr float kShowSeconds = 2.0f;

engine::Tween ScaleStep(engine::Transform& tr, Vec3 to, float seconds) {
  return engine::Tweens::LocalScale(tr, to, seconds).SetEase(engine::Ease::InOutQuad);
}

void SetShown(const ObjectRef& ref, bool on) {
  if (GameObject* o = ref.get()) o->SetActive(on);
}

}  // namespace

// Only the Plug and Collect sentences use the count: Plug with 3 gives "Collect 3 Beehives". The
// other modes ignore it.
std::string InGame_PopupManager::GoalSentence(int mode, int count) {
  switch (mode) {
    case GPD::GameMode_Plug: return "Collect " + std::to_string(count) + " Beehives";
    case GPD::GameMode_Collect: return "Knockdown " + std::to_string(count) + " Bees";
    case GPD::GameMode_Endless: return "Drop Bubbles into the pot";
    case GPD::GameMode_Boss: return "Drop the honeycombs";
    case GPD::GameMode_HoneyChip: return "Hit the honeychips";
    default: return "";
  }
}

ObjectRef InGame_PopupManager::CardOf(int mode) const {
  switch (mode) {
    case GPD::GameMode_Plug: return Popup_PlugMode;
    case GPD::GameMode_Collect: return Popup_CollectMode;
    case GPD::GameMode_Endless: return Popup_EndlessMode;
    case GPD::GameMode_Boss: return Popup_BossMode;
    case GPD::GameMode_HoneyChip: return Popup_HoneyChipMode;
    default: return ObjectRef();
  }
}

void InGame_PopupManager::Force_Start() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_Main, "GamePlay");

  // A stage started again while its card still shows: the old card's steps end here.
  StopRoutine(kCloseRoutine);
  // Both sequences are tied to this object by SetTarget, so killing its tweens reaches the opening
  // as well as the closing one.
  if (GameObject* bg = Popup_BG.get()) engine::Tweens::Kill(*bg);
  for (const ObjectRef* c : {&Popup_PlugMode, &Popup_CollectMode, &Popup_EndlessMode, &Popup_BossMode, &Popup_HoneyChipMode})
    SetShown(*c, false);

  const auto* game = GPD::JSONGameRootData().game.get();
  // Without stage data the mode becomes 0, which the range check below turns away before anything
  // is shown.
  GPD::GameMode = game ? game->controller : 0;
  ObjectRef card = CardOf(GPD::GameMode);
  if (GPD::GameMode < GPD::GameMode_Collect || GPD::GameMode > GPD::GameMode_HoneyChip) {
    BoardLog::DataError("stage " + std::to_string(GPD::currentPlayLevel) + ": game mode " +
                        std::to_string(GPD::GameMode) + " has no goal card");
    return;
  }

  SetShown(Black_BG, true);
  GameObject* bg = Popup_BG.get();
  if (!bg) return;
  bg->SetActive(true);
  engine::Transform& tr = bg->transform();
  engine::Ref<InGame_PopupManager> self(this);
  // The steps run one after another: 0.05 + 0.1 + 0.15 + 0.2 makes 0.5 s of wobble that settles at
  // scale 1.5. With the 2 s wait and 0.55 s of closing, a card takes about 3 s.
  engine::Tweens::NewSequence()
      .Append(ScaleStep(tr, {1.7f, 1.7f, 1}, 0.05f))
      .Append(ScaleStep(tr, {1.7f, 1.5f, 1}, 0.1f))
      .Append(ScaleStep(tr, {1.5f, 1.7f, 1}, 0.15f))
      .Append(ScaleStep(tr, {1.5f, 1.5f, 1}, 0.2f).OnComplete([self, card] {
        // The component may be gone when the tween ends, so the callback holds a Ref and checks it
        // instead of capturing this.
        if (InGame_PopupManager* me = self.get()) me->Show_TargetAnimation(card);
      }))
      .SetTarget(*bg);
  AudioPlay_Manager::InGame_Play_GameModePopup();
}

void InGame_PopupManager::Show_TargetAnimation(ObjectRef card) {
  SetShown(card, true);
  const int mode = GPD::GameMode;
  const GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get();
  // Without the clear manager the count falls back to 0, and the card still appears.
  const std::string sentence = GoalSentence(mode, clear ? clear->Collect_Count : 0);
  engine::Ref<engine::TextRenderer>& item = mode == GPD::GameMode_Plug                                    ? PlugMode_Text
                                            : mode == GPD::GameMode_Collect || mode == GPD::GameMode_Endless ? CollectMode_Text
                                                                                                             : BossMode_Text;
  if (engine::TextRenderer* text = item.get()) text->SetText(sentence);
  // Started under a fixed name, so that Force_Start can stop it by that name when the stage starts
  // again.
  if (gameObject().activeInHierarchy()) StartRoutine(kCloseRoutine, Popup_Close(card));
}

engine::Routine InGame_PopupManager::Popup_Close(ObjectRef card) {
  co_await engine::Seconds(kShowSeconds);
  SetShown(card, false);
  GameObject* bg = Popup_BG.get();
  // With no background there is no tween whose end could call Popup_Close_End, so it is called
  // directly; otherwise the popup state would not become NONE.
  if (!bg) {
    Popup_Close_End();
    co_return;
  }
  engine::Transform& tr = bg->transform();
  engine::Ref<InGame_PopupManager> self(this);
  engine::Tweens::NewSequence()
      .Append(ScaleStep(tr, {1.7f, 1.7f, 1}, 0.05f))
      .Append(ScaleStep(tr, {0, 0, 0}, 0.5f).OnComplete([self] {
        if (InGame_PopupManager* me = self.get()) me->Popup_Close_End();
      }))
      .SetTarget(*bg);
}

void InGame_PopupManager::Popup_Close_End() {
  AudioPlay_Manager::InGame_BGM_Play();
  // The background is left at scale 0, from which the next opening grows.
  SetShown(Popup_BG, false);
  SetShown(Black_BG, false);
  if (GamePlay_Main* main = FindIfEmpty(gamePlay_Main, "GamePlay")) main->GetTutorial_Object();
  GPD::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
}
