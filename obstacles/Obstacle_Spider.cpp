/*
 * Takes a spider through its life by showing one animation object at a time: drop, web opening,
 * sitting, dying. The end of the drop tween opens the web, a one-frame routine then seats the
 * spider, and seating it runs the clear checks and releases the play state that Init had set to
 * STATE_CHANGING. Dying can cut in at any step.
 */
#include "obstacles/Obstacle_Spider.h"

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"

void Obstacle_Spider::FindAnims() {
  auto find = [this](engine::ObjectRef& ref, const char* name) {
    // A reference already set is kept, so repeated calls search just for what is still empty.
    if (ref) return;
    engine::Transform* t = transform().Find(name);
    ref = engine::ObjectRef(t ? &t->gameObject() : nullptr);
  };
  find(Appear_Anim, "Appear_Anim");
  find(OpenLine_Anim, "OpenLine_Anim");
  find(Default_Anim, "Default_Anim");
  find(Died_Anim, "Died_Anim");
}

void Obstacle_Spider::ShowOnly(const engine::ObjectRef& shown) {
  Hide({&Appear_Anim, &OpenLine_Anim, &Default_Anim, &Died_Anim});
  Show(shown, true);
}

void Obstacle_Spider::Init() {
  FindAnims();
  Appear.Kill();  // a drop left from an earlier life
  ShowOnly(Appear_Anim);
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_CHANGING;
  engine::GameObject* appear = Appear_Anim.get();
  if (!appear) return;
  appear->transform().SetLocalPosition({0, kDropHeight, 0});
  // The drop belongs to this life of the spider: a later spawn of the instance does not see its end.
  engine::ObjectRef self(&gameObject());
  Appear = engine::Tweens::LocalMove(appear->transform(), {0, 0, 0}, kDropTime)
               .SetEase(engine::Ease::InOutBack)
               .OnComplete([this, self] {
                 if (self.get()) SetSpiderOpenLine_Anim();
               });
}

void Obstacle_Spider::SetSpiderOpenLine_Anim() {
  // The drop may end after the spider has left the board; it must then neither show a state nor
  // start a routine.
  if (!IsSpawned() || !gameObject().activeInHierarchy()) return;
  FindAnims();
  ShowOnly(OpenLine_Anim);
  StartRoutine("OpenLine", DefaultNextFrame());
}

engine::Routine Obstacle_Spider::DefaultNextFrame() {
  co_await engine::NextFrame();
  SetSpiderDefault_Anim();
}

void Obstacle_Spider::SetSpiderDefault_Anim() {
  FindAnims();
  ShowOnly(Default_Anim);
  if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager")) {
    clear->Before_ClearCheck();
    clear->Check_GameClear();
  }
  // Read after the clear checks, since a stage that they or something earlier ended must not be
  // put back to STATE_READY.
  const int s = GamePlayDatas::CURRENT_STATE;
  if (s != GamePlayDatas::STATE_SUCCESS && s != GamePlayDatas::STATE_FAILED)
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
}

void Obstacle_Spider::SetSpiderDied_Anim() {
  FindAnims();
  Appear.Kill();
  // Comes before the "Died" routine starts, which it would otherwise stop too; a pending seating
  // would replace the dying animation.
  StopAllRoutines();
  ShowOnly(Died_Anim);
  AudioPlay_Manager::Spider_DisAppear();
  StartIfActive("Died", Died());
}

engine::Routine Obstacle_Spider::Died() {
  co_await engine::Seconds(1.0);
  Hide({&Appear_Anim, &OpenLine_Anim, &Default_Anim, &Died_Anim});
  // The next drop starts from the top again.
  if (engine::GameObject* appear = Appear_Anim.get()) appear->transform().SetLocalPosition({0, kDropHeight, 0});
  ReturnToPool();
}
