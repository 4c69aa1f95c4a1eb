/*
 * Runs each landing wobble as two parallel tween sequences, one for position and one for scale,
 * filed in animationList under a fresh key that the bubble carries in TweenCount. AddForce drops
 * the wobble named by the key it is given, then builds the new one. The end of the last move calls
 * Tween_Complete, which settles the bubble and erases the entry. Both endings go through
 * StopWobble, which needs the entry's handles, so erasing comes after it.
 */
#include "board/SpringPhysicsManager.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GameUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

void SpringPhysicsManager::StopWobble(Data_SpringPhysics& data, bool keepScale) {
  data.TweenSequence_Position.Kill();
  data.TweenSequence_Scale.Kill();
  Bubble* b = data.mBubble.get();
  // The bubble can be gone while its entry remains, so the sequences are killed before this check.
  if (!b) return;
  engine::Transform& tr = b->mTransform ? *b->mTransform : b->transform();
  tr.SetLocalPosition(GameUtils::GetPosXY(b->PosX, b->PosY));
  if (!keepScale) tr.SetLocalScale(kRestScale);
  b->TweenCount = -1;
}

void SpringPhysicsManager::AddForce(double key, Bubble& bubble, Vec3 push, float t, float count, bool /*isSelf*/) {
  GamePlayDatas::isCollisioning = true;

  if (key > -1) {
    auto it = animationList.find(key);
    if (it != animationList.end()) {
      StopWobble(it->second, false);
      animationList.erase(it);
    }
  }

  const double k = ++TweenCount;
  engine::Transform& tr = bubble.mTransform ? *bubble.mTransform : bubble.transform();
  // Read after the old wobble has stopped, so a bubble pushed again starts from its cell and
  // offsets do not add up. With key -1 it is wherever the bubble stands now.
  const Vec3 p0 = tr.localPosition();
  const Vec3 cell = GameUtils::GetPosXY(bubble.PosX, bubble.PosY);

  engine::Sequence position = Tweens::NewSequence();
  // For a bubble resting in its cell and push.x = 0.2, x moves to +0.2, 0, -0.1 and 0 relative to
  // the cell, in 4t seconds.
  position.Append(Tweens::LocalMove(tr, p0 + push, t).SetEase(Ease::OutCubic))
      .Append(Tweens::LocalMove(tr, cell, t).SetEase(Ease::InCubic))
      .Append(Tweens::LocalMove(tr, p0 - push * 0.5f, t).SetEase(Ease::OutCubic))
      .Append(Tweens::LocalMove(tr, cell, t).SetEase(Ease::InCubic).OnComplete([this, k] { Tween_Complete(k); }));
  position.SetTarget(*this);

  engine::Sequence scale = Tweens::NewSequence();
  scale.Append(Tweens::LocalScale(tr, kSquashScale, t).SetEase(Ease::OutCubic))
      .Append(Tweens::LocalScale(tr, kRestScale, t).SetEase(Ease::OutCubic))
      .Append(Tweens::LocalScale(tr, kSquashScale, t).SetEase(Ease::OutCubic))
      .Append(Tweens::LocalScale(tr, kRestScale, t).SetEase(Ease::OutCubic));

  animationList[k] = Data_SpringPhysics{engine::Ref<Bubble>(&bubble), {push.x, push.y}, t, count, position, scale};
  bubble.TweenCount = k;
  bubble.collisionTween_position = position;
  bubble.collisionTween_scale = scale;

  StartRoutine("isCollisioning", isCollisioning());
}

void SpringPhysicsManager::Tween_Complete(double key) {
  auto it = animationList.find(key);
  if (it == animationList.end()) return;
  Bubble* b = it->second.mBubble.get();
  StopWobble(it->second, b && b->isTornading);
  animationList.erase(it);
}

void SpringPhysicsManager::OnDisable() { GamePlayDatas::isCollisioning = false; }

engine::Routine SpringPhysicsManager::isCollisioning() {
  co_await engine::Seconds(kCollisionSeconds);
  GamePlayDatas::isCollisioning = false;
}

void SpringPhysicsManager::AddSceneStep() {
  if (GamePlayScene::HasStep("board.spring")) return;
  GamePlayScene::AddStep("board.spring", 210, [](engine::GameObject& root) {
    engine::GameObject& o = root.world().CreateObject(kName, &root);
    o.AddComponent<SpringPhysicsManager>();
  });
}
