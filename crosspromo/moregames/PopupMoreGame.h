#pragma once
#include "engine/AsyncMessageBroker.h"
#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {
class Transform;
}

namespace TP::MoreGame::UIScript {

/// The more-games popup: it announces its opening and its closing on a broker of its own, so that a
/// pop-in animation can play on its "Content" child; closing waits for the receivers before the popup
/// hides.
class PopupMoreGame : public engine::Component {
 public:
  /// Published when the popup is enabled (with a direct child "Content").
  struct MsgOnShow {
    engine::Transform* Popup = nullptr;
    engine::Transform* Content = nullptr;
  };
  /// Published by Close (with a direct child "Content").
  struct MsgOnHide {
    engine::Transform* Popup = nullptr;
    engine::Transform* Content = nullptr;
  };

  /// The popup's broker, made once for the run.
  static engine::AsyncMessageBroker& AsyncMessageBroker();

  /// Without a "Content" child the popup hides at once; with it MsgOnHide goes out and the popup hides
  /// once every receiver has completed.
  void Close();

  /// Whether the opening's receivers have all completed since the popup was last enabled.
  bool shown() const { return shown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The popup's direct child "Content", or nullptr.
  engine::Transform* Content() const;
  engine::Subscription showing_, hiding_;
  bool shown_ = false;
};

}  // namespace TP::MoreGame::UIScript
