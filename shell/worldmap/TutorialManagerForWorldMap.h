#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

/// The world map's two hint overlays (scene object "TutorialManagerForWorldMap", reached through
/// Core::tutorialManagerForWorldMap). Each overlay and its darkening blind are spawned from the pool
/// "PoolManager": the first hangs on the friends button, the second stands alone and, when tapped,
/// leaves a centre blind of its own whose tap checks the network. At most one overlay and one blind
/// are up at a time: every opening first returns what is up to the pool.
class TutorialManagerForWorldMap : public engine::Component {
 public:
  /// The overlay shown now (empty when none).
  engine::ObjectRef currerntTutorial;
  /// The blind shown now (empty when none).
  engine::ObjectRef background;

  /// Closes every popup, then opens the first overlay under "Btn_Friends" with its blind.
  void TurnOn_TutorialPet_1();
  /// Opens the second overlay with its gradient blind (no popup is closed).
  void TurnOn_TutorialPet_2();
  /// Shows the centre blind alone.
  void TurnOn_BlindGradientCenter();
  /// Returns the overlay and the blind that are up to the pool.
  void TurnOff();
  /// The first overlay's tap: the popup sound, everything put away, every popup closed.
  void TurnOff_Tutorial_Pet_1();
  /// The second overlay's tap: it makes way for the centre blind.
  void TurnOff_Tutorial_Pet_2();

  /// Registers the overlay and blind templates the pool "PoolManager" lacks.
  static void RegisterTemplates();
};

/// The first overlay's tap handler (template "Tutorial_01_Pet").
class Tutorial_01_Pet : public engine::Component {
 public:
  void OnClick();
};

/// The second overlay's tap handler (template "Tutorial_02_Pet").
class Tutorial_02_Pet : public engine::Component {
 public:
  void OnClick();
};

/// The centre blind's tap handler (template "Img_Popup_Blind_gradient_center"): puts the blind away and,
/// without a verified network, opens the connection-lost popup.
class GradientCenter : public engine::Component {
 public:
  void OnClick();
};
