/*
 * Joins the more-games popup's show message to the shared pop-in and answers it with a timer.
 */
#include "shell/popups/BtnMoreGamePopupAni.h"

#include "engine/RxStream.h"
#include "engine/Transform.h"
#include "shell/popups/BtnPopupTarget.h"

using TP::MoreGame::UIScript::PopupMoreGame;

engine::rx::Completion BtnMoreGamePopupAni::OnMoreGamePopupShow(const PopupMoreGame::MsgOnShow& msg) {
  if (msg.Content) BtnPopupTarget::PopupTarget(&msg.Content->gameObject());
  // Equals the pop-in's length (0.05 + 0.1 + 0.15 + 0.2 s), so the two have to change together.
  return engine::rx::Timer(0.5);
}

void BtnMoreGamePopupAni::Start() {
  show_ = PopupMoreGame::AsyncMessageBroker().Subscribe<PopupMoreGame::MsgOnShow>(
      std::function<engine::rx::Completion(const PopupMoreGame::MsgOnShow&)>(&BtnMoreGamePopupAni::OnMoreGamePopupShow));
}
