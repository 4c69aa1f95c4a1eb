// The queue's moves: firing, the next bubble moving into the cannon, the swap, item balls and the
// queue after extra moves.
#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "stage/DarariAnimation_Manager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/render/Animator.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/Tutorial_Manager.h"

using engine::GameObject;
using BubbleType = Define_GamePlay::BubbleType;
using GPD = GamePlayDatas;

namespace {

constexpr const char* kNoReadyBubble = "mReadyBubble is Null !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
/// Both queue movements take this long.
constexpr float kMoveTime = 0.2f;
/// The levels whose tutorials teach the swap and the rainbow ball.
constexpr int kSwapTutorialLevel = 3;
constexpr int kRainbowTutorialLevel = 6;

bool IsItemBall(BubbleType kind) { return kind == BubbleType::FireBall || kind == BubbleType::RainBowBall; }

bool IsEnded() { return GPD::CURRENT_STATE == GPD::STATE_SUCCESS || GPD::CURRENT_STATE == GPD::STATE_FAILED; }

}  // namespace

// Fires the bubble held in mReadyBubble. A running swap or move-up, the Oscar tutorial, an empty
// cannon and a bubble already shot each refuse the call. The fired bubble is not removed from
// mReadyBubble here. MoveToShootPoint overwrites that reference later, so until then the isShoot
// test is what turns away a second shot.
void GamePlay_ShootManager::Shoot_Bubble() {
  if (isChanging) {
    BoardLog::InGame("버블 바꾸는중");
    return;
  }
  Bubble* ready = mReadyBubble.get();
  if (GPD::isOscarTutorial || !ready || ready->isShoot) return;

  GamePlay_Canon_Top* canon = gamePlay_Canon_Top.get();
  if (canon && canon->Shoot_Anim) canon->Shoot_Anim->Play("Eff_Cannon");
  GamePlay_EffectManager* fx = gamePlay_EffectManager.get();
  GamePlay_ItemManager* items = gamePlay_ItemManager.get();
  if (fx) fx->CanonFireEffect();

  BubbleType kind = ready->CurrentBubbleType;
  if (kind == BubbleType::FireBall || kind == BubbleType::RainBowBall) {
    // The rainbow tutorial ends with its ball's shot.
    if (Tutorial_Manager* tutorial = tutorial_Manager.get();
        tutorial && tutorial->isTutorialViewing && GPD::currentPlayLevel == kRainbowTutorialLevel) {
      tutorial->Popup_Close_Tutorial6();
      // Dropping the reference keeps later shots out of this branch, so the popup is not closed
      // twice.
      tutorial_Manager.reset();
    }
    if (items) {
      if (kind == BubbleType::FireBall) items->FireBall_Item_BT_Used();
      else items->RainBow_Item_BT_Used();
    }
    if (fx) {
      fx->LongGuideLine_Effect_DeSpawn();
      fx->RainBowBubble_Spin_Despawn();
    }
    // Both arms name a flag of the item manager, so the conditional picks which one the assignment
    // clears.
    if (items) (kind == BubbleType::FireBall ? items->isUsingFireball : items->isUsingRainbow) = false;
  } else if (LongGuideOn() && fx && fx->LongGuideLine_Effect) {
    fx->LongGuideLine_Effect_DeSpawn();
  }

  if (GamePlay_AimLine* aim = gamePlay_AimLine.get()) aim->DeleteGuideLine();
  ready->Shoot();
  ready->isReadyBubble = false;
  if (GPD::GameMode == GPD::GameMode_Boss) BossMode_ShootCount();
}

// Moves the waiting bubble into the cannon. The reference passes from mChangeBubble to
// mReadyBubble at once, while the picture follows in a tween. isChanging stays set until
// MoveToShootPoint_Complete, so neither a shot nor a swap can start in between.
void GamePlay_ShootManager::MoveToShootPoint() {
  if (isChanging) {
    engine::Log::Error("here");
    return;
  }
  if (!IsEnded())
    if (DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager, "Darari_Set"))
      darari->SetAnimation(Darari::Darari_AnimType::Throw);
  // Both references are updated before the null test. With nothing waiting, both end up empty, and
  // the method leaves without setting isChanging or starting a tween.
  mReadyBubble = mChangeBubble;
  mChangeBubble.reset();
  Bubble* ready = mReadyBubble.get();
  if (!ready) {
    engine::Log::Error(kNoReadyBubble);
    return;
  }
  GameObject* slot = ShootStartPos_Transform.get();
  engine::Transform& tr = ready->transform();
  ready->isReadyBubble = true;
  // The parent is set before the tween starts because the target {0, 0, -2} is a local position
  // and has to be measured from the cannon slot.
  if (slot) tr.SetParent(&slot->transform(), true);
  tr.SetLocalEulerAngles({0, 0, 0});

  // A queen's attack started by the same turn end holds the turn until its reset hands it back.
  int state = GPD::CURRENT_STATE;
  // Scrolling and a finished level also keep their state, so the move-up cannot hide a success or
  // failure behind STATE_CHANGING.
  if (state != GPD::STATE_SCROLLING && state != GPD::STATE_SUCCESS && state != GPD::STATE_FAILED &&
      state != GPD::STATE_BOSSATTACK)
    GPD::CURRENT_STATE = GPD::STATE_CHANGING;

  isChanging = true;
  // The callback holds a Ref and tests it instead of using a bare this, because it runs after this
  // method has returned.
  engine::Ref<GamePlay_ShootManager> self(this);
  moveTween_ = engine::Tweens::LocalMove(tr, {0, 0, -2}, kMoveTime).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (GamePlay_ShootManager* s = self.get()) s->MoveToShootPoint_Complete();
  });
}

// Ends the move-up: settles the last ball's colour, spawns the effects that belong to the ball,
// hands the turn back and then continues the queue with ReadyBubble. If the level ended during the
// tween it returns early with isChanging still set, so Shoot_Bubble and MoveToShootPoint go on
// refusing.
void GamePlay_ShootManager::MoveToShootPoint_Complete() {
  moveTween_.reset();
  if (IsEnded()) return;

  Bubble* ready = mReadyBubble.get();
  // The last ball is matched to the board when at most one colour is left there, since a ball of
  // another colour could not match anything. HoneyChip mode is exempt.
  if (ready && BallsLeft() <= 1 && GPD::GameMode != GPD::GameMode_HoneyChip) {
    std::array<bool, 5> present = ColoursOnBoard();
    int count = 0, last = 0;
    // Only kinds 1 to 4 count as colours. If just present[3] is set, count is 1 and last is 3, so
    // the ball becomes kind 3. With two or more colours present the ball keeps its own kind, and
    // with none last stays 0.
    for (int k = 1; k <= 4; ++k)
      if (present[k]) {
        ++count;
        last = k;
      }
    if (count <= 1) {
      ready->CurrentBubbleType = static_cast<BubbleType>(last);
      ready->SetBubbleImg();
      ready->transform().SetLocalPosition({0, 0, -2});
    }
  }
  isChanging = false;

  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get(); fx && ready) {
    BubbleType kind = ready->CurrentBubbleType;
    if (LongGuideOn() || IsItemBall(kind)) fx->LongGuideLine_Effect_Spawn();
    if (kind == BubbleType::FireBall) fx->FireBallBubble_Spawn(*ready);
    else if (kind == BubbleType::RainBowBall) fx->RainBowBubble_Spin_Spawn(*ready);
  }

  // During a queen's attack the turn is not handed back here, but the queue still goes on with
  // ReadyBubble and ScheduleStinkBugShot below.
  if (GPD::CURRENT_STATE != GPD::STATE_BOSSATTACK) {
    ClearCheck();
    ReturnToReady({GPD::STATE_SUCCESS, GPD::STATE_FAILED, GPD::STATE_TUTORIAL, GPD::STATE_SCROLLING,
                   GPD::STATE_STARTSCROLLING});
  }
  ReadyBubble();
  ScheduleStinkBugShot();
}

// Tells whether a swap is impossible right now. Both places must be filled, the cannon must not
// hold an M1, item or feather ball, and no aim line may be showing.
bool GamePlay_ShootManager::IsChangeRefused() const {
  Bubble* ready = mReadyBubble.get();
  Bubble* next = mChangeBubble.get();
  if (!ready || !next) return true;
  BubbleType kind = ready->CurrentBubbleType;
  if (kind == BubbleType::M1 || IsItemBall(kind) || kind == BubbleType::FeatherBall) return true;
  if (isDrawAimLine) return true;
  // With one ball left there is normally nothing to swap with. An item ball waiting behind is the
  // exception: at BallsLeft() 1 and a waiting FireBall the result is false, so the swap is
  // allowed.
  return BallsLeft() <= 1 && !IsItemBall(next->CurrentBubbleType);
}

// First half of the swap input. It moves the state from STATE_READY to STATE_CHANGING, which
// Changing_Bubble_Up requires before it starts the swap, so a release without an accepted press
// does nothing.
void GamePlay_ShootManager::Changing_Bubble_Down() {
  if (IsChangeRefused() || GPD::CURRENT_STATE != GPD::STATE_READY) return;
  GPD::CURRENT_STATE = GPD::STATE_CHANGING;
  isDrawAimLine = false;
}

void GamePlay_ShootManager::Changing_Bubble_Up() {
  if (IsChangeRefused() || GPD::CURRENT_STATE != GPD::STATE_CHANGING) return;
  Change_Bubble();
}

// Exchanges the cannon's bubble with the waiting one by turning their common pivot half a turn.
// The references and flags change at once; Chage_Bubble_Complete puts the bubbles under their new
// slots when the turn ends.
void GamePlay_ShootManager::Change_Bubble() {
  GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get();
  // While a flybug is active the swap is dropped. The state was already set to STATE_CHANGING by
  // the press, so it has to be handed back here or the turn would stay blocked.
  if (destroy && destroy->isFlybug) {
    ClearCheck();
    ReturnToReady({GPD::STATE_SUCCESS, GPD::STATE_FAILED});
    return;
  }
  if (isChanging) return;
  // The swap tutorial closes when the player swaps.
  if (Tutorial_Manager* tutorial = tutorial_Manager.get();
      tutorial && tutorial->isTutorialViewing && GPD::currentPlayLevel == kSwapTutorialLevel) {
    tutorial->Click_OK_BT();
    tutorial_Manager.reset();
  }
  // The state is tested after the tutorial call, so the swap goes on only if it is still
  // STATE_CHANGING at this point.
  if (GPD::CURRENT_STATE != GPD::STATE_CHANGING) return;
  Bubble* ready = mReadyBubble.get();
  Bubble* next = mChangeBubble.get();
  GameObject* pivot = Rotation_Pos.get();
  if (!ready || !next || !pivot) return;

  AudioPlay_Manager::InGame_Play_Bubble_Change();
  if (!IsEnded())
    if (DarariAnimation_Manager* darari = FindIfEmpty(darariAnimation_Manager, "Darari_Set"))
      darari->SetAnimation(Darari::Darari_AnimType::Throw);
  isChanging = true;
  BoardLog::InGame("Changing");

  // From here on the local names are the old roles: next is the bubble now in the cannon and ready
  // is the one that goes to wait.
  std::swap(mReadyBubble, mChangeBubble);
  next->isReadyBubble = true;
  ready->isReadyBubble = false;
  CurrentReadyBubbleType = next->CurrentBubbleType;
  // Both bubbles hang on the pivot during the turn, so a single rotation carries each to the
  // other's place.
  next->transform().SetParent(&pivot->transform(), true);
  ready->transform().SetParent(&pivot->transform(), true);

  engine::Ref<GamePlay_ShootManager> self(this);
  swapTween_ = engine::Tweens::LocalRotateZ(pivot->transform(), 180, kMoveTime, engine::RotateMode::FastBeyond360)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                     if (GamePlay_ShootManager* s = self.get()) s->Chage_Bubble_Complete();
                   });
}

// Ends the swap. The bubbles must leave the pivot before its angle goes back to 0, or the reset
// would carry them back to where they started.
void GamePlay_ShootManager::Chage_Bubble_Complete() {
  swapTween_.reset();
  Bubble* ready = mReadyBubble.get();
  GameObject* pivot = Rotation_Pos.get();
  if (!ready) {
    BoardLog::InGame(kNoReadyBubble);
    // The queue was emptied meanwhile: nothing is moving any more.
    isChanging = false;
    if (pivot) pivot->transform().SetLocalEulerAngles({0, 0, 0});
    return;
  }
  if (GameObject* slot = ShootStartPos_Transform.get()) ready->transform().SetParent(&slot->transform(), true);
  Bubble* next = mChangeBubble.get();
  if (next)
    if (GameObject* slot = ShootReadyPos_Transform.get()) next->transform().SetParent(&slot->transform(), true);
  // The bubbles were turned along with the pivot, so their own angles are cleared to stand upright
  // again.
  ready->transform().SetLocalEulerAngles({0, 0, 0});
  if (next) next->transform().SetLocalEulerAngles({0, 0, 0});
  if (pivot) pivot->transform().SetLocalEulerAngles({0, 0, 0});

  if (LongGuideOn())
    if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) fx->LongGuideLine_Effect_Spawn();

  ClearCheck();
  ReturnToReady({GPD::STATE_SUCCESS, GPD::STATE_FAILED, GPD::STATE_SCROLLING, GPD::STATE_STARTSCROLLING});
  // Released last, so no shot or further swap passes the isChanging test before the slots, angles
  // and state are settled.
  isChanging = false;
}

// Turns the bubble in the cannon into a fire ball without making a new one. Its former kind is
// kept in BeforeBubbleType, and CurrentReadyBubbleType is updated to agree with the cannon.
void GamePlay_ShootManager::MakeFireBall() {
  Bubble* ready = mReadyBubble.get();
  if (!ready) return;
  ready->BeforeBubbleType = ready->CurrentBubbleType;
  ready->CurrentBubbleType = BubbleType::FireBall;
  ready->SetBubbleImg();
  ready->transform().SetLocalPosition({0, 0, -2});
  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) fx->FireBallBubble_Spawn(*ready);
  CurrentReadyBubbleType = ready->CurrentBubbleType;
}

void GamePlay_ShootManager::MakeRainbowBall() {
  Bubble* ready = mReadyBubble.get();
  if (!ready) return;
  ready->BeforeBubbleType = ready->CurrentBubbleType;
  ready->CurrentBubbleType = BubbleType::RainBowBall;
  ready->SetBubbleImg();
  ready->transform().SetLocalPosition({0, 0, -2});
  if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) fx->RainBowBubble_Spin_Spawn(*ready);
  CurrentReadyBubbleType = ready->CurrentBubbleType;
}

// Brings the queue up to date around an item ball in the cannon. If at most one ball is left, it
// also puts a fresh bubble of a colour still on the board behind it.
void GamePlay_ShootManager::ReadyBubble_LastRainBow() {
  if (Bubble* ready = mReadyBubble.get()) CurrentReadyBubbleType = ready->CurrentBubbleType;

  if (BallsLeft() <= 1) {
    BubbleType last = BubbleType::None;
    const BubbleGrid& tile = GPD::Bubble_Tile;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) {
        Bubble* b = tile.At(x, y)->get();
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        int k = static_cast<int>(b->CurrentBubbleType);
        // Later cells overwrite earlier ones, so the colour comes from the lowest row that has
        // one, and there from the rightmost cell. Without an active colour bubble, last stays
        // None.
        if (k >= 1 && k <= 4) last = b->CurrentBubbleType;
      }
    // One colour bubble waits behind the item ball: one already waiting goes back first.
    ReturnQueueBubble(mChangeBubble);
    if (Bubble* next = MakeQueueBubble(Changing_mChangebubble(MakeShootBubble()), ShootReadyPos_Transform, false)) {
      // The kind the new bubble was made with is replaced by the colour found on the board, so its
      // picture has to be set again.
      next->CurrentBubbleType = last;
      next->SetBubbleImg();
      next->transform().SetLocalPosition({0, 0, -2});
      mChangeBubble = next;
    }
  }

  ClearCheck();
  // STATE_BOSSATTACK is passed in the list here, whereas MoveToShootPoint_Complete tests for it
  // before calling.
  ReturnToReady({GPD::STATE_SUCCESS, GPD::STATE_FAILED, GPD::STATE_TUTORIAL, GPD::STATE_BOSSATTACK,
                 GPD::STATE_SCROLLING, GPD::STATE_STARTSCROLLING});
  ApplyDungSprite(false);
}

// Refills the queue after extra moves, cannon first. The waiting bubble needs a second ball: at
// BallsLeft() 1 only the cannon is filled and mChangeBubble is left as it was.
void GamePlay_ShootManager::plusMoveReadyBubble() {
  mReadyBubble = MakeQueueBubble(MakeShootBubble(), ShootStartPos_Transform, true);
  CurrentReadyBubbleType = mReadyBubble ? mReadyBubble->CurrentBubbleType : BubbleType::None;
  if (LongGuideOn())
    if (GamePlay_EffectManager* fx = gamePlay_EffectManager.get()) fx->LongGuideLine_Effect_Spawn();
  if (BallsLeft() >= 2)
    mChangeBubble = MakeQueueBubble(Changing_mChangebubble(MakeShootBubble()), ShootReadyPos_Transform, false);
  ApplyDungSprite();
}
