#include "obstacles/Obstacle_Spider.h"

#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {
void Show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}
}  // namespace

void Obstacle_Spider::FindAnims() {
  auto find = [this](engine::ObjectRef& ref, const char* name) {
    if (ref) return;
    engine::Transform* t = transform().Find(name);
    ref = engine::ObjectRef(t ? &t->gameObject() : nullptr);
  };
  find(Appear_Anim, "Appear_Anim");
  find(OpenLine_Anim, "OpenLine_Anim");
  find(Default_Anim, "Default_Anim");
  find(Died_Anim, "Died_Anim");
}

void Obstacle_Spider::SetSpiderDied_Anim() {
  FindAnims();
  Appear.Kill();
  StopAllRoutines();
  Show(Appear_Anim, false);
  Show(OpenLine_Anim, false);
  Show(Default_Anim, false);
  Show(Died_Anim, true);
  AudioPlay_Manager::Spider_DisAppear();
  if (gameObject().activeInHierarchy()) StartRoutine("Died", Died());
}

engine::Routine Obstacle_Spider::Died() {
  co_await engine::Seconds(1.0);
  Show(Appear_Anim, false);
  Show(OpenLine_Anim, false);
  Show(Default_Anim, false);
  Show(Died_Anim, false);
  // The next drop starts from the top again.
  if (engine::GameObject* appear = Appear_Anim.get()) appear->transform().SetLocalPosition({0, 10, 0});
  ReturnToPool();
}
