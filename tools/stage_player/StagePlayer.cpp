#include "tools/stage_player/StagePlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "data/Preference_Manager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/popups/PopupManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

namespace stage_player {
namespace {


namespace fs = std::filesystem;
using BT = Define_GamePlay::BubbleType;
using GPD = GamePlayDatas;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kPlayHeight = 960.0f;
// A shot and a board bubble touch when their centres come this close (world units).
constexpr float kTouch = 0.26f + 0.085f;

struct Target {
  engine::Vec3 world;
  int group = 0;
  int row = 0;
};

bool IsColour(BT t) { return t >= BT::Green_Bubble && t <= BT::Yellow_Bubble; }

// The same-colour group around a cell of the live board.
int GroupSize(int x, int y, BT colour) {
  std::vector<std::pair<int, int>> stack{{x, y}}, seen;
  int n = 0;
  while (!stack.empty()) {
    auto [cx, cy] = stack.back();
    stack.pop_back();
    if (std::find(seen.begin(), seen.end(), std::make_pair(cx, cy)) != seen.end()) continue;
    seen.emplace_back(cx, cy);
    Bubble* b = Bubble::AtCell(cx, cy);
    if (!b || b->CurrentBubbleType != colour) continue;
    ++n;
    for (auto [nx, ny] : GameUtils::Neighbours(cx, cy)) stack.emplace_back(nx, ny);
  }
  return n;
}

// Whether the straight line from `from` to `to` passes no other board bubble before it arrives.
bool Clear(engine::Vec3 from, engine::Vec3 to, const Bubble* target) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len2 = dx * dx + dy * dy;
  if (len2 <= 0) return false;
  const BubbleGrid& board = GPD::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = Bubble::AtCell(x, y);
      if (!b || b == target) continue;
      engine::Vec3 p = b->transform().position();
      float t = ((p.x - from.x) * dx + (p.y - from.y) * dy) / len2;
      if (t <= 0 || t >= 1) continue;
      float cx = from.x + t * dx - p.x, cy = from.y + t * dy - p.y;
      if (cx * cx + cy * cy < kTouch * kTouch) return false;
    }
  return true;
}

// The best straight target for a colour: the largest group first, then the lowest row.
// How far the cannon may turn to the left and to the right now (degrees; an insect may narrow it).
struct AimLimits {
  float left = 60, right = 60;
};

AimLimits CurrentLimits(engine::World& w) {
  AimLimits l;
  if (engine::GameObject* o = w.Find("Canon_Top"))
    if (auto* canon = o->GetComponent<GamePlay_Canon_Top>()) {
      l.left = canon->L_Aim;
      l.right = 360.0f - canon->R_Aim;
    }
  return l;
}

std::optional<Target> BestTarget(BT colour, engine::Vec3 cannon, AimLimits limits) {
  std::optional<Target> best;
  const BubbleGrid& board = GPD::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = Bubble::AtCell(x, y);
      if (!b || b->CurrentBubbleType != colour) continue;
      engine::Vec3 p = b->transform().position();
      // The cannon turns at most its limit either way (60 degrees unless an insect narrows it).
      float angle = std::atan2(std::fabs(p.x - cannon.x), p.y - cannon.y) * 57.29578f;
      const float limit = p.x < cannon.x ? limits.left : limits.right;
      if (p.y <= cannon.y + 0.5f || angle > limit - 2.0f) continue;
      if (!Clear(cannon, p, b)) continue;
      Target t{p, GroupSize(x, y, colour), y};
      if (!best || t.group > best->group || (t.group == best->group && t.row > best->row)) best = t;
    }
  return best;
}

struct Player {
  app::GameApp& game;
  GamePlay_GameClearManager* clear = nullptr;
  // What the end decision saw when it was taken: whether the goal was met, and the score it judged.
  bool decided = false, goalMet = false;
  int decisionScore = 0;

  GamePlay_ScoreManager* score = nullptr;

  engine::World& world() { return game.world(); }
  int Score() const { return score ? score->Current_Score : 0; }
  void Step() {
    world().Step(kFrame);
    if (!decided && clear && clear->isClearCheck) {
      decided = true;
      goalMet = clear->Collect_Count <= 0;
      decisionScore = Score();
    }
  }

  std::optional<engine::Vec2> Screen(engine::Vec3 w) {
    engine::GameObject* cam = world().Find("MainCamera2d");
    auto* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
    if (!camera) return std::nullopt;
    engine::Vec3 s = camera->WorldToScreenPoint(w);
    return engine::Vec2{s.x, s.y};
  }
  // A tap toward `w` from `from`: a point on a control (the options gear, a booster button) would press
  // the control instead of aiming, so the point moves along the same line toward the cannon until it is
  // clear of every control.
  void AimTap(engine::Vec3 from, engine::Vec3 w) {
    for (float k : {1.0f, 0.8f, 0.6f, 0.45f, 0.3f}) {
      engine::Vec3 at{from.x + (w.x - from.x) * k, from.y + (w.y - from.y) * k, w.z};
      auto p = Screen(at);
      if (p && !engine::UIInput::HitTest(*p)) return Tap(at);
    }
    Tap(w);
  }
  void Tap(engine::Vec3 w) {
    if (auto p = Screen(w)) {
      engine::Input::InjectPress(*p);
      Step();
      engine::Input::InjectRelease(*p);
      Step();
    }
  }
  bool Ended() const { return GPD::CURRENT_STATE == GPD::STATE_SUCCESS || GPD::CURRENT_STATE == GPD::STATE_FAILED; }
  bool Ready(GamePlay_ShootManager& q) const {
    return GPD::CURRENT_STATE == GPD::STATE_READY && GPD::currentIngamePopupState == INGAME_POPUP_STATE::NONE &&
           q.BallsLeft() > 0 && q.mReadyBubble.get() && !q.mReadyBubble->isShoot && !q.isChanging &&
           !GPD::isCollisioning && !GPD::isInsectBug_Moving;  // a player waits for the board to settle
  }
  // Steps until the game waits for a shot, the stage has ended or `seconds` have passed.
  bool WaitReady(GamePlay_ShootManager& q, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (Ended()) return false;
      if (Ready(q)) return true;
      Step();
    }
    return false;
  }
};

}  // namespace

nlohmann::json PlayOne(int level, uint32_t seed, const fs::path& dataDir, const fs::path& assetsDir) {
  app::Options o;
  o.headless = true;
  o.level = level;
  o.seed = seed;
  o.dataDir = dataDir.string();
  o.assetsDir = assetsDir.string();
  app::GameApp game(o);
  nlohmann::json line{{"level", level}, {"seed", seed}};
  if (!game.Init()) {
    line["error"] = "the game did not start";
    return line;
  }
  // The player has seen the stage's tutorial already: its panels would hold the play up.
  for (int seen : {level, 292, 296}) Preference_Manager::SetTutorialView(seen, 1);
  Player p{game};
  if (engine::GameObject* cm = p.world().Find("GamePlay_GameClearManager"))
    p.clear = cm->GetComponent<GamePlay_GameClearManager>();
  if (engine::GameObject* sm = p.world().Find("GamePlay_ScoreManager")) p.score = sm->GetComponent<GamePlay_ScoreManager>();
  engine::GameObject* qo = p.world().Find("GamePlay_ShootManager");
  engine::GameObject* cannonObj = p.world().Find("Shoot_StartPos");
  if (!qo || !cannonObj) {
    line["error"] = "no play scene";
    return line;
  }
  auto& q = *qo->GetComponent<GamePlay_ShootManager>();
  engine::Random::InitState(seed);
  // Shots are the balls the stage took; a tap that fired nothing is tried again with a random aim, and at
  // most one swap comes before each shot.
  int shots = 0, aimed = 0, popped = 0, duds = 0;
  bool swapped = false, randomNext = false;
  while (duds < 50 && p.WaitReady(q, 30)) {
    const engine::Vec3 cannon = cannonObj->transform().position();
    const BT ready = q.mReadyBubble->CurrentBubbleType;
    const AimLimits limits = CurrentLimits(p.world());
    std::optional<Target> t = IsColour(ready) && !randomNext ? BestTarget(ready, cannon, limits) : std::nullopt;
    if (!t && !randomNext && !swapped && q.mChangeBubble.get() && IsColour(q.mChangeBubble->CurrentBubbleType) &&
        BestTarget(q.mChangeBubble->CurrentBubbleType, cannon, limits) && !q.IsChangeRefused()) {
      if (engine::GameObject* swap = p.world().Find("Translate_Bubble")) p.Tap(swap->transform().position());
      swapped = true;
      continue;
    }
    engine::Vec3 aim;
    if (t) {
      aim = t->world;
    } else {
      // Left of the cannon is a negative x: the random aim stays within both limits.
      const float toLeft = std::max(0.0f, limits.left - 5.0f), toRight = std::max(0.0f, limits.right - 5.0f);
      float a = engine::Random::Range(-toLeft, toRight) / 57.29578f;
      aim = {cannon.x + std::sin(a) * 4, cannon.y + std::cos(a) * 4, 0};
    }
    const int before = p.Score();
    const int balls = q.BallsLeft();
    p.AimTap(cannon, aim);
    p.WaitReady(q, 30);
    randomNext = false;
    if (q.BallsLeft() == balls && !p.Ended()) {
      ++duds;
      randomNext = true;
      continue;
    }
    swapped = false;
    ++shots;
    if (t) ++aimed;
    if (p.Score() > before) ++popped;
  }
  // Let the last turn and the end sequence run out: a cleared stage fires its bonus shots before its popup.
  PopupManager* popups = PopupManager::FindInstance();
  for (double s = 0; s < 40 && !(popups && popups->currentPopupType != PopupManager::PopupType::None) &&
                     !(p.decided && !p.goalMet);
       s += kFrame)
    p.Step();
  nlohmann::json d = game.Dump();
  line["mode"] = d["mode"];
  line["cleared"] = p.goalMet;
  line["decision_score"] = p.decisionScore;
  line["shots"] = shots;
  line["aimed"] = aimed;
  line["popped"] = popped;
  line["score"] = d["score"];
  line["stars"] = d["stars"];
  line["end"] = d["state"];
  line["time"] = d["t"];
  return line;
}


}  // namespace stage_player
