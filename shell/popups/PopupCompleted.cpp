/*
 * Fills the stage-clear popup when it is shown and records the result. OnEnable clears the old
 * star effects, finds the parts and goes on only if the popup manager opened the popup in play. It
 * then writes the texts, picks the next world-map state, stores the result and starts the star
 * effect. The state and the first-clear event depend on the highest cleared level, so they must
 * come before ReportGameResultToLocalData, which raises it.
 */
#include "shell/popups/PopupCompleted.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "data/LocalDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/StringExt.h"
#include "shell/popups/PopupManager.h"
#include "shell/worldmap/GameUtilsForWorldMap.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

using GPD = GamePlayDatas;
using WS = GameStartDatas::WorldMapState;
using Wimbro2::GameStart::SceneManager;

namespace {
template <class T>
void FindUnder(engine::GameObject& root, engine::Ref<T>& ref, const char* path) {
  // A reference that is already set is kept. A path that is not found leaves the reference empty,
  // and the helpers below then skip that part.
  if (ref.get()) return;
  if (engine::Transform* t = root.transform().Find(path)) ref = engine::Ref<T>(t->gameObject().GetComponent<T>());
}

void SetText(const engine::Ref<engine::TextRenderer>& ref, const std::string& text) {
  if (engine::TextRenderer* t = ref.get()) t->SetText(text);
}

void Show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

void ShowStar(const engine::Ref<engine::SpriteRenderer>& ref, bool on) {
  // Switches only the renderer, so the star's object stays active.
  if (engine::SpriteRenderer* r = ref.get()) r->SetEnabled(on);
}

// The reward text of a level's map record for the stars earned ("" for none or without a record).
std::string RewardText(int level, int stars) {
  const auto* spec = Tarvello::LocalData::LocalDataManager::GetMapSpec(level);
  if (!spec) return {};
  switch (stars) {
    case 3: return spec->star_reward_3.value_or("");
    case 2: return spec->star_reward_2.value_or("");
    case 1: return spec->star_reward_1.value_or("");
    default: return {};
  }
}
}  // namespace

void PopupCompleted::FindParts() {
  if (!sceneManager.get()) sceneManager = engine::Ref<SceneManager>(Core::sceneManager());
  engine::GameObject& root = gameObject();
  FindUnder(root, popUpTitle_TextMesh, "Popup_Title");
  FindUnder(root, scoreText_TextMesh, "Score/Text_Score");
  FindUnder(root, rewardTokens_TextMesh, "Score/Level_token/Text_RewardTokens");
  FindUnder(root, star_1_MeshRenderer, "Popup_Star_1/Img_Star");
  FindUnder(root, star_2_MeshRenderer, "Popup_Star_2/Img_Star");
  FindUnder(root, star_3_MeshRenderer, "Popup_Star_3/Img_Star");
}

bool PopupCompleted::OpenedInPlay() {
  SceneManager* scenes = sceneManager.get();
  if (!scenes || scenes->currentSceneType != SceneManager::SceneType::GamePlay) return false;
  // The pool hands the popup out active once, when the popup manager first makes it; in a run started
  // straight into a stage that happens while play is shown. Only the manager's own opening (it makes
  // the type current before it shows the popup) is a finished stage to record.
  PopupManager* popups = Core::popupManager();
  return popups && popups->currentPopupType == PopupManager::PopupType::Completed;
}

void PopupCompleted::OnEnable() {
  // A reopened popup never shows the stars of the last one.
  for (engine::ObjectRef* o : {&GetStar_1, &GetStar_2, &GetStar_3, &GetStar_Light_1, &GetStar_Light_2, &GetStar_Light_3})
    Show(*o, false);
  FindParts();
  if (!OpenedInPlay()) return;

  const int level = GPD::currentPlayLevel;
  GamePlay_ScoreManager* score = FindIfEmpty(scoreManager, "GamePlay_ScoreManager");
  if (!score) engine::Log::Error("clear popup: no GamePlay_ScoreManager; the result counts as 0 points");
  const int points = score ? score->Current_Score : 0;
  SetText(popUpTitle_TextMesh, "Level " + std::to_string(level));
  SetText(scoreText_TextMesh, StringExt::NumToString(points));

  // The map's next state; the highest cleared level is read before this result raises it.
  auto& user = *Tarvello::LocalData::UserDataManager::Instance();
  // A state other than success or failure leaves the world-map state as it was.
  if (GPD::CURRENT_STATE == GPD::STATE_SUCCESS) {
    // With 9 as the highest cleared level, clearing 10 is new and, as a multiple of 10, gives the
    // front-door state; clearing 11 after 10 gives the plain new clear. Playing 9 again goes to
    // the branches below.
    if (user.GetLastLevel() < level) {
      GameStartDatas::currentWorldMapState = level % 10 == 0 ? WS::STATE_NEW_STAGE_CLEAR_FRONT_DOOR : WS::STATE_NEW_STAGE_CLEAR;
      FirstClearLog(level);
    } else if (GameUtilsForWorldMap::CheckIsOnGate()) {
      // For a replay while on a gate the map stays idle, and the flag asks for the token effect
      // afterwards.
      GameStartDatas::currentWorldMapState = WS::IDLE;
      GameStartDatas::needTokenEffectAfterIdle = true;
    } else {
      GameStartDatas::currentWorldMapState = WS::STATE_OLD_STAGE_CLEAR;
    }
  } else if (GPD::CURRENT_STATE == GPD::STATE_FAILED) {
    GameStartDatas::currentWorldMapState = WS::STATE_STAGE_FAILED;
  }

  // A clear ends the run of failures.
  GPD::beforePlayLevel = level;
  GameStartDatas::continuingFailedCount = 0;

  if (engine::GameObject* o = FindSceneObject("GamePlay_GameClearManager"))
    if (auto* clear = o->GetComponent<GamePlay_GameClearManager>()) clear->tempBallCount = 0;

  // The pictures start switched off; GetStar_Effect turns on the earned ones one by one.
  for (auto* star : {&star_1_MeshRenderer, &star_2_MeshRenderer, &star_3_MeshRenderer}) ShowStar(*star, false);
  const int stars = score ? score->GetStarCount() : 0;
  // Written even when the reward is empty, so a reopened popup does not keep the last level's
  // text.
  SetText(rewardTokens_TextMesh, RewardText(level, stars));

  // Stored before the effect starts, so closing the popup during the animation loses nothing.
  ReportGameResultToLocalData(stars, points);
  StartRoutine("GetStar_Effect", GetStar_Effect(stars));
}

void PopupCompleted::ReportGameResultToLocalData(int starCount, int score) {
  using Tarvello::LocalData::USER_GAME_ITEM;
  const int level = GPD::currentPlayLevel;
  auto& user = *Tarvello::LocalData::UserDataManager::Instance();
  auto& games = user.Data().UserGame;
  // A new record object: the removal below still carries the values that were stored.
  auto item = std::make_shared<USER_GAME_ITEM>();
  // Starting from a copy of the stored record keeps the fields that are not set below.
  if (const auto* stored = games.Find(level); stored && *stored) *item = **stored;
  // Stars and score are kept as separate bests: a stored 3 stars with 5000 points and a replay
  // with 1 star and 6200 points give 3 stars and 6200.
  item->star_point = std::max(item->star_point, starCount);
  item->best_score = std::max(item->best_score, score);
  item->gid = level;
  // Observers see the level's record removed and added again, never changed in place.
  games.Remove(level);
  games.Add(level, item);
  // A result without stars still stores its record but does not raise the highest level, and
  // replaying a lower level never reduces it.
  if (starCount > 0 && user.GetLastLevel() < level) user.Data().GID = level;
  // Saved once, after both the record and the highest level are up to date.
  user.Save();
}

// OnEnable calls this only when the level is above the highest one cleared, so replaying a cleared
// milestone sends nothing.
void PopupCompleted::FirstClearLog(int level) {
  using Getter = std::string (IAdjustEventTokens::*)() const;
  struct Milestone {
    int level;
    Getter token;
  };
  // Levels match exactly: 60 and 80 send an event, while 70 is not in the table and sends none.
  static constexpr Milestone kMilestones[] = {
      {1, &IAdjustEventTokens::Level_1_Clear},     {10, &IAdjustEventTokens::Level_10_Clear},
      {20, &IAdjustEventTokens::Level_20_Clear},   {30, &IAdjustEventTokens::Level_30_Clear},
      {40, &IAdjustEventTokens::Level_40_Clear},   {50, &IAdjustEventTokens::Level_50_Clear},
      {60, &IAdjustEventTokens::Level_60_Clear},   {80, &IAdjustEventTokens::Level_80_Clear},
      {100, &IAdjustEventTokens::Level_100_Clear}, {150, &IAdjustEventTokens::Level_150_Clear},
      {200, &IAdjustEventTokens::Level_200_Clear},
  };
  for (const Milestone& m : kMilestones)
    if (m.level == level) {
      // The table holds member function pointers, so a token is fetched only for the milestone
      // that matched.
      AdjustLogEvent::LogEvent((AdjustLogEvent::Token().*m.token)());
      return;
    }
}

// Reveals the earned stars in turn. Effect i starts one step before picture i appears, and the
// effect of the next star starts together with that picture. The routine belongs to this
// component, so it ends when the popup is hidden.
engine::Routine PopupCompleted::GetStar_Effect(int starCount) {
  co_await engine::Seconds(1.0);
  if (starCount <= 0) co_return;
  const engine::ObjectRef effects[] = {GetStar_1, GetStar_2, GetStar_3};
  const engine::ObjectRef lights[] = {GetStar_Light_1, GetStar_Light_2, GetStar_Light_3};
  const engine::Ref<engine::SpriteRenderer> pictures[] = {star_1_MeshRenderer, star_2_MeshRenderer, star_3_MeshRenderer};
  // The cap keeps the index inside the three-element arrays.
  const int shown = starCount > 3 ? 3 : starCount;
  // Three stars come a little quicker.
  const double step = shown == 3 ? 0.3 : 0.5;
  Show(effects[0], true);
  // Counted from the start of the routine, three stars appear at 1.3, 1.6 and 1.9 s, and two stars
  // at 1.5 and 2.0 s.
  for (int i = 0; i < shown; ++i) {
    co_await engine::Seconds(step);
    ShowStar(pictures[i], true);
    if (i + 1 < shown) Show(effects[i + 1], true);
  }
  // The lights wait for the last star and then come on together, for the earned stars only.
  for (int i = 0; i < shown; ++i) Show(lights[i], true);
}
