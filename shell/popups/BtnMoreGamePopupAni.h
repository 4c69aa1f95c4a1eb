#pragma once
#include "crosspromo/moregames/PopupMoreGame.h"
#include "engine/AsyncMessageBroker.h"
#include "engine/Component.h"
#include "engine/Subscription.h"

/// The more-games popup's pop-in: each opening of the popup pops its content in and reports done half
/// a second later (the popup waits for that before laying its list out). From start until it goes.
class BtnMoreGamePopupAni : public engine::Component {
 public:
  static engine::rx::Completion OnMoreGamePopupShow(const TP::MoreGame::UIScript::PopupMoreGame::MsgOnShow& msg);

 protected:
  void Start() override;
  void OnDestroy() override { show_ = {}; }

 private:
  engine::Subscription show_;
};
