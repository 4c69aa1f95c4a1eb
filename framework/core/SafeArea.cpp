/*
 * Passes the component's lifecycle on to a helper that Awake binds to the panel it owns.
 */
#include "framework/core/SafeArea.h"

namespace Zorvane::Util {

void SafeArea::Awake() {
  _implementation.emplace(_panel);
  UpdateSafeArea();
}

void SafeArea::Update() {
  if (_implementation) _implementation->Update();
}

void SafeArea::UpdateSafeArea() {
  if (_implementation) _implementation->UpdateSafeArea();
}

}  // namespace Zorvane::Util
