#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class Bubble;
class GamePlay_DestroyBubble;
class GamePlay_ShootManager;

/// The dung beetle over the two shooter bubbles (marker O15); one at a time (flags isDungBeetle and
/// isDungBeetle_Animationing). It arrives in 3 s, holding the shot queue back from the ready state
/// (isDungBeetle_Start), then covers the ready and next bubbles with "Bubble_Dung" and counts turns
/// from 4 (a repeat marker sets 5). Every landing shot splashes dung while it sits.
class Obstacle_DungBeetle : public CountedObstacle<4> {
 public:
  static constexpr int kRepeatCount = 5;
  static constexpr float kAppearTime = 1.5f;
  static constexpr float kStartTime = 0.5f;
  static constexpr float kDungTime = 1.0f;
  static constexpr float kSplashTime = 0.5f;
  static constexpr float kOutTime = 1.5f;
  static constexpr float kEndTime = 0.5f;
  static constexpr const char* kDungSprite = "Bubble_Dung";

  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// Turns left.
  int DungBeetle_HP = kStartCount;
  /// States (children of the template).
  engine::ObjectRef Appear_Anim, Start_Anim, Idle_Anim, Out_Anim, DisAppear_Anim;
  /// The dung over the ready and over the next bubble.
  engine::ObjectRef ReadyBubble_Anim, ChangeBubble_Anim;
  /// The splash shown where a shot lands.
  engine::ObjectRef Dung_Out;

  /// The shot-queue and pop-sequence managers found, then the arrival.
  void Init();
  /// The arrival: appear (1.5 s), roll in (0.5 s), the dung on the shooter bubbles and isDungBeetle
  /// set, then 1 s later sitting, the queue free again and the game ready unless the stage has ended.
  void DungBeetleObstacle_Start();
  /// A repeat marker: the count set to 5.
  void AddDungBeetle_HP() { DungBeetle_HP = kRepeatCount; }
  /// One turn: the count drops; at 0 or less isDungBeetle cleared, the count back to 4,
  /// DungBeetleObstacle_Out.
  void SetDungBeetle_HP();
  /// The splash at the ready bubble (the landing shot), hidden 0.5 s later.
  void DungBeetle_DungOut();
  /// isDungBeetle cleared, the long-guide glow back when that booster is in use, the count back to 4,
  /// DungBeetleObstacle_End.
  void DestroyObstacle();
  /// The leave at the end of the count: the shooter bubbles' pictures back, returned 1.5 s later.
  void DungBeetleObstacle_Out();
  /// The leave on the swatter: the shooter bubbles' pictures back, returned 0.5 s later.
  void DungBeetleObstacle_End();
  /// isDungBeetle cleared, the count back to 4, the ready bubble's picture back, returned at once.
  void DestroyImmidiate() override;
  /// Hides the five states and both dung objects.
  void DungBeetle_Anim_Init();
  /// Whether the arrival is still running.
  bool Arriving() const { return arriving_; }

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  /// Ends an arrival still running: the shot queue no longer held, a later marker no longer ignored.
  void StopArrival();
  /// isDungBeetle cleared; an arrival that never finished no longer holds the next dung beetle back.
  void ClearFlags();
  /// "Bubble_Dung" on the ready and next bubbles.
  void DungOnShooter();
  /// The own pictures back on the queue's bubbles (the ready one only unless `next`), at local (0, 0, -2).
  void RestoreShooter(bool next);
  void Leave(const engine::ObjectRef& state, float delay);
  engine::Routine Arrive();
  engine::Routine HideSplashLater();
  engine::Routine GoneLater(float delay);

  bool arriving_ = false;
};
