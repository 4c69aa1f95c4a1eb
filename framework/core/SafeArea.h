#pragma once
#include <optional>

#include "engine/Component.h"
#include "framework/core/SafeAreaImplement.h"

namespace Zorvane::Util {

/// Keeps its panel inside the screen's safe area: fitted at creation and refitted on the first frame
/// after each change of the screen size.
class SafeArea : public engine::Component {
 public:
  const PanelAnchors& panel() const { return _panel; }

 protected:
  void Awake() override;
  void Update() override;
  /// Fits the panel now.
  virtual void UpdateSafeArea();

 private:
  PanelAnchors _panel;
  std::optional<SafeAreaImplement> _implementation;
};

}  // namespace Zorvane::Util
