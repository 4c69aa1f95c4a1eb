#pragma once
#include "engine/Component.h"

/// Keeps its object (through its root) alive across scene loads and, when created, installs the
/// integrity keys of EncryptedPlayerPrefs from the build settings. The persistent root carries it; it
/// must exist before EncryptedPlayerPrefs is used.
class DontDestroy_Set : public engine::Component {
 protected:
  void Awake() override;
};
