#pragma once
#include "engine/Component.h"
#include "engine/Platform.h"
#include "engine/Ref.h"

/// At creation, on `platform`, `goTarget` is destroyed (objects that only some devices have).
class RemovePlatformTarget : public engine::Component {
 public:
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  engine::ObjectRef goTarget;

 protected:
  void Awake() override;
};

/// At creation `goTarget` is shown exactly when the program runs on `platform`.
class ShowPlatformTarget : public engine::Component {
 public:
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  engine::ObjectRef goTarget;

 protected:
  void Awake() override;
};

/// Exposes its own object's active state as a property (for animations and scene bindings).
class RemoteActive : public engine::Component {
 public:
  bool Active() const;
  void SetActive(bool on);
};

/// At start the text on its object shows the app's version (the build setting "AppVersion").
class TextVersion : public engine::Component {
 protected:
  void Start() override;
};
