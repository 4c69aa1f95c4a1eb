/*
 * Carries a text from PopupMsg to the dialog over the message broker, so the sender needs no
 * reference to it.
 */
#include "shell/popups/Popup_Dialog.h"

#include <utility>

#include "engine/MessageBroker.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/BtnPopupTarget.h"

void Popup_Dialog::PopupMsg(std::string msg) { engine::MessageBroker::Default().Publish(Msg{std::move(msg)}); }

void Popup_Dialog::Start() {
  // The handler captures this, so messages_ must be released with the component.
  messages_ = engine::MessageBroker::Default().Receive<Msg>([this](const Msg& m) {
    if (engine::TextRenderer* t = text.get()) t->SetText(m.msg);
    BtnPopupTarget::PopupTarget(goTarget.get());
  });
}
