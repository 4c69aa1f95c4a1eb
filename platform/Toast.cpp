#include "platform/Toast.h"

#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace platform {
namespace {

// The strip's look, in screen pixels: its size, its height above the bottom edge and the text's size.
constexpr float kStripWidth = 460.0f;
constexpr float kStripHeight = 56.0f;
constexpr float kStripAboveBottom = 140.0f;
constexpr float kTextPixels = 24.0f;
// In front of everything the app draws, the ad stand-in's overlay included (it sits 100 in front of the
// camera's plane).
constexpr float kDepthBeforeCamera = 90.0f;

struct State {
  std::vector<std::string> shown;
  std::string current;
  int serial = 0;       // the toast whose expiry counts
  bool hosted = false;  // the current toast is drawn by the toast's object
  engine::ObjectRef root;
  engine::ObjectRef strip;
};

State& S() {
  static State state;
  return state;
}

void Place();

// The toast's object: keeps the strip in front of the drawing camera and times the toasts.
class ToastHost : public engine::Component {
 public:
  void LateUpdate() override { Place(); }
};

engine::TextRenderer* Text() {
  engine::GameObject* strip = S().strip.get();
  if (!strip) return nullptr;
  engine::Transform* label = strip->transform().Find("Text_Toast");
  return label ? label->gameObject().GetComponent<engine::TextRenderer>() : nullptr;
}

ToastHost* Host() {
  State& s = S();
  if (engine::GameObject* root = s.root.get()) return root->GetComponent<ToastHost>();
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  engine::GameObject& root = world->CreateObject(Toast::kObjectName);
  world->DontDestroyOnLoad(root);
  auto& host = root.AddComponent<ToastHost>();
  // No UIControl anywhere under it: touches go through to the game.
  engine::GameObject& strip = world->CreateObject("Img_Toast", &root);
  strip.AddComponent<engine::SpriteRenderer>("Img_Toast");
  engine::GameObject& label = world->CreateObject("Text_Toast", &strip);
  label.transform().SetLocalPosition({0, 0, -1});
  label.AddComponent<engine::TextRenderer>("", 0.24f, engine::Color::White());
  strip.SetActive(false);
  s.root = engine::ObjectRef(&root);
  s.strip = engine::ObjectRef(&strip);
  return &host;
}

// Puts the strip near the bottom of what the main camera shows and shows it while a toast is on.
void Place() {
  State& s = S();
  engine::GameObject* strip = s.strip.get();
  if (!strip) return;
  engine::Vec3 at{0, 0, -1000};
  float ppu = engine::Camera::kDefaultPixelsPerUnit;
  if (engine::Camera* cam = engine::Camera::main()) {
    at = cam->transform().position();
    ppu = cam->screenPixelsPerUnit();
  }
  const float halfHeight = static_cast<float>(engine::Screen::height()) * 0.5f / ppu;
  strip->transform().SetPosition({at.x, at.y - halfHeight + kStripAboveBottom / ppu, at.z + kDepthBeforeCamera});
  strip->GetComponent<engine::SpriteRenderer>()->SetDrawSize({kStripWidth / ppu, kStripHeight / ppu});
  if (engine::TextRenderer* text = Text()) {
    text->SetText(s.current);
    text->SetCharacterSize(kTextPixels / ppu);
  }
  const bool on = !s.current.empty();
  if (strip->activeSelf() != on) strip->SetActive(on);
}

engine::Routine Expire(int serial) {
  co_await engine::RealSeconds(Toast::kShortSeconds);
  State& s = S();
  if (s.serial != serial) co_return;  // a newer toast replaced it
  s.current.clear();
  Place();
}

}  // namespace

void Toast::Show(std::string_view text) {
  State& s = S();
  s.shown.emplace_back(text);
  s.current = std::string(text);
  const int serial = ++s.serial;
  s.hosted = false;
  ToastHost* host = Host();
  if (!host) {
    engine::Log::Warning("Toast: no world to show \"" + s.current + "\" in");
    return;
  }
  s.hosted = true;
  Place();
  host->StartRoutine(Expire(serial));
}

std::string Toast::Current() {
  State& s = S();
  // The world that drew the toast is gone, and its timer with it: nothing shows any more.
  if (s.hosted && !s.root.get()) s.current.clear();
  return s.current;
}

const std::vector<std::string>& Toast::Shown() { return S().shown; }

void Toast::ResetForTests() {
  State& s = S();
  if (engine::GameObject* root = s.root.get()) root->world().Destroy(*root);
  s = State{};
}

}  // namespace platform
