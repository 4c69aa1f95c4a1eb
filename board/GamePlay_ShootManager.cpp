/*
 * Runs the shooter's two-place queue, the ready bubble and the next one, and the ball count behind
 * it. Force_Start empties the queue through Init, loads the count and lets FirstReadyBubble fill
 * the places; after that ReadyBubble refills the next place, runs the clear check and puts the
 * state back to ready. Colours are drawn from four shares in GamePlayDatas, which
 * CheckRemainBubble_Change rewrites as colours vanish from the board. Queue bubbles come from the
 * pool with a position of -1, which later helps tell whether the queue may still give them back.
 */
#include "board/GamePlay_ShootManager.h"

#include "obstacles/QueenAnimation_Manager.h"
#include "stage/DarariAnimation_Manager.h"

#include <algorithm>
#include <vector>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "data/NumberText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"

using engine::GameObject;
using BubbleType = Define_GamePlay::BubbleType;

namespace {

// The order is shared: entry k - 1 belongs to BubbleType value k and to the k-th share in
// Shares(), so Red is 3 in each. Reordering one alone would draw one colour and spawn another.
const char* const kColourTemplates[] = {"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble"};

const char* TemplateOf(int colour) { return kColourTemplates[std::clamp(colour, 1, 4) - 1]; }

bool IsHoneyChipMode() { return GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip; }

bool IsItemBall(BubbleType kind) { return kind == BubbleType::FireBall || kind == BubbleType::RainBowBall; }

// The four shares as the draw reads them (a negative share counts as none).
std::array<int, 4> Shares() {
  return {std::max(0, GamePlayDatas::GreenBubbleCount), std::max(0, GamePlayDatas::PurpleBubbleCount),
          std::max(0, GamePlayDatas::RedBubbleCount), std::max(0, GamePlayDatas::YellowBubbleCount)};
}

}  // namespace

void GamePlay_ShootManager::Awake() {
  // The game binary already keeps to 60 frames a second: there is no frame rate to set here.
}

bool GamePlay_ShootManager::FindReferences() {
  FindIfEmpty(gamePlay_AimLine, "Canon_Top");
  FindIfEmpty(gamePlay_Canon_Top, "Canon_Top");
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager");
  FindIfEmpty(darariAnimation_Manager, "Darari_Set");
  return gamePlay_BubbleSetter && gamePlay_Canon_Top && gamePlay_AimLine;
}

GamePlay_GameClearManager* GamePlay_ShootManager::ClearManager() {
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  if (!setter) return nullptr;
  return FindIfEmpty(setter->gamePlay_GameClearManager, "GamePlay_GameClearManager");
}

void GamePlay_ShootManager::ClearCheck() {
  if (GamePlay_GameClearManager* clear = ClearManager()) {
    clear->Before_ClearCheck();
    clear->Check_GameClear();
  }
}

void GamePlay_ShootManager::ReturnToReady(std::initializer_list<int> unless) {
  int state = GamePlayDatas::CURRENT_STATE;
  if (std::find(unless.begin(), unless.end(), state) != unless.end() || isDungBeetle_Start) return;
  BoardLog::InGame("?!?!?!?!?!?!?!?!? = " + std::to_string(state));
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
}

bool GamePlay_ShootManager::LongGuideOn() const {
  GamePlay_AimLine* aim = gamePlay_AimLine.get();
  return aim && aim->isLongGuideLine;
}

std::array<bool, 5> GamePlay_ShootManager::ColoursOnBoard() {
  // The index is the colour value 1 to 4, and index 0 stays false. Bubbles on inactive objects do
  // not count.
  std::array<bool, 5> present{};
  const BubbleGrid& tile = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x) {
      Bubble* b = tile.At(x, y)->get();
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      int k = static_cast<int>(b->CurrentBubbleType);
      if (k >= 1 && k <= 4) present[k] = true;
    }
  return present;
}

// Walks the shares as stretches of the draws 1 to 100. With 100, 0, 0, 0 only Green can come, so
// the answer for 1 is true; with 50, 50, 0, 0 it is false. With 0, 60, 0, 0 it is false for Purple
// too, since draws 61 to 100 give the Yellow remainder.
bool GamePlay_ShootManager::OnlyDrawableColour(int colour) {
  std::array<int, 4> s = Shares();
  int below = 0;  // the draws up to the colour before
  for (int k = 1; k <= 4; ++k) {
    int end = below + s[k - 1];
    bool drawable = below < 100 && end > below;
    if (drawable && k != colour) return false;
    below = end;
  }
  // Draws above every share give the Yellow remainder, which the run limit lets through.
  return below >= 100;
}

// ---- level start and the queue ----

void GamePlay_ShootManager::Force_Start() {
  isOnlyOneColor = false;
  Before_Color = 0;
  MakeSameBubbleCount = 0;
  isDungBeetle_Start = false;
  bubbles5Shown_ = false;

  GameObject* ready = ShootStartPos_Transform.get();
  GameObject* next = ShootReadyPos_Transform.get();
  if (GameObject* pivot = Rotation_Pos.get(); pivot && ready && next) {
    engine::Vec3 a = ready->transform().position();
    engine::Vec3 b = next->transform().position();
    pivot->transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, a.z});
  }

  tutorial_Manager.reset();
  if (!FindReferences()) engine::Log::Warning("GamePlay_ShootManager: the board builder, cannon or aim line is missing");
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Boss) SpawnQueen();

  // Init sets ballCount to 0, so it has to come before the count is read, and the count before
  // FirstReadyBubble, which makes no next bubble when fewer than two balls are left.
  Init();
  isFirstMake = true;
  if (GamePlay_Canon_Top* canon = gamePlay_Canon_Top.get()) canon->Force_Start();

  const auto& game = GamePlayDatas::JSONGameRootData().game;
  ballCount = game ? std::max(0, Tarvello::LocalData::NumberText::ToInt(game->balls, 0, "balls")) : 0;
  if (Ball_Count_Text) Ball_Count_Text->SetText(std::to_string(ballCount));
  if (Ball_Count_Kathy_Text) Ball_Count_Kathy_Text->gameObject().SetActive(false);

  FirstReadyBubble();
}

void GamePlay_ShootManager::SpawnQueen() {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  if (!pool.HasTemplate(QueenAnimation_Manager::kTemplate)) return;
  GameObject* queen = pool.Spawn(QueenAnimation_Manager::kTemplate, engine::Vec3{0, 0, 0});
  QueenAnimation_Manager* q = queen ? queen->GetComponent<QueenAnimation_Manager>() : nullptr;
  if (!q) return;
  queenAnimation_Manager = engine::Ref<QueenAnimation_Manager>(q);
  q->Force_Start();
  DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager, "Darari_Set");
  engine::Transform* beside = darari ? darari->transform().parent() : nullptr;
  queen->transform().SetParent(beside, false);
  queen->transform().SetLocalPosition({-1.55f, -1.67f, -1.8f});
}

void GamePlay_ShootManager::Init() {
  // The tweens are killed before the queue bubbles go back to the pool, so neither runs on against
  // a returned object.
  moveTween_.Kill();
  swapTween_.Kill();
  moveTween_.reset();
  swapTween_.reset();
  if (GameObject* pivot = Rotation_Pos.get()) pivot->transform().SetLocalEulerAngles({0, 0, 0});
  ReturnQueueBubble(mReadyBubble);
  ReturnQueueBubble(mChangeBubble);
  CurrentReadyBubbleType = BubbleType::None;
  isDrawAimLine = false;
  isChanging = false;
  ballCount = 0;
  Ball_Count_Kathy = 0;
  Shooting_Count = 0;
}

void GamePlay_ShootManager::FirstReadyBubble() {
  ReturnQueueBubble(mReadyBubble);
  ReturnQueueBubble(mChangeBubble);

  std::string readyName, nextName;
  int level = GamePlayDatas::currentPlayLevel;
  // On these two levels the first fill is fixed: both places get the same colour without a draw,
  // so Before_Color and the run count stay untouched. isFirstMake drops so that a later refill is
  // drawn.
  if (isFirstMake && (level == 8 || level == 5)) {
    readyName = nextName = level == 8 ? "Green_Bubble" : "Red_Bubble";
    isFirstMake = false;
  } else {
    readyName = MakeShootBubble();
    nextName = Changing_mChangebubble(MakeShootBubble());
  }

  mReadyBubble = MakeQueueBubble(readyName, ShootStartPos_Transform, true);
  CurrentReadyBubbleType = mReadyBubble ? mReadyBubble->CurrentBubbleType : BubbleType::None;
  // The last ball leaves the next place empty, and the guide line effect and the dung sprite are
  // skipped with it.
  if (BallsLeft() < 2) return;

  mChangeBubble = MakeQueueBubble(nextName, ShootReadyPos_Transform, false);
  if (LongGuideOn())
    if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) fx->LongGuideLine_Effect_Spawn();
  ApplyDungSprite();
}

void GamePlay_ShootManager::ReadyBubble() {
  if (Bubble* ready = mReadyBubble.get()) CurrentReadyBubbleType = ready->CurrentBubbleType;

  if (BallsLeft() > 1) {
    GameObject* nextSlot = ShootReadyPos_Transform.get();
    // An active bubble already waiting ends the refill here, before the clear check and the return
    // to the ready state.
    if (nextSlot)
      for (engine::Transform* child : nextSlot->transform().children())
        if (child->gameObject().activeInHierarchy() && child->gameObject().GetComponent<Bubble>()) return;

    if (GameObject* readySlot = ShootStartPos_Transform.get()) {
      Bubble* ready = mReadyBubble.get();
      for (engine::Transform* child : readySlot->transform().children()) {
        GameObject& o = child->gameObject();
        Bubble* b = o.GetComponent<Bubble>();
        if (!b || !o.activeInHierarchy()) continue;
        if (ready && o.name() == ready->gameObject().name()) continue;
        // ReturnQueueBubble clears the reference it is given, so it gets a local one and the
        // queue's own references stay as they are.
        engine::Ref<Bubble> stray(b);
        ReturnQueueBubble(stray);
      }
    }

    // Inside the remaining-colour update (which refills through here) the update is not run again.
    if (!IsHoneyChipMode() && !inRemainUpdate_) {
      // This may rewrite the shares, so it goes before the draw. If it replaced the ready bubble,
      // FirstReadyBubble has dealt with both places and no further draw is needed.
      CheckRemainBubble_Change();
      if (isRemainChange) {
        isRemainChange = false;
        return;
      }
    }
    mChangeBubble = MakeQueueBubble(Changing_mChangebubble(MakeShootBubble()), ShootReadyPos_Transform, false);
  } else if (BallsLeft() == 1 && IsItemBall(CurrentReadyBubbleType)) {
    ReadyBubble_LastRainBow();
  }

  // Runs ahead of ReturnToReady, so that a success or failure state set by the check would be
  // kept.
  ClearCheck();
  ReturnToReady({GamePlayDatas::STATE_SUCCESS, GamePlayDatas::STATE_FAILED, GamePlayDatas::STATE_TUTORIAL,
                 GamePlayDatas::STATE_BOSSATTACK, GamePlayDatas::STATE_SCROLLING,
                 GamePlayDatas::STATE_STARTSCROLLING});
  ApplyDungSprite();
}

std::string GamePlay_ShootManager::MakeShootBubble() {
  for (;;) {
    std::array<int, 4> s = Shares();
    // The upper bound is left out, so r is 1 to 100. With 25 in each share, r = 60 passes 25 and
    // 50 and stops at 75, which is Red. With 33, 33, 33, 0 an r of 100 lies above all shares and
    // falls to Yellow as the remainder.
    int r = engine::Random::Range(1, 101);
    int colour = 4;
    int below = 0;
    for (int k = 1; k <= 3; ++k) {
      below += s[k - 1];
      if (r <= below) {
        colour = k;
        break;
      }
    }
    bool yellowRemainder = colour == 4 && r > s[0] + s[1] + s[2] + s[3];

    if (!isOnlyOneColor && !yellowRemainder) {
      if (colour == Before_Color) {
        // The first repeat takes the count from 0 to 1 and passes, the second makes it 2 and is
        // normally refused; another colour starts again from 0.
        ++MakeSameBubbleCount;
        // A third alike is drawn again, unless the shares leave no other colour to draw.
        if (MakeSameBubbleCount > 1 && !OnlyDrawableColour(colour)) continue;
      } else {
        MakeSameBubbleCount = 0;
      }
    }
    Before_Color = colour;
    return TemplateOf(colour);
  }
}

std::string GamePlay_ShootManager::Changing_mChangebubble(std::string name) {
  if (IsHoneyChipMode()) return name;
  std::array<bool, 5> present = ColoursOnBoard();
  std::vector<int> colours;
  for (int k = 1; k <= 4; ++k)
    if (present[k]) colours.push_back(k);
  // The drawn name is kept only with all four colours present. With one to three, a fresh pick
  // among them replaces it, even if its own colour is present, while Before_Color still holds the
  // drawn colour.
  if (colours.size() > 3) return name;
  if (colours.empty()) return "Yellow_Bubble";
  return TemplateOf(colours[engine::Random::Range(0, static_cast<int>(colours.size()))]);
}

void GamePlay_ShootManager::CheckRemainBubble_Change() {
  if (inRemainUpdate_) return;
  std::array<bool, 5> present = ColoursOnBoard();
  int* shares[] = {nullptr, &GamePlayDatas::GreenBubbleCount, &GamePlayDatas::PurpleBubbleCount,
                   &GamePlayDatas::RedBubbleCount, &GamePlayDatas::YellowBubbleCount};
  int n = 0;
  // Absent colours lose their share even when no colour is left at all; all four are then 0, and a
  // draw from them gives the Yellow remainder.
  for (int k = 1; k <= 4; ++k) {
    if (present[k]) ++n;
    else *shares[k] = 0;
  }
  if (n == 0) return;
  // The division drops the rest: three colours get 33 each, which leaves draw 100 to the Yellow
  // remainder.
  for (int k = 1; k <= 4; ++k)
    if (present[k]) *shares[k] = 100 / n;
  if (n == 1) isOnlyOneColor = true;

  // FirstReadyBubble and ReadyBubble refill from in here; the flag keeps ReadyBubble from starting
  // this update again.
  inRemainUpdate_ = true;
  for (int k = 1; k <= 4; ++k) {
    Bubble* ready = mReadyBubble.get();
    if (ready && ready->gameObject().activeInHierarchy() && static_cast<int>(ready->CurrentBubbleType) == k &&
        !present[k]) {
      isRemainChange = true;
      FirstReadyBubble();
    }
  }
  for (int k = 1; k <= 4; ++k) {
    Bubble* next = mChangeBubble.get();
    if (next && next->gameObject().activeInHierarchy() && static_cast<int>(next->CurrentBubbleType) == k &&
        !present[k])
      ReadyBubble();
  }
  inRemainUpdate_ = false;
}

GamePlay_ShootManager::BubbleType GamePlay_ShootManager::GetBubbleType(const std::string& name) {
  for (int k = 1; k <= 4; ++k)
    if (name == kColourTemplates[k - 1]) return static_cast<BubbleType>(k);
  return BubbleType::None;
}

void GamePlay_ShootManager::SetBallCountText(BubbleType kind) {
  // Extra balls go first: with 10 balls and 2 extra, three ordinary shots leave 10 and 1, then 10
  // and 0, then 9 and 0.
  if (!IsItemBall(kind)) {
    if (Ball_Count_Kathy > 0) --Ball_Count_Kathy;
    else --ballCount;
  }

  int left = BallsLeft();
  if (left <= 5) {
    DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager, "Darari_Set");
    // With a Darari the current animation shows whether the switch is done; without one,
    // bubbles5Shown_ lets it happen once. The sound also needs the count to be exactly 5 at the
    // switch.
    const bool turn = darari ? darari->GetCurrentDarariAnim() != Darari::Darari_AnimType::Bubbles5 : !bubbles5Shown_;
    if (turn) {
      bubbles5Shown_ = true;
      if (darari) darari->SetAnimation(Darari::Darari_AnimType::Bubbles5);
      if (left == 5) AudioPlay_Manager::InGame_Remain5bubble();
    }
  }

  if (Ball_Count_Text) Ball_Count_Text->SetText(std::to_string(ballCount));
  SetFriendsBallCountText();

  if (left <= 0 && GamePlayDatas::GameMode == GamePlayDatas::GameMode_Collect && gameObject().activeInHierarchy())
    StartRoutine("LateClearCheck", LateClearCheck());
}

void GamePlay_ShootManager::SetFriendsBallCountText() {
  if (!Ball_Count_Kathy_Text) return;
  if (Ball_Count_Kathy > 0) {
    Ball_Count_Kathy_Text->SetText("(+" + std::to_string(Ball_Count_Kathy) + ")");
    Ball_Count_Kathy_Text->gameObject().SetActive(true);
  } else {
    Ball_Count_Kathy_Text->gameObject().SetActive(false);
  }
}

engine::Routine GamePlay_ShootManager::LateClearCheck() {
  co_await engine::Seconds(2.0f);
  // Lists handed on by GamePlay_SameBubbleFinder raise this count; while it is above 0 this
  // routine drops the check and does not retry.
  if (GamePlayDatas::DestroyBubble_Count > 0) co_return;
  GamePlay_GameClearManager* clear = ClearManager();
  if (!clear) co_return;
  clear->Before_ClearCheck();
  if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
}

// ---- queue bubbles ----

Bubble* GamePlay_ShootManager::MakeQueueBubble(const std::string& name, engine::ObjectRef& slot, bool ready) {
  GameObject* holder = slot.get();
  if (!holder) {
    engine::Log::Error("GamePlay_ShootManager: a queue slot is missing; no " + name + " is made");
    return nullptr;
  }
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  GameObject* o = pool.Spawn(name, &holder->transform());
  if (!o) return nullptr;
  Bubble* b = o->GetComponent<Bubble>();
  if (!b) {
    engine::Log::Error("GamePlay_ShootManager: the template " + name + " is no bubble");
    pool.Despawn(*o);
    return nullptr;
  }
  // A position of -1 means no cell on the board; ReturnQueueBubble takes back only bubbles with a
  // negative PosX.
  b->PosX = b->PosY = -1;
  b->CurrentBubbleType = GetBubbleType(name);
  b->isReadyBubble = ready;
  b->SetBubbleImg();
  // A reused object may still carry the pose of its last use, so position, rotation and scale are
  // all set.
  engine::Transform& tr = o->transform();
  tr.SetLocalPosition({0, 0, -2});
  tr.SetLocalEulerAngles({0, 0, 0});
  tr.SetLocalScale({0.65f, 0.65f, 1});
  if (b->obstacle_Img) b->obstacle_Img->gameObject().SetActive(false);
  return b;
}

void GamePlay_ShootManager::ReturnQueueBubble(engine::Ref<Bubble>& bubble) {
  Bubble* b = bubble.get();
  // The caller's reference is cleared whatever follows, so a fired bubble leaves the queue without
  // being despawned.
  bubble.reset();
  if (!b) return;
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  GameObject& o = b->gameObject();
  // A bubble that was fired (and may sit on the board by now) is no longer the queue's to return.
  if (!pool.IsSpawned(o) || b->isShoot || b->PosX >= 0) return;
  b->isReadyBubble = false;
  b->CurrentBubbleType = BubbleType::None;
  b->BeforeBubbleType = BubbleType::None;
  o.transform().SetLocalScale({0.65f, 0.65f, 1});
  // Taken out of its slot before the despawn, since ReadyBubble looks through the slots' children.
  o.transform().SetParent(&pool.root().transform());
  pool.Despawn(o);
}

void GamePlay_ShootManager::ApplyDungSprite(bool readyToo) {
  GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get();
  if (!destroy || !destroy->isDungBeetle) return;
  // Only the picture changes: CurrentBubbleType keeps the colour that the same-colour search
  // compares. The ready bubble is included only when readyToo is set.
  for (Bubble* b : {readyToo ? mReadyBubble.get() : nullptr, mChangeBubble.get()})
    if (b && b->BubbleImg) b->BubbleImg->SetSprite("Bubble_Dung");
}

