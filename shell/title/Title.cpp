/*
 * Starts the title music on the "Force_Start" message and turns the two button presses into a
 * sound followed by a scene load or a popup. The sound comes first, so it is requested even when
 * the scene or popup manager is missing.
 */
#include "shell/title/Title.h"

#include "engine/GameObject.h"
#include "shell/Core.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Quit.h"
#include "shell/sound/AudioPlay_Manager.h"

void Title::Awake() { OnMessage("Force_Start", [this] { Force_Start(); }); }

void Title::Force_Start() { AudioPlay_Manager::Title_BGM_Play(); }

void Title::OnClickStart() {
  AudioPlay_Manager::Btn_Click();
  if (Wimbro2::GameStart::SceneManager* sm = Core::sceneManager())
    sm->LoadScene(Wimbro2::GameStart::SceneManager::SceneType::WorldMap);
}

void Title::OnClickExit() {
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  PopupManager* pm = Core::popupManager();
  if (!pm) return;
  if (engine::GameObject* quit = pm->TurnOn(PopupManager::PopupType::Quit))
    if (auto* form = quit->GetComponent<Popup_Quit>()) form->SetQuitTextForExit();
}
