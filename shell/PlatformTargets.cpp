/*
 * Small components that remove, show or switch objects by platform or on request, and one that
 * displays the app version.
 */
#include "shell/PlatformTargets.h"

#include "data/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"

void RemovePlatformTarget::Awake() {
  if (engine::Platform::Current() != platform) return;
  if (engine::GameObject* target = goTarget.get()) world().Destroy(*target);
}

void ShowPlatformTarget::Awake() {
  // This sets the state both ways: a matching platform shows the target and a different one hides
  // it.
  if (engine::GameObject* target = goTarget.get()) target->SetActive(engine::Platform::Current() == platform);
}

bool RemoteActive::Active() const { return gameObject().activeSelf(); }

void RemoteActive::SetActive(bool on) { gameObject().SetActive(on); }

void TextVersion::Start() {
  // A missing "AppVersion" setting blanks the text rather than leaving what the scene had there.
  if (auto* text = gameObject().GetComponent<engine::TextRenderer>())
    text->SetText(BuildSettings::GetString("AppVersion").value_or(""));
}
