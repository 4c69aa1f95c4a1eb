#pragma once

namespace engine {
class GameObject;
}

/// The title scene "Title": its camera, the game's name, a start button to the world map and an exit
/// button to the exit form of the quit popup, under the root "Title" that carries `Title`.
class TitleScene {
 public:
  static constexpr const char* kName = "Title";
  static void Register();
  static void Build(engine::GameObject& root);
};
