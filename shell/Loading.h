#pragma once
#include "engine/Component.h"

/// The loading scene's root component ("Loading"): answers "Force_Start" with a log line only.
class Loading : public engine::Component {
 public:
  void Awake() override;
  void Force_Start();
};
