// The 2D physics under a stage's load: a full board of kinematic trigger bubbles, side walls, pots and a
// floor, and 200 bubbles falling through the board into the pots.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

/// Counts contact events so that dispatch does some work.
class Counter : public Component {
 public:
  explicit Counter(long* n) : n_(n) {}
  void OnTriggerEnter2D(Collider2D&) override { ++*n_; }
  void OnTriggerExit2D(Collider2D&) override { ++*n_; }
  void OnCollisionEnter2D(Collision2D&) override { ++*n_; }
 private:
  long* n_;
};

/// A pot or the floor takes in what lands on it, as the game's pots do (the bubble is despawned).
class Catcher : public Component {
 public:
  void OnCollisionEnter2D(Collision2D& c) override { c.gameObject().SetActive(false); }
};

/// Where the falling bubbles start: as a cluster of cells released just below the board (a floating
/// drop or the stage-end drop), or on cells in among the board's lower rows, so that they fall through
/// its bubbles (the worst case for trigger contacts).
enum class From { BelowBoard, ThroughBoard };

Vec2 CellPosition(int col, int row) { return {-2.915f + 0.53f * col + (row % 2 ? 0.265f : 0), -0.45f * row}; }

struct Stage {
  World world;
  GameObject* board = nullptr;
  std::vector<GameObject*> falling;
  From from;
  long events = 0;

  Stage(int fallingCount, From from_) : from(from_) {
    PhysicsSystem::Of(world);
    auto fixedBox = [&](const char* name, Vec2 pos, Vec2 size, bool trigger) -> GameObject& {
      GameObject& o = world.CreateObject(name);
      o.transform().SetPosition(pos);
      o.AddComponent<BoxCollider2D>(size).SetIsTrigger(trigger);
      return o;
    };
    fixedBox("Left_Wall", {-3.05f, 0}, {0.2f, 20}, true);
    fixedBox("Right_Wall", {3.05f, 0}, {0.2f, 20}, true);
    fixedBox("Bottom_Wall", {0, -5.2f}, {8, 0.5f}, false).AddComponent<Catcher>();
    for (int i = 0; i < 5; ++i) {
      GameObject& pot = world.CreateObject("Hole_" + std::to_string(i + 1));
      pot.transform().SetPosition({-2.4f + 1.2f * i, -4.3f, 0});
      pot.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-0.55f, 0.5f}, {-0.45f, -0.4f}, {0.45f, -0.4f}, {0.55f, 0.5f}});
      pot.AddComponent<Catcher>();
    }
    // 12 x 20 kinematic trigger bubbles on the offset grid, lowest row at y 4.5 or (through) at y -2.
    board = &world.CreateObject("Bubble_Board");
    board->transform().SetPosition({0, from == From::BelowBoard ? 13.05f : 6.55f, 0});
    for (int row = 0; row < 20; ++row) {
      for (int col = 0; col < 12; ++col) {
        GameObject& b = world.CreateObject("Bubble", board);
        Vec2 p = CellPosition(col, row);
        b.transform().SetLocalPosition({p.x, p.y, 0});
        b.transform().SetLocalScale({0.65f, 0.65f, 1});
        b.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        b.AddComponent<CircleCollider2D>(0.4f).SetIsTrigger(true);
        b.AddComponent<Counter>(&events);
      }
    }
    for (int i = 0; i < fallingCount; ++i) {
      GameObject& f = world.CreateObject("Falling");
      f.transform().SetLocalScale({0.65f, 0.65f, 1});
      f.AddComponent<Rigidbody2D>();
      f.AddComponent<CircleCollider2D>(0.2f);
      f.AddComponent<Counter>(&events);
      falling.push_back(&f);
    }
    Drop();
  }

  /// Releases every falling bubble at rest from its cell, 12 to a row.
  void Drop() {
    for (size_t i = 0; i < falling.size(); ++i) {
      int col = static_cast<int>(i % 12), row = static_cast<int>(i / 12);
      Vec2 p = CellPosition(col, row) + (from == From::BelowBoard ? Vec2{0, 4.4f} : Vec2{0.265f, 3.8f});
      falling[i]->SetActive(true);
      falling[i]->transform().SetPosition({p.x, p.y, 0});
      falling[i]->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    }
  }
};

/// One frame with one physics step per iteration, over whole drops: every 150 steps (3 s, by when the
/// pots and the floor have taken in nearly everything) the bubbles are released again, untimed.
void RunDrops(benchmark::State& state, Stage& stage, GameObject* scroll = nullptr) {
  long events = stage.events;
  int steps = 0;
  for (auto _ : state) {
    if (scroll) scroll->transform().Translate({0, (steps % 100 < 50 ? 0.001f : -0.001f), 0});
    stage.world.Step(Clock::kFixedDeltaTime);
    if (++steps % 150 == 0) {
      state.PauseTiming();
      stage.Drop();
      state.ResumeTiming();
    }
  }
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(stage.events - events), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStepFullBoardFalling(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)), From::BelowBoard);
  RunDrops(state, stage);
}
BENCHMARK(BM_PhysicsStepFullBoardFalling)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepFallingThroughBoard(benchmark::State& state) {
  Stage stage(200, From::ThroughBoard);
  RunDrops(state, stage);
}
BENCHMARK(BM_PhysicsStepFallingThroughBoard)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepScrollingBoard(benchmark::State& state) {
  // Every board bubble moves each step (the board's holder is being tweened): the worst case for the
  // kinematic overlap test.
  Stage stage(200, From::BelowBoard);
  RunDrops(state, stage, stage.board);
}
BENCHMARK(BM_PhysicsStepScrollingBoard)->Unit(benchmark::kMicrosecond);

void BM_RaycastShotProbe(benchmark::State& state) {
  // The flying shot's probe: one ray per physics step from below the board.
  Stage stage(0, From::BelowBoard);
  stage.world.Step(Clock::kFixedDeltaTime);
  float a = 0;
  for (auto _ : state) {
    a += 0.37f;
    Vec2 d{std::sin(std::fmod(a, 1.2f) - 0.6f), std::cos(std::fmod(a, 1.2f) - 0.6f)};
    benchmark::DoNotOptimize(Physics2D::Raycast(Vec2{0, -3.5f} + d * 0.292f, d));
  }
}
BENCHMARK(BM_RaycastShotProbe)->Unit(benchmark::kMicrosecond);

}  // namespace
