#include "shell/worldmap/MapRowCellView.h"

#include <string>

#include "board/GamePlayDatas.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "framework/ads/ConditionInterstitial.h"
#include "shell/SceneManager.h"

using Tarvello::LocalData::MapDataManager;
using Tarvello::LocalData::UserDataManager;

namespace {

void Show(const engine::ObjectRef& r, bool on) {
  if (engine::GameObject* o = r.get()) o->SetActive(on);
}

// The game modes of the stage records' `controller`.
constexpr int kBossMode = 4;

}  // namespace

void MapRowCellView::Start() {
  if (engine::Button* button = btnPlay.get(); button && !subscribed_) {
    subscribed_ = true;
    button->onClick.Add([this] { OnClick(); });
  }
}

void MapRowCellView::OnEnable() {
  if (Level != 0) InvalidView();
}

void MapRowCellView::SetData(int level) {
  Level = level;
  if (engine::Button* button = btnPlay.get()) button->gameObject().SetName(kButtonPrefix + std::to_string(level));
  MapDataManager* maps = MapDataManager::Instance();
  Show(continer, maps && level <= maps->MaxLevel());
  InvalidView();
}

void MapRowCellView::InvalidView() {
  engine::Button* button = btnPlay.get();
  const std::string number = std::to_string(Level);
  if (button)
    button->SetLabel(number);  // the label is textLevel, and the button keeps it through its looks
  else if (engine::TextRenderer* text = textLevel.get())
    text->SetText(number);

  // Everything a level may show starts hidden, and the button unusable, so that a refilled button
  // keeps nothing of the level it showed before.
  for (const engine::ObjectRef& star : goStar) Show(star, false);
  for (const engine::ObjectRef* part : {&imgBoss, &imgNormal, &imgIcon1, &imgIcon2, &imgIcon3, &imgIcon4, &imgIcon5})
    Show(*part, false);
  if (button) button->SetInteractable(false);

  const UserDataManager* userManager = UserDataManager::Instance();
  MapDataManager* maps = MapDataManager::Instance();
  if (!userManager || !maps) return;  // the records are gone at the end of the run: only the number shows
  const UserDataManager& user = *userManager;
  // A level without a stage record shows only its number; its button still follows the lock below.
  if (auto game = maps->GetMapData(Level)) {
    Show(game->controller == kBossMode ? imgBoss : imgNormal, true);
    switch (game->controller) {
      case 1: Show(imgIcon1, true); break;
      case 2: Show(imgIcon2, true); break;
      case 3: Show(imgIcon4, true); break;
      case 4: Show(imgIcon3, true); break;
      case 5: Show(imgIcon5, true); break;
      default: break;
    }
    if (auto result = user.GetLevel(Level); result && result->star_point >= 1 && result->star_point <= 3)
      Show(goStar[static_cast<size_t>(result->star_point - 1)], true);
  }

  // Beyond the next level to clear: no background and no usable button.
  if (user.GetLastLevel() + 1 < Level) {
    Show(imgBoss, false);
    Show(imgNormal, false);
    if (button) button->SetInteractable(false);
  }
  if (user.PossiblePlayLevel(Level) && button) button->SetInteractable(true);
}

void MapRowCellView::OnClick() {
  const UserDataManager* user = UserDataManager::Instance();
  if (!user || !user->PossiblePlayLevel(Level)) return;
  GamePlayDatas::SetLevel(Level);
  GamePlayDatas::GamePlayCount += 1;
  engine::MessageBroker::Default().Publish(
      Advertisement::Msg::ConditionInterstitial(GamePlayDatas::currentPlayLevel, &MapRowCellView::LoadGamePlayAfterInterstitial));
}

void MapRowCellView::LoadGamePlayAfterInterstitial() {
  using Wimbro2::GameStart::SceneManager;
  if (SceneManager* sm = SceneManager::FindInstance()) sm->LoadScene(SceneManager::SceneType::GamePlay);
}
