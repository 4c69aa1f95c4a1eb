#pragma once

namespace Wimbro2::GameStart {
class SceneManager;
}
namespace Tarvello::LocalData {
class LocalDataManager;
}
class PopupManager;
class OrientationManager;
class TutorialManagerForWorldMap;

/// The app's registry of the scene-wide managers, reached from every scene. Each entry is looked up
/// by its scene object's name ("SceneManager", "PopupManager", "OrientationManager",
/// "LocalDataManager", "TutorialManagerForWorldMap") on first use and kept; an entry that is empty
/// (its object missing, inactive or gone) is looked up again at its next use, and the miss is logged
/// once per entry until it is found.
class Core {
 public:
  static Wimbro2::GameStart::SceneManager* sceneManager();
  static PopupManager* popupManager();
  static OrientationManager* orientationManager();
  static Tarvello::LocalData::LocalDataManager* localDataManager();
  /// The world map's hint overlays (on the world map only: its object is active while the map shows).
  static TutorialManagerForWorldMap* tutorialManagerForWorldMap();

  /// Tests only: forgets every entry (and the logged misses).
  static void ResetForTests();
};
