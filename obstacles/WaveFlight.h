#pragma once
#include <cmath>
#include <numbers>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

/// What the fly and the dragonfly share: their wave flight over the board and the shot they swallow.
namespace WaveFlight {

/// Degrees of wave phase per second (one up-and-down in 1.8 s).
inline constexpr float kAngleSpeed = 200.0f;
/// Height of the wave above and below the middle line.
inline constexpr float kAmplitude = 0.5f;
/// Local x beyond which the insect turns back.
inline constexpr float kEdge = 2.8f;

/// Facing to the right: turned 180 degrees about the vertical axis, `dir` +1, `facing` 1; to the left:
/// unturned, `dir` -1, `facing` 0.
inline void Face(engine::Transform& tr, bool right, int& dir, int& facing) {
  tr.SetLocalEulerAngles({0, right ? 180.0f : 0.0f, 0});
  dir = right ? 1 : -1;
  facing = right ? 1 : 0;
}

/// A direction drawn at random.
inline void DrawDirection(engine::Transform& tr, int& dir, int& facing) {
  Face(tr, engine::Random::Range(0, 2) == 1, dir, facing);
}

/// One frame of flight of `dt` seconds: the wave around `start`'s height at `start`'s depth, the drift
/// of `speed` units per second along `dir`, and the turn past either edge (once per edge: the facing
/// tells which edge was turned at last).
inline void Step(engine::Transform& tr, float dt, float speed, const engine::Vec3& start, float& angle, int& dir,
                 int& facing) {
  angle += kAngleSpeed * dt;
  engine::Vec3 p = tr.localPosition();
  p.y = start.y + kAmplitude * std::sin(angle * std::numbers::pi_v<float> / 180.0f);
  p.z = start.z;
  p.x += dt * speed * static_cast<float>(dir);
  tr.SetLocalPosition(p);
  if (p.x < -kEdge && facing != 1) {
    dir = -dir;
    tr.SetLocalEulerAngles({0, 180.0f, 0});
    facing = 1;
  } else if (p.x > kEdge && facing != 0) {
    dir = -dir;
    tr.SetLocalEulerAngles({0, 0, 0});
    facing = 0;
  }
}

/// A trigger contact of `insect` (a fly or a dragonfly) with `other`. Only a shot in flight counts: an
/// ordinary shot is swallowed (the queen's shot count checked first in Boss mode, its pop effect, the
/// shot ended without landing and its bubble back in the pool, the insect's collider off); a fireball
/// passes on. Either way the insect stops and dies. A swallowed shot counts no turn.
template <class Insect>
void MeetShot(Insect& insect, engine::Collider2D& other) {
  Bubble* shot = other.gameObject().GetComponent<Bubble>();
  if (!shot || !shot->isShoot) return;
  if (shot->CurrentBubbleType != Define_GamePlay::BubbleType::FireBall) {
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Boss)
      if (GamePlay_ShootManager* shoots = insect.gamePlay_ShootManager.get()) shoots->Check_BossMode_ShootingCount();
    insect.Effect_BubbleDestroyed(shot->transform(), shot->CurrentBubbleType);
    shot->SetReadyState();
    if (auto* cell = GamePlayDatas::Bubble_Tile.At(shot->PosX, shot->PosY))
      if (cell->get() == shot) cell->reset();
    GamePlay_DestroyBubble::ResetToPool(*shot);
    if (insect.mCircleCollider2D) insect.mCircleCollider2D->SetEnabled(false);
  }
  insect.m_bIsWaveOn = false;
  insect.Kill_Start();
}

}  // namespace WaveFlight
