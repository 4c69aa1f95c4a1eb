#pragma once
#include "engine/Random.h"
#include "engine/Transform.h"

/// What the fly and the dragonfly share of their wave flight over the board.
namespace WaveFlight {

/// A direction drawn at random: to the right (turned 180 degrees about the vertical axis, `dir` +1,
/// `facing` 1) or to the left (unturned, `dir` -1, `facing` 0).
inline void DrawDirection(engine::Transform& tr, int& dir, int& facing) {
  const bool right = engine::Random::Range(0, 2) == 1;
  tr.SetLocalEulerAngles({0, right ? 180.0f : 0.0f, 0});
  dir = right ? 1 : -1;
  facing = right ? 1 : 0;
}

}  // namespace WaveFlight
