#pragma once
#include "engine/Component.h"
#include "shell/popups/UIClick.h"

/// The buttons that leave the game. Each answers its object's clicks from start until it goes; the
/// addresses are build settings ("GooglePlayDeveloperURL", "PrivacyPolicyURL", and the game's store
/// page "GooglePlayStoreURL" as the shared text).
class BtnLeaveBase : public engine::Component {
 protected:
  virtual void OnClick() = 0;
  void Start() override;
  void OnDestroy() override { click_.Unbind(); }

 private:
  UIClick click_;
};

/// The app quits with exit code 0: no save, no sound.
class BtnExit : public BtnLeaveBase {
 public:
  void OnClick() override;
};

/// Click sound; the maker's developer page of the store opens.
class BtnMoreGame : public BtnLeaveBase {
 public:
  void OnClick() override;
};

/// Click sound; the privacy policy page opens.
class BtnPrivacy : public BtnLeaveBase {
 public:
  void OnClick() override;
};

/// Click sound; the system share sheet opens with the game's store page as the text and kShareSubject
/// as the subject.
class BtnShare : public BtnLeaveBase {
 public:
  static constexpr const char* kShareSubject = "Bubble Wimbro Pop";
  void OnClick() override;
};
