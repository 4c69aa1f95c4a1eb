#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class TextRenderer;
}

/// The message dialog: every Popup_Dialog::Msg on the process-wide broker writes its text and pops
/// the dialog panel in, from start until the component goes.
class Popup_Dialog : public engine::Component {
 public:
  struct Msg {
    std::string msg;
  };

  engine::ObjectRef goTarget;
  engine::Ref<engine::TextRenderer> text;

  /// Publishes Msg{msg} on the process-wide broker.
  static void PopupMsg(std::string msg);

 protected:
  void Start() override;
  void OnDestroy() override { messages_ = {}; }

 private:
  engine::Subscription messages_;
};
