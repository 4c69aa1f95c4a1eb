#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class PopupManager;
namespace Wimbro2::GameStart {
class SceneManager;
}

/// The world map's root component ("WorldMap"). Every time the map becomes current it reloads the
/// sound switches, resets (and so closes) every popup, switches to the lobby music, restarts the
/// interstitial cool time and asks for the banner.
class WorldMap : public engine::Component {
 public:
  engine::Ref<PopupManager> popupManager;
  engine::Ref<Wimbro2::GameStart::SceneManager> sceneManager;

  void Awake() override;
  /// Received by name each time the world map becomes current.
  void Force_Start();
  /// SetVariables, then PopupManager::Force_Start.
  void ResetWorldMap();
  /// Looks the popup and scene managers up by name when empty.
  void SetVariables();
};
