#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

/// The splash (on the splash canvas): waits its animation time from creation, hides the canvas when
/// asked to, then publishes one EndOfSplashScreenEvent on the default message broker, never in the
/// frame it was created in, so subscribers made at start always hear it.
class SplashScreen : public engine::Component {
 public:
  float _animationTime = 2.0f;
  bool _disableOnCompleted = true;
  engine::ObjectRef _canvas;

  void Awake() override;

 private:
  engine::Routine Run();
};
