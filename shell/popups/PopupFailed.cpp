/*
 * Runs the failed-stage popup from filling to leaving. Force_Start shows the goal of the current
 * game mode; after that a retry goes through a published interstitial request and a close is
 * handled directly. Both paths take the same click guard and then ask StuckRule, which may replace
 * the normal ending with a stuck popup. Otherwise the stage is cleared away and the popup closed
 * before the stage restarts or the world map is entered.
 */
#include "shell/popups/PopupFailed.h"

#include <string>
#include <vector>

#include "board/GameUtils.h"
#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "data/LocalDataManager.h"
#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/Random.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/analytics/FBAnalytics.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/popups/PopupStuck.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_Main.h"

using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {
void Show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

// Text is written only when the line is being shown, so hiding a line leaves its old text in
// place. An empty reference is skipped.
void ShowLine(const engine::Ref<engine::TextRenderer>& ref, bool on, const std::string& text = {}) {
  engine::TextRenderer* t = ref.get();
  if (!t) return;
  if (on) t->SetText(text);
  t->gameObject().SetActive(on);
}

// The goal count of a level's map record: the second field of `pot_count`, or the whole text when it
// has no comma; "" without a record.
std::string GoalCount(int level) {
  const auto* spec = Tarvello::LocalData::LocalDataManager::GetMapSpec(level);
  if (!spec) return {};
  const std::string pot = spec->pot_count.value_or("");
  std::vector<std::string> fields = GameUtils::Convert_Str_Comma(pot);
  // A pot_count of "5,12" gives "12". A missing pot_count has already become an empty string and
  // comes back as one.
  return fields.size() >= 2 ? fields[1] : pot;
}

void LogStuck(const std::string& line) {
  if (StaticSet::IS_LOG_STUCK) engine::Log::Info("stuck", line);
}
}  // namespace

GamePlay_GameClearManager* PopupFailed::ClearManager() {
  return FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
}

GamePlay_Main* PopupFailed::Main() { return FindIfEmpty(gamePlay_Main, "GamePlay"); }

void PopupFailed::Force_Start() {
  // The results are dropped on purpose: these two calls fill the references ahead of the clicks
  // that use them.
  ClearManager();
  Main();
  if (engine::TextRenderer* title = popup_Title_txt.get()) title->SetText("Failed");
  // Everything is hidden first because the same popup object serves stage after stage; the line of
  // an earlier mode would otherwise stay beside the new one. An unlisted mode leaves them all
  // hidden.
  for (auto* line : {&popup_Mission_txt_collect, &popup_Mission_txt_plug, &popup_Mission_txt_endless,
                     &popup_Mission_txt_boss, &popup_Mission_txt_honeychip})
    ShowLine(*line, false);
  for (auto* icon : {&popup_Mission_icon_collect, &popup_Mission_icon_plug, &popup_Mission_icon_endless,
                     &popup_Mission_icon_boss, &popup_Mission_icon_honeychip})
    Show(*icon, false);
  const std::string n = GoalCount(GPD::currentPlayLevel);
  switch (GPD::GameMode) {
    case GPD::GameMode_Plug:
      Show(popup_Mission_icon_plug, true);
      ShowLine(popup_Mission_txt_plug, true, "Collect " + n + " Beehives");
      break;
    case GPD::GameMode_Collect:
      Show(popup_Mission_icon_collect, true);
      ShowLine(popup_Mission_txt_collect, true, "Knockdown " + n + " Bees");
      break;
    case GPD::GameMode_Endless:
      Show(popup_Mission_icon_endless, true);
      ShowLine(popup_Mission_txt_endless, true, "Drop Bubbles into the pot");
      break;
    case GPD::GameMode_Boss:
      Show(popup_Mission_icon_boss, true);
      ShowLine(popup_Mission_txt_boss, true, "Drop the honeycombs");
      break;
    case GPD::GameMode_HoneyChip:
      Show(popup_Mission_icon_honeychip, true);
      ShowLine(popup_Mission_txt_honeychip, true, "Hit the honeychips");
      break;
    default: break;
  }
  isClicking = false;
}

// The failure, the new start and the play count are recorded on the press itself, before the ad
// decision. The guard is tested later, in the action.
void PopupFailed::Click_Retry() {
  FBAnalytics::LogLevelFailed(GPD::currentPlayLevel);
  FBAnalytics::LogLevelStart(GPD::currentPlayLevel);
  ++GPD::GamePlayCount;
  // The action may run after this call has returned, so it holds a reference and checks that the
  // popup still exists instead of capturing a bare this.
  const engine::Ref<PopupFailed> self(this);
  engine::MessageBroker::Default().Publish(Advertisement::Msg::ConditionInterstitial(GPD::currentPlayLevel, [self] {
    if (PopupFailed* popup = self.get()) popup->RetryAfterInterstitial();
  }));
}

void PopupFailed::RetryAfterInterstitial() {
  if (isClicking) return;
  isClicking = true;
  if (!StuckRule(true)) RetryCloseEvent();
}

void PopupFailed::Click_Close() {
  if (isClicking) return;
  isClicking = true;
  if (!StuckRule(false)) CloseEvent();
}

// Decides between the normal ending and a stuck popup, and carries out the latter. The player's
// choice is kept in willRetryInStuck, since the caller does nothing more once this returns true.
bool PopupFailed::StuckRule(bool retry) {
  const int level = GPD::currentPlayLevel;
  LogStuck("continuingFailedCount / " + std::to_string(GameStartDatas::continuingFailedCount) + " / currentPlayLevel / " +
           std::to_string(level));
  // Both limits must be passed: a count of 3 on level 6 triggers the rule, while a count of 2 on
  // level 6 or a count of 9 on level 5 does not.
  if (GameStartDatas::continuingFailedCount <= 2 || level <= 5) return false;
  GPD::beforePlayLevel = level;
  GameStartDatas::continuingFailedCount = 0;
  GPD::willRetryInStuck = retry;
  GPD::isAfterStuck = true;
  TurnOnStuckPopup();
  return true;
}

void PopupFailed::RetryCloseEvent() {
  AudioPlay_Manager::Lobby_Play_GamePlay_Click();
  // Raised only around ReSetInGame, which CloseEvent calls too without raising it; the flag tells
  // the two resets apart.
  GPD::isRetrying = true;
  if (GamePlay_GameClearManager* clear = ClearManager()) clear->ReSetInGame();
  // The click guard stays set until the popup is filled again: a second retry action arriving after
  // this one must not start the stage a second time.
  GPD::isRetrying = false;
  if (PopupManager* pm = Core::popupManager()) pm->TurnOff(gameObject());
  if (GamePlay_Main* main = Main()) main->Force_Start();
  else engine::Log::Error("failed popup: no GamePlay to restart the stage in");
}

void PopupFailed::CloseEvent() {
  AudioPlay_Manager::Btn_Click();
  // Set before MoveToLobby so that the state is already in place when the map takes over.
  GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::STATE_STAGE_FAILED;
  GamePlay_GameClearManager* clear = ClearManager();
  if (clear) clear->ReSetInGame();
  // As for a retry, the guard is released only by the next filling.
  if (PopupManager* pm = Core::popupManager()) pm->TurnOff(gameObject());
  if (clear) clear->MoveToLobby();
  else engine::Log::Error("failed popup: no GamePlay_GameClearManager to leave the stage with");
}

PT PopupFailed::StuckTypeForLevel(int level) {
  if (level < 8) return PT::StuckRainbow;
  // The upper ends belong to their step: level 21 still draws from three types, level 22 from
  // four. n must not exceed the size of kByDraw.
  const int n = level <= 11 ? 2 : level <= 21 ? 3 : level <= 25 ? 4 : 5;
  static constexpr PT kByDraw[] = {PT::StuckRainbow, PT::StuckSwatter, PT::StuckLongGuideLine, PT::StuckHoneyDipper,
                                   PT::StuckFireball};
  return kByDraw[engine::Random::Range(0, n)];
}

void PopupFailed::TurnOnStuckPopup() {
  PopupManager* pm = Core::popupManager();
  if (!pm) {
    engine::Log::Error("failed popup: no PopupManager to open a stuck popup with");
    return;
  }
  // This closes the failed popup as well, so it has to come before TurnOn; afterwards it would
  // close the stuck popup just opened.
  pm->TurnOffAll();
  const PT type = StuckTypeForLevel(GPD::currentPlayLevel);
  engine::GameObject* popup = pm->TurnOn(type);
  PopupStuck* stuck = popup ? popup->GetComponent<PopupStuck>() : nullptr;
  if (!stuck) {
    engine::Log::Error("failed popup: the " + std::string(PopupManager::TypeName(type)) + " popup has no PopupStuck");
    return;
  }
  // The finishing step of the stuck popup's close button runs at once.
  stuck->Force_Start([](std::function<void()> finish) {
    if (finish) finish();
  });
}
