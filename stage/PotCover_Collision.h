#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

/// A pot cover that flashes when a bubble hits it: its hit picture shows and its normal picture moves
/// out of view for 0.3 s. Further hits during the flash are ignored.
class PotCover_Collision : public engine::Component {
 public:
  /// The cover's normal picture and its hit picture.
  engine::ObjectRef Default_PotCover;
  engine::ObjectRef Collision_PotCover;
  /// A hit picture is showing.
  bool isCollision = false;

  /// The flash: hit picture on and normal picture shifted out, both back after 0.3 s.
  engine::Routine Play_CollisionAnim();

 protected:
  void OnEnable() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

 private:
  /// Hit picture off and the normal picture back in place.
  void EndFlash();
};
