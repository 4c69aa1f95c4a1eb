/*
 * Closes a panel from a click or from the Back key, both through Close, and keeps the Back-key
 * registration in step with the button's enabled state.
 */
#include "shell/popups/BtnCloseTarget.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "shell/popups/BtnAndroidBack.h"
#include "shell/sound/AudioPlay_Manager.h"

void BtnCloseTarget::Start() {
  click_.Bind(gameObject(), [this] { Close(); });
}

void BtnCloseTarget::OnEnable() {
  enabledFrame_ = world().clock().frameCount();
  BtnAndroidBack::Add(*this);
}

void BtnCloseTarget::OnDisable() { BtnAndroidBack::Remove(*this); }

void BtnCloseTarget::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Enabled in frame 100, the button ignores a press seen in frame 100 and reacts from 101 on.
  if (world().clock().frameCount() <= enabledFrame_) return;
  Close();
}

void BtnCloseTarget::Close() {
  AudioPlay_Manager::Btn_Click();
  if (engine::GameObject* target = goTarget.get()) target->SetActive(false);
}
