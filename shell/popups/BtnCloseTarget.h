#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/popups/UIClick.h"

/// A button that closes a panel: a click, or the Back key while the button is enabled, runs Close.
/// While enabled the button is registered with the Back key (BtnAndroidBack::Add), so that Back closes
/// panels instead of popping one in; the registration follows a frame late.
class BtnCloseTarget : public engine::Component {
 public:
  engine::ObjectRef goTarget;

  /// The click sound, then `goTarget` is deactivated (when set).
  void Close();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override { click_.Unbind(); }

 private:
  UIClick click_;
  /// The frame this button was enabled in: a Back press of that frame is the one that popped its panel
  /// in, so it does not also close it.
  int64_t enabledFrame_ = -1;
};
