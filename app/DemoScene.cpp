/*
 * Builds a small scene that runs by itself: bubbles rain down, bounce and go back to the pool.
 * RegisterDemoScene gives the pool a template and the scene list a builder. Once built, the scene
 * holds a spawner whose endless routine takes bubbles from the pool, and a component on the bubble
 * returns it after its time. The two sides meet through the pool name and the template name, so
 * those strings must stay the same wherever they appear.
 */
#include "app/DemoScene.h"

#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace app {
namespace {

using namespace engine;

constexpr const char* kColours[] = {"Bubble_Green", "Bubble_Purple", "Bubble_Red", "Bubble_Yellow"};

// One falling bubble: lives a few seconds, then goes back to the pool.
struct DemoBubble : Component {
  Routine Life() {
    // At one spawn per 0.25 s, a life of 3.5 s keeps about 14 bubbles in play.
    co_await Seconds(3.5);
    Pools::Get("PoolManager").Despawn(gameObject());
  }
  void OnEnable() override {
    // A reused bubble still has the scale its last pulse stopped at, so each life starts again
    // from 0.6. The tween then swings between 0.6 and 0.7, 0.4 s each way.
    transform().SetLocalScale({0.6f, 0.6f, 1});
    Tweens::LocalScale(transform(), {0.7f, 0.7f, 1}, 0.4f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    StartRoutine(Life());
  }
  // The pulse loops without end, so it must be stopped here, or a reused bubble would gather a
  // second tween on the same scale.
  void OnDisable() override { Tweens::Kill(gameObject()); }
};

// Drops a bubble of a random colour every quarter second.
struct DemoSpawner : Component {
  Routine Drop() {
    for (;;) {
      // The walls' inner faces are at 3.2 on either side (3.3 less half of 0.2), so 2.6 leaves
      // room for the bubble's radius.
      float x = Random::Range(-2.6f, 2.6f);
      GameObject* b = Pools::Get("PoolManager").Spawn("Demo_Bubble", Vec3{x, 4.4f, 0});
      if (b) {
        // The bound 4 is the length of kColours, so a change to that list must change it too.
        b->GetComponent<SpriteRenderer>()->SetSprite(kColours[Random::Range(0, 4)]);
        if (auto* body = b->GetComponent<Rigidbody2D>()) body->SetVelocity({Random::Range(-1.0f, 1.0f), 0});
      }
      co_await Seconds(0.25);
    }
  }
  void Start() override { StartRoutine("Drop", Drop()); }
};

GameObject& BuildDemoBubble(World& w) {
  GameObject& go = w.CreateObject("Demo_Bubble");
  go.AddComponent<SpriteRenderer>("Bubble_Green");
  go.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
  go.AddComponent<CircleCollider2D>(0.28f);
  go.AddComponent<DemoBubble>();
  return go;
}

void BuildDemo(GameObject& root) {
  World& w = root.world();
  GameObject& cam = w.CreateObject("MainCamera2d", &root);
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>().SetBackgroundColor({0.55f, 0.8f, 0.95f, 1});

  GameObject& floor = w.CreateObject("Bottom_Wall", &root);
  floor.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-3.2f, -4.2f}, {3.2f, -4.2f}});
  for (float side : {-1.0f, 1.0f}) {
    GameObject& wall = w.CreateObject(side < 0 ? "Left_Wall" : "Right_Wall", &root);
    wall.transform().SetLocalPosition({side * 3.3f, 0, 0});
    wall.AddComponent<BoxCollider2D>(Vec2{0.2f, 9.6f});
  }
  GameObject& title = w.CreateObject("Title", &root);
  title.transform().SetLocalPosition({0, 3.9f, -1});
  title.AddComponent<TextRenderer>("Bubble Shooter", 0.45f, Color{0.15f, 0.2f, 0.45f, 1});

  w.CreateObject("DemoSpawner", &root).AddComponent<DemoSpawner>();
}

}  // namespace

void RegisterDemoScene() {
  Pools::Get("PoolManager").RegisterTemplate("Demo_Bubble", BuildDemoBubble);
  Scenes::Register("Demo", BuildDemo);
}

}  // namespace app
