/*
 * Swaps a pot cover's normal picture for its hit picture for a moment when a bubble strikes it.
 * The collision sets isCollision and starts the routine, and EndFlash undoes both changes, whether
 * reached from the routine or from OnEnable.
 */
#include "stage/PotCover_Collision.h"

#include "board/Bubble.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"

namespace {
constexpr float kShift = 1000.0f;
constexpr float kFlashSeconds = 0.3f;

void MoveX(engine::GameObject* o, float dx) {
  if (!o) return;
  engine::Vec3 p = o->transform().localPosition();
  // The shift is relative, so each move out needs exactly one move back: x 1.5 goes to -998.5 and
  // returns to 1.5. isCollision guards that pairing.
  o->transform().SetLocalPosition({p.x + dx, p.y, p.z});
}
}  // namespace

void PotCover_Collision::OnEnable() {
  // A flash cut short by the cover (or its scene) switching off would leave the picture shifted.
  if (isCollision) EndFlash();
}

void PotCover_Collision::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (isCollision || !collision.gameObject().GetComponent<Bubble>()) return;
  isCollision = true;
  StartRoutine("Play_CollisionAnim", Play_CollisionAnim());
}

engine::Routine PotCover_Collision::Play_CollisionAnim() {
  if (engine::GameObject* hit = Collision_PotCover.get()) hit->SetActive(true);
  MoveX(Default_PotCover.get(), -kShift);
  co_await engine::Seconds(kFlashSeconds);
  EndFlash();
}

void PotCover_Collision::EndFlash() {
  if (engine::GameObject* hit = Collision_PotCover.get()) hit->SetActive(false);
  MoveX(Default_PotCover.get(), kShift);
  isCollision = false;
}
