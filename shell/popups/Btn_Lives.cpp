/*
 * Handles the taps on the lives offers, the add-honey button and the play button. An offer runs
 * its checks in a fixed order (network, item row, price, user record, balance), and the first that
 * fails ends the tap. Going to the connection-lost popup or the honey store closes the open popups
 * through Popup_Life_Store first and only then turns the new one on.
 */
#include "shell/popups/Btn_Lives.h"

#include <optional>
#include <string>

#include "board/GamePlayDatas.h"
#include "data/LocalDataManager.h"
#include "data/NumberText.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "shell/Btn_Option.h"
#include "shell/GameStart.h"
#include "shell/GameStartDatas.h"
#include "shell/IRVManager.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Connectlost.h"
#include "shell/popups/Popup_Life_Store.h"
#include "shell/sound/AudioPlay_Manager.h"

using PT = PopupManager::PopupType;

namespace {
// Any link missing on the way to the IRVManager counts as offline, so the tap then ends at the
// connection-lost popup.
bool NetworkVerified() {
  Wimbro2::GameStart::GameStart* start = Wimbro2::GameStart::GameStart::Instance();
  IRVManager* irv = start ? start->mIRVManager.get() : nullptr;
  return irv && irv->IsNetworkAvailable();
}

void OpenConnectLost() {
  if (auto* scenes = Wimbro2::GameStart::SceneManager::FindInstance()) scenes->HideLoadingScene();
  Popup_Life_Store::CloseAllWithLifeStore();
  PopupManager* pm = PopupManager::FindInstance();
  engine::GameObject* popup = pm ? pm->TurnOn(PT::ConnectLost) : nullptr;
  // SetPopup needs the object TurnOn hands back, so it comes last and is skipped when no popup was
  // opened.
  if (auto* lost = popup ? popup->GetComponent<Popup_Connectlost>() : nullptr) lost->SetPopup();
}

void OpenHoneyStore() {
  Popup_Life_Store::CloseAllWithLifeStore();
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOn(PT::HoneyStore);
}
}  // namespace

void Btn_LivesOffer::OnClick() {
  if (!NetworkVerified()) {
    OpenConnectLost();
    return;
  }
  auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM();
  const auto* row = spec ? spec->Find(itemRow_) : nullptr;
  if (!row) {
    engine::Log::Warning(std::string(LogName()) + " / OnClick : no item row " + std::to_string(itemRow_));
    return;
  }
  // A missing price and a text that is not an integer both end as nullopt, so neither is mistaken
  // for a price of 0.
  const std::optional<int32_t> price = row->normal_price ? Tarvello::LocalData::NumberText::TryInt(*row->normal_price) : std::nullopt;
  if (!price) {
    engine::Log::Warning(std::string(LogName()) + " / OnClick : the price of item row " + std::to_string(itemRow_) +
                         " is not an integer: \"" + row->normal_price.value_or("") + "\"");
    return;
  }
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  if (!users) {
    engine::Log::Error(std::string(LogName()) + " / OnClick : there is no user record");
    return;
  }
  // The comparison is strict: at a price of 30, a balance of 29 opens the honey store and a
  // balance of 30 is enough.
  if (users->Data().Honey.Value() < *price) OpenHoneyStore();
}

void Btn_Honey_Add::OnClick() {
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  OpenHoneyStore();
}

void Btn_Play::OnClick() {
  if (engine::GameObject* o = world().Find("Btn_Option"))
    if (auto* option = o->GetComponent<Btn_Option>()) option->HideOptionChildBtns_Direct();
  // Set before the scene switch, so that the play scene finds the chosen level in GamePlayDatas
  // when it loads.
  GamePlayDatas::SetLevel(GameStartDatas::readyToPlayLevel);
  AudioPlay_Manager::Lobby_Play_GamePlay_Click();
  if (engine::GameObject* o = world().Find("SceneManager"))
    if (auto* scenes = o->GetComponent<Wimbro2::GameStart::SceneManager>())
      scenes->LoadScene(Wimbro2::GameStart::SceneManager::SceneType::GamePlay);
}
