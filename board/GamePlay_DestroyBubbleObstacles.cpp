// The insect spawner of popped markers, the pop-list rules of larvae and spider hosts, the turn's
// bookkeeping of insects, riders and crystals, the riders' spreads and the sweep at a stage reset.
#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "obstacles/ObstacleBase.h"
#include "obstacles/Obstacle_Ant.h"
#include "obstacles/Obstacle_Beetle.h"
#include "obstacles/Obstacle_Butterfly.h"
#include "obstacles/Obstacle_Cicada.h"
#include "obstacles/Obstacle_DragonFly.h"
#include "obstacles/Obstacle_DungBeetle.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_Fly.h"
#include "obstacles/Obstacle_Flybug.h"
#include "obstacles/Obstacle_InsectBug.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Moth.h"
#include "obstacles/Obstacle_Scorpion.h"
#include "obstacles/Obstacle_Spider.h"
#include "obstacles/Obstacle_StinkBug.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/Tutorial_Manager.h"

using engine::GameObject;
using engine::Vec3;
using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;
using PlugType = Define_GamePlay::PlugType;

namespace {

/// Riders spread over the rows from this many above the lowest occupied row down; rider turns count
/// on the rows from kRiderRows above it.
constexpr int kSpreadRows = 9;
constexpr int kRiderRows = 14;
/// Spreading caps: ladybugs, mosquitoes, mites, fireflies.
constexpr int kLadybugCap = 10, kMosquitoCap = 5, kMiteCap = 4, kFireFlyCap = 5;
/// The stick insects on the board at most.
constexpr int kMaxInsectBugs = 2;
/// The level of the fly tutorial, and how long the swatter counts as in use before it hands over.
constexpr int kFlyTutorialLevel = 8;
constexpr double kFlyTutorialDelay = 2.0;
/// Dragonflies of one marker and the pause between them.
constexpr int kDragonFlies = 4;
constexpr double kDragonFlyPause = 0.2;
/// Where the stink bug sits beside the shooter (world).
constexpr Vec3 kStinkBugPos{-0.65f, -2.96f, -1};
/// The beetle's seat over the middle pot.
constexpr Vec3 kBeetleOverPot{0, 0.76f, -1};
/// A butterfly sits this much in front of its marker; a moth's depth is kMothDepth - 2 × its number.
constexpr float kButterflyDepth = 30;
constexpr float kMothDepth = -230;
/// The pool names an instance "<template>(Clone)<n>": a moth's number follows its first 20 characters.
constexpr std::size_t kMothNumberAt = 20;

// Every spawn, template test and IsSpawned question in these functions goes through this one pool,
// the same one the bubbles come from.
engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

Bubble* Cell(int x, int y) { return Bubble::AtCell(x, y); }

/// A fly's or dragonfly's spot under the insect holder: whole hundredths, both ends included.
Vec3 FlySpot() {
  // The integer range leaves out its upper bound, so 281 gives at most 280: x runs from -2.80 to
  // 2.80 and y from -0.70 to 0.70.
  const int a = engine::Random::Range(-280, 281);
  const int b = engine::Random::Range(-70, 71);
  return {static_cast<float>(a) / 100.0f, static_cast<float>(b) / 100.0f, -10};
}

/// The moth's instance number from its pooled name; 0 when the name carries none.
int MothNumber(const std::string& name) {
  // "Obstacle_Moth(Clone)" is exactly 20 characters long (13 + 7), so a name of that length or
  // shorter has no digits after it. "Obstacle_Moth(Clone)12" yields 12; reading stops at the first
  // character that is not a digit.
  if (name.size() <= kMothNumberAt) return 0;
  int n = 0;
  for (std::size_t i = kMothNumberAt; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) n = n * 10 + (name[i] - '0');
  return n;
}

/// Spreads one rider kind: `cap` candidates drawn without repetition (all of them, in a drawn order,
/// when there are no more than `cap`).
template <class Put>
void Spread(GamePlay_DestroyBubble::BubbleList candidates, int cap, Put&& put) {
  // The candidates arrive by value, so erasing from them touches no other list. With 3 candidates
  // and a cap of 10 there are 3 draws, from ranges of 3, 2 and 1; with none there is no draw and
  // the random source is not used.
  const int draws = std::min(cap, static_cast<int>(candidates.size()));
  for (int i = 0; i < draws; ++i) {
    const int at = engine::Random::Range(0, static_cast<int>(candidates.size()));
    if (Bubble* b = candidates[at].get()) put(*b);
    // Taking the drawn entry out is what prevents a second rider of this spread on the same
    // bubble. It also shortens the range of the next draw.
    candidates.erase(candidates.begin() + at);
  }
}

}  // namespace

// ---- the spawner ----

GameObject* GamePlay_DestroyBubble::SpawnFieldInsect(const char* templateName) {
  // Returns before spawning when the template is unknown. Callers set their flags and links only
  // inside the non-null branch, so a failed spawn leaves the field state as it was.
  engine::Pool& pool = ThePool();
  if (!pool.HasTemplate(templateName)) return nullptr;
  GameObject* holder = Obstacle_Set.get();
  return pool.Spawn(templateName, holder ? &holder->transform() : nullptr);
}

namespace {
/// Puts a field insect at world `at`, then its local depth under the holder at 0.
void PlaceFlat(GameObject& insect, Vec3 at) {
  // The world position has to be set first: the local x and y that match it depend on the holder's
  // transform, and are read back before only the depth is overwritten.
  insect.transform().SetPosition(at);
  Vec3 local = insect.transform().localPosition();
  insect.transform().SetLocalPosition({local.x, local.y, 0});
}
}  // namespace

// Markers act in three ways. Some spawn a new insect each time; the beetle, ant, flybug, cicada
// and dung beetle exist once, so a further marker goes to the linked one; the ladybug, mosquito,
// firefly and mite markers only raise a flag, with no rider placed here. The early return comes
// before the combo reset, so an ignored marker leaves the combo running.
void GamePlay_DestroyBubble::CheckObstacleBubble(ObstacleType marker, Bubble& bubble) {
  if (isHammer || isRainbow || marker == ObstacleType::M1) return;
  if (GamePlay_ComboManager* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->Combo_Reset();

  switch (marker) {
    case ObstacleType::O1:
      if (GameObject* fly = SpawnFieldInsect("Obstacle_Fly")) {
        fly->transform().SetLocalPosition(FlySpot());
        if (auto* f = fly->GetComponent<Obstacle_Fly>()) f->Init();
      }
      // The tutorial routine depends on the level and the flag alone, not on whether the fly was
      // spawned.
      if (GamePlayDatas::currentPlayLevel == kFlyTutorialLevel && isFirstFlyTutorial)
        StartRoutine("FlyTutorial_Delay", FlyTutorial_Delay());
      break;
    case ObstacleType::O2:
      if (isBeetle) {
        if (auto* beetle = ComponentOf<Obstacle_Beetle>(Obstacle_BeetleObj)) beetle->AddBeetle_HP();
      } else if (GameObject* beetle = SpawnFieldInsect("Obstacle_Beetle")) {
        // Init runs with isBeetle already set but with Obstacle_BeetleObj not yet pointing at this
        // beetle, since the link is stored last. The ant, flybug and cicada follow the same order.
        isBeetle = true;
        GameObject* pot = FindSceneObject("Pot_3");
        if (!pot) pot = FindSceneObject("Hole_3");  // the pot row's middle pot
        // With neither pot in the scene the offset counts from the world origin, which seats the
        // beetle at x 0, y 0.76. PlaceFlat then replaces the depth with local 0.
        PlaceFlat(*beetle, (pot ? pot->transform().position() : Vec3{}) + kBeetleOverPot);
        if (auto* b = beetle->GetComponent<Obstacle_Beetle>()) b->Init();
        Obstacle_BeetleObj = engine::ObjectRef(beetle);
      }
      break;
    case ObstacleType::O3:
      // Played before the branch, so it is heard for a new ant and also when the marker only adds
      // to the one on the field.
      AudioPlay_Manager::Ant_Appear();
      if (isAnt) {
        if (auto* ant = ComponentOf<Obstacle_Ant>(Obstacle_AntObj)) ant->AddAnt_HP();
      } else if (GameObject* ant = SpawnFieldInsect("Obstacle_Ant")) {
        isAnt = true;
        ant->transform().SetLocalPosition({0, 0, 0});
        if (auto* a = ant->GetComponent<Obstacle_Ant>()) a->Init();
        Obstacle_AntObj = engine::ObjectRef(ant);
      }
      break;
    case ObstacleType::O4:
      // Neither a flag nor a link is kept for scorpions, so a second marker brings a second one.
      if (GameObject* scorpion = SpawnFieldInsect("Obstacle_Scorpion")) {
        scorpion->transform().SetLocalPosition({0, 0, 0});
        if (auto* s = scorpion->GetComponent<Obstacle_Scorpion>()) s->Init();
      }
      break;
    case ObstacleType::O6:
      AudioPlay_Manager::Flybug_Appear();
      if (isFlybug) {
        if (auto* flybug = ComponentOf<Obstacle_Flybug>(Obstacle_FlybugObj)) flybug->AddFlybug_HP();
      } else if (GameObject* flybug = SpawnFieldInsect("Obstacle_Flybug")) {
        isFlybug = true;
        flybug->transform().SetLocalPosition({0, 0, 0});
        if (auto* f = flybug->GetComponent<Obstacle_Flybug>()) f->Init();
        Obstacle_FlybugObj = engine::ObjectRef(flybug);
      }
      break;
    case ObstacleType::O7:
      SpawnSpider(bubble);
      break;
    case ObstacleType::O8: isLadybug = true; break;
    case ObstacleType::O9:
      AudioPlay_Manager::Cicada_Appear();
      if (isCicada) {
        if (auto* cicada = ComponentOf<Obstacle_Cicada>(Obstacle_CicadaObj)) cicada->AddCicada_HP();
      } else if (GameObject* cicada = SpawnFieldInsect("Obstacle_Cicada")) {
        isCicada = true;
        cicada->transform().SetLocalPosition({0, 0, 0});
        if (auto* c = cicada->GetComponent<Obstacle_Cicada>()) c->Init();
        Obstacle_CicadaObj = engine::ObjectRef(cicada);
      }
      break;
    case ObstacleType::O10:
      if (GameObject* butterfly = SpawnFieldInsect("Obstacle_Butterfly")) {
        Vec3 at = bubble.transform().position();
        butterfly->transform().SetPosition({at.x, at.y, at.z - kButterflyDepth});
        if (auto* b = butterfly->GetComponent<Obstacle_Butterfly>()) b->Init();
        AudioPlay_Manager::Butterfly_Appear();
      }
      break;
    case ObstacleType::O11: isMosquito = true; break;
    case ObstacleType::O12: isFireFly = true; break;
    case ObstacleType::O13: {
      GamePlay_ShootManager* shoot = FindIfEmpty(shootManager_, "GamePlay_ShootManager");
      // The stink bug needs at least one ball left in the shooter. While one is on the field, a
      // further marker adds nothing to it; the break leaves the whole switch.
      if (isStinkBug || !shoot || shoot->BallsLeft() < 1) break;
      if (GameObject* stink = SpawnFieldInsect("Obstacle_StinkBug")) {
        // The count starts from 2 again with each new stink bug, whatever an earlier one left in
        // it.
        StinkBug_Count = 2;
        isStinkBug = true;
        PlaceFlat(*stink, kStinkBugPos);
        if (auto* s = stink->GetComponent<Obstacle_StinkBug>()) s->Init();
        Obstacle_StinkBugObj = engine::ObjectRef(stink);
      }
      break;
    }
    case ObstacleType::O14:
      if (GameObject* moth = SpawnFieldInsect("Obstacle_Moth")) {
        Vec3 at = bubble.transform().position();
        // Each instance number gets a depth of its own, 2 units apart, so moths at the same spot
        // do not share one: number 3 sits at -230 - 6 = -236, and a name without a number at -230.
        moth->transform().SetPosition({at.x, at.y, kMothDepth - 2.0f * static_cast<float>(MothNumber(moth->name()))});
        if (auto* m = moth->GetComponent<Obstacle_Moth>()) m->Init();
        AudioPlay_Manager::Butterfly_Appear();
      }
      break;
    case ObstacleType::O15:
      AudioPlay_Manager::DungBeetle_Appear();
      // Spawning sets isDungBeetle_Animationing and leaves isDungBeetle alone. While only the
      // first is set, another marker neither adds to the beetle nor spawns a second; it just plays
      // the sound.
      if (isDungBeetle) {
        if (auto* dung = ComponentOf<Obstacle_DungBeetle>(Obstacle_DungBeetleObj)) dung->AddDungBeetle_HP();
      } else if (!isDungBeetle_Animationing) {
        if (GameObject* dung = SpawnFieldInsect("Obstacle_DungBeetle")) {
          isDungBeetle_Animationing = true;
          dung->transform().SetLocalPosition({0, 0, 0});
          if (auto* d = dung->GetComponent<Obstacle_DungBeetle>()) d->Init();
          Obstacle_DungBeetleObj = engine::ObjectRef(dung);
        }
      }
      break;
    case ObstacleType::O16: isMite = true; break;
    case ObstacleType::O17: {
      GamePlay_BubbleSetter* setter = mBubbleSetter.get();
      // Two limits apply: at most 2 stick insects, and fewer than the index of the lowest occupied
      // row. With that index at 1 and one insect counted, no second comes; at 0 none comes at all.
      if (InsectBug_Count >= kMaxInsectBugs || !setter || InsectBug_Count >= setter->GetLastPos()) break;
      // A popped bubble that carries the isInsectBug state brings no new insect; the ones already
      // there move instead. The limits above are tested first, so at the cap this move does not
      // happen either.
      if (bubble.isInsectBug) {
        MoveInsectBugs();
        break;
      }
      engine::Pool& pool = ThePool();
      if (!pool.HasTemplate("Obstacle_InsectBug")) break;
      GameObject* holder = setter->Bubble_Set_Transform.get();
      if (GameObject* bug = pool.Spawn("Obstacle_InsectBug", holder ? &holder->transform() : nullptr)) {
        // Counted as soon as the pool hands it over, before Init and InsectBug_Start run.
        ++InsectBug_Count;
        if (auto* b = bug->GetComponent<Obstacle_InsectBug>()) {
          b->Init();
          b->InsectBug_Start(bubble);
        }
      }
      break;
    }
    case ObstacleType::O18: StartRoutine("MakeDragonFly", MakeDragonFly()); break;
    default: break;  // O5 (its rule acts before the pop), O19 and the blocks: the combo reset only
  }
}

// The host and its neighbours change even when no spider object could be spawned, since only the
// links and the placement depend on the spawn.
void GamePlay_DestroyBubble::SpawnSpider(Bubble& host) {
  AudioPlay_Manager::Spider_Appear();
  engine::Pool& pool = ThePool();
  if (GameObject* spider = pool.HasTemplate("Obstacle_Spider") ? pool.Spawn("Obstacle_Spider", &host.transform()) : nullptr) {
    spider->transform().SetLocalScale({1, 1, 1});
    // The spider is a child of its host, so this offset is local and it moves with the bubble, 1
    // unit off it in depth.
    spider->transform().SetLocalPosition({0, 0, -1});
    if (auto* s = spider->GetComponent<Obstacle_Spider>()) s->Init();
    Obstacle_SpiderObj = engine::ObjectRef(spider);
    // Each host keeps a link to its own spider, while Obstacle_SpiderObj holds just the latest one
    // spawned. Code that deals with a particular host has to use the host's link.
    host.Spider_Transform = engine::ObjectRef(spider);
  }
  host.SetSpiderBubble();
  // A host without a cell has no neighbours to look up; it still becomes a spider bubble itself.
  if (host.PosX < 0 || host.PosY < 0) return;
  for (const GameUtils::Cell& c : GameUtils::Neighbours(host.PosX, host.PosY)) SetSpiderArroundBubble(c.x, c.y);
}

void GamePlay_DestroyBubble::SetSpiderArroundBubble(int posX, int posY) {
  if (Bubble* b = Cell(posX, posY)) b->SetSpiderArroundBubble();
}

engine::Routine GamePlay_DestroyBubble::MakeDragonFly() {
  for (int i = 0; i < kDragonFlies; ++i) {
    if (GameObject* fly = SpawnFieldInsect("Obstacle_DragonFly")) {
      fly->transform().SetLocalPosition(FlySpot());
      if (auto* d = fly->GetComponent<Obstacle_DragonFly>()) d->Init();
    }
    co_await engine::Seconds(kDragonFlyPause);
  }
  AudioPlay_Manager::Dragonfly_Appear();
}

engine::Routine GamePlay_DestroyBubble::FlyTutorial_Delay() {
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_TUTORIAL;
  engine::Ref<GamePlay_ItemManager> items;
  if (GamePlay_ItemManager* i = FindIfEmpty(items, "GamePlay_ItemManager")) i->isUsingSwatter = true;
  // The fly holds the board until the swatter has been used: the turn that brought it ends during the
  // wait, and its steps that hand the board back to play are taken back, so no shot goes off before the
  // swatter's panel (a shot that ended the stage then would leave the tutorial open for good).
  const double until = world().clock().time() + kFlyTutorialDelay;
  // The small tolerance absorbs rounding in the summed clock time, which could otherwise cost one
  // extra frame.
  while (world().clock().time() + 1e-9 < until) {
    co_await engine::NextFrame();
    // Tested after each frame's wait, the last one included, so a switch to ready seen on the
    // final frame is undone too. States other than ready are left as they are.
    if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY)
      GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_TUTORIAL;
  }
  // The manager is asked of the Ref again instead of keeping the pointer from before the wait,
  // because frames have passed in between.
  if (GamePlay_ItemManager* i = items.get()) i->isUsingSwatter = false;
  // The level-8 tutorial's second half takes over here (it clears isFirstFlyTutorial and the link).
  if (Tutorial_Manager* tutorial = tutorial_Manager.get()) tutorial->Tutorial_After8_View();
}

// ---- the pop-list rules ----

void GamePlay_DestroyBubble::CheckLarvaBubble(BubbleList& list, int i) {
  // The rules shorten the list, so an index valid at the start of a walk may lie past its end by
  // now. The marker is then looked up through the entry's cell, not read from the entry.
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  Bubble* entry = list[i].get();
  if (entry) CheckFindLarvaBubble(list, i, entry->PosX, entry->PosY);
}

// Expects `i` to be a valid index, as CheckLarvaBubble ensures. Every entry erased here takes one
// off DestroyBubble_Count, so the counter keeps matching the bubbles still to pop. For a marked
// red, two more reds and a blue, the blue alone stays and the counter drops by 3.
void GamePlay_DestroyBubble::CheckFindLarvaBubble(BubbleList& list, int i, int posX, int posY) {
  Bubble* marked = Cell(posX, posY);
  if (!marked || marked->CurrentObstacleType != ObstacleType::O5) return;
  if (GamePlay_ComboManager* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->Combo_Reset();
  // Clearing the marker keeps the popped group from setting off the larva rule again through this
  // cell.
  marked->CurrentObstacleType = ObstacleType::None;
  marked->SetLarvaBubble(true);
  list.erase(list.begin() + i);
  AudioPlay_Manager::Larva_Appear();
  --GamePlayDatas::DestroyBubble_Count;

  // Read after SetLarvaBubble(true), so the group match relies on that call leaving the colour in
  // place.
  const BubbleType colour = marked->CurrentBubbleType;
  for (auto it = list.begin(); it != list.end();) {
    Bubble* b = it->get();
    if (b && b != marked && b->CurrentBubbleType == colour) {
      b->SetLarvaBubble(false);
      // Erasing returns the next entry, so the iterator advances only in the other branch;
      // advancing here as well would skip a neighbour in the list.
      it = list.erase(it);
      --GamePlayDatas::DestroyBubble_Count;
    } else {
      ++it;
    }
  }
}

void GamePlay_DestroyBubble::CheckSpiderBubble(BubbleList& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  Bubble* entry = list[i].get();
  if (entry) CheckFindSpiderBubble(list, i, entry->PosX, entry->PosY);
}

void GamePlay_DestroyBubble::CheckFindSpiderBubble(BubbleList& list, int i, int posX, int posY) {
  Bubble* host = Cell(posX, posY);
  if (!host || host->CurrentObstacleType != ObstacleType::O7) return;
  // This spawns the spider and turns the neighbours into webs before the list is trimmed. During a
  // hammer blow or a rainbow pop the call returns at once and no spider comes.
  CheckObstacleBubble(ObstacleType::O7, *host);
  // The host goes out by index first, because the neighbour removals below shift the entries and
  // would make `i` stale. Each of those takes its own count off, so a host with two listed
  // neighbours lowers the counter by 3.
  list.erase(list.begin() + i);
  --GamePlayDatas::DestroyBubble_Count;
  for (const GameUtils::Cell& c : GameUtils::Neighbours(posX, posY)) RemoveDestroyList(list, c.x, c.y);
}

// ---- the turn's bookkeeping ----

void GamePlay_DestroyBubble::CheckRemainBubbleColorCount() {
  bubbleTypeList.clear();
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  // Indexed directly by colour number 1 to 4; slot 0 stays unused. A scan meeting 3, 1, 3 gives
  // the list 3, 1, and both loops stop once four colours are found.
  bool known[5] = {};
  int found = 0;
  for (int y = 0; y < board.height() && found < 4; ++y)
    for (int x = 0; x < board.width() && found < 4; ++x) {
      const Bubble* b = board.At(x, y)->get();
      if (!b) continue;
      const int t = static_cast<int>(b->CurrentBubbleType);
      if (t < 1 || t > 4 || known[t] || !b->gameObject().activeInHierarchy()) continue;
      known[t] = true;
      ++found;
      bubbleTypeList.push_back(b->CurrentBubbleType);
    }
}

void GamePlay_DestroyBubble::CheckObstacleCount() {
  GamePlay_BubbleSetter* setter = mBubbleSetter.get();
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  // Rows below the lowest occupied one are empty: the scans stop there.
  const int last = setter ? setter->GetLastPos() : board.height() - 1;
  // Up to 15 rows are scanned, both ends included: with the lowest row at 20 they are 6 to 20. At
  // 14 or less the start is clamped to 0.
  int from = last - kRiderRows;
  if (from < 1) from = 0;
  for (int y = from; y <= last && y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = board.At(x, y)->get();
      if (!b) continue;
      // A rider's turn may end it or move it: each is looked up again before its turn.
      if (b->isLadybug)
        if (auto* r = ComponentOf<Obstacle_Ladybug>(b->LadyBug_Transform)) r->SetLadybug_HP();
      // Separate tests, not an else chain: a bubble with several rider flags gives each of its
      // riders a turn.
      if (b->isMosquito)
        if (auto* r = ComponentOf<Obstacle_Mosquito>(b->Mosquito_Transform)) r->SetMosquito_HP();
      if (b->isMite)
        if (auto* r = ComponentOf<Obstacle_Mite>(b->Mite_Transform)) r->SetMite_HP();
      if (b->isFireFly)
        if (auto* r = ComponentOf<Obstacle_FireFly>(b->FireFly_Transform)) r->SetFireFly_HP();
    }

  // Crystals change only while at least one of the four isFirstCrystal flags is still cleared.
  // Without a setter the riders above still had their turn, over the whole board, but the crystals
  // are skipped.
  if (!setter || (setter->isFirstCrystal_Green && setter->isFirstCrystal_Purple && setter->isFirstCrystal_Red &&
                  setter->isFirstCrystal_Yellow))
    return;
  // Starts at row 0, unlike the rider scan, so crystals high on the board change as well.
  for (int y = 0; y <= last && y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (Bubble* b = board.At(x, y)->get(); b && b->isCrystal) b->ChangeCrystal_Bubble();
  AudioPlay_Manager::Crystal_Change();
}

void GamePlay_DestroyBubble::Check_Ant_Obstacle() {
  // Both the flag and a live link are needed; a set flag with an empty link passes the turn
  // without effect.
  if (isAnt)
    if (auto* ant = ComponentOf<Obstacle_Ant>(Obstacle_AntObj)) ant->SetAnt_HP();
}

void GamePlay_DestroyBubble::Check_Flybug_Obstacle() {
  if (isFlybug)
    if (auto* flybug = ComponentOf<Obstacle_Flybug>(Obstacle_FlybugObj)) flybug->SetFlybug_HP();
}

void GamePlay_DestroyBubble::Check_Cicada_Obstacle() {
  if (isCicada)
    if (auto* cicada = ComponentOf<Obstacle_Cicada>(Obstacle_CicadaObj)) cicada->SetCicada_HP();
}

void GamePlay_DestroyBubble::Check_DungBeetle_Obstacle() {
  // Tests isDungBeetle, not the animation flag, so a beetle with only the animation flag set gets
  // no turn.
  if (isDungBeetle)
    if (auto* dung = ComponentOf<Obstacle_DungBeetle>(Obstacle_DungBeetleObj)) dung->SetDungBeetle_HP();
}

void GamePlay_DestroyBubble::FieldInsectsTurn() {
  Check_Ant_Obstacle();
  Check_Flybug_Obstacle();
  Check_Cicada_Obstacle();
  Check_DungBeetle_Obstacle();
}

std::vector<Obstacle_InsectBug*> GamePlay_DestroyBubble::InsectBugs() const {
  std::vector<Obstacle_InsectBug*> bugs;
  const GamePlay_BubbleSetter* setter = mBubbleSetter.get();
  GameObject* holder = setter ? setter->Bubble_Set_Transform.get() : nullptr;
  if (!holder) return bugs;
  // Looks at the holder's direct children and picks out the stick insects by component, since the
  // bubbles hang under the same parent.
  for (engine::Transform* child : holder->transform().childList())
    if (auto* bug = child->gameObject().GetComponent<Obstacle_InsectBug>()) bugs.push_back(bug);
  return bugs;
}

void GamePlay_DestroyBubble::MoveInsectBugs() {
  // InsectBugs returns its own vector, so a move that changes the holder's children does not
  // disturb this walk.
  for (Obstacle_InsectBug* bug : InsectBugs()) bug->InsectBug_Move();
}

// ---- the riders' spreads ----

GamePlay_DestroyBubble::BubbleList GamePlay_DestroyBubble::RiderCandidates() const {
  // An empty list, which makes the spread a no-op, comes back when there is no setter or no row
  // qualifies.
  BubbleList out;
  const GamePlay_BubbleSetter* setter = mBubbleSetter.get();
  if (!setter) return out;
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  const int last = setter->GetLastPos();
  int from = last - kSpreadRows;
  if (from < 1) from = 0;
  // A lowest row of 12 gives rows 3 to 12. At 10 the start works out as 1 and is raised to 2, and
  // at 1 the loop has no row to visit.
  for (int y = std::max(from, 2); y <= last && y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = board.At(x, y)->get();
      if (!b) continue;
      const int kind = static_cast<int>(b->CurrentBubbleType);
      if (kind < 1 || kind > 4) continue;
      // All four states have to be empty, because a plain colour can still carry a marker, an
      // overlay, a plug or a honey chip.
      if (b->CurrentObstacleType != ObstacleType::None || b->CurrentObstacle != Define_GamePlay::CurrentObstacle::None ||
          b->CurrentPlugType != PlugType::None || b->CurrentHoneyChipType != Define_GamePlay::HoneyChipType::None)
        continue;
      if (b->isLadybug || b->isMosquito || b->isMite || b->isFireFly) continue;
      if (b->PosX == -1 || b->PosY == -1 || b->isDroping) continue;
      out.emplace_back(b);
    }
  return out;
}

void GamePlay_DestroyBubble::SetLadyBubble() {
  // Candidates are collected anew for each spread, so the rider flags set by then keep occupied
  // bubbles out of the next kind's draw.
  Spread(RiderCandidates(), kLadybugCap, [this](Bubble& b) { MakeLadyBubble(b); });
}
void GamePlay_DestroyBubble::SetMosquitoBubble() {
  Spread(RiderCandidates(), kMosquitoCap, [this](Bubble& b) { MakeMosquitoBubble(b); });
}
void GamePlay_DestroyBubble::SetMiteBubble() {
  Spread(RiderCandidates(), kMiteCap, [this](Bubble& b) { MakeMiteBubble(b); });
}
void GamePlay_DestroyBubble::SetFireFlyBubble() {
  Spread(RiderCandidates(), kFireFlyCap, [this](Bubble& b) { MakeFireFlyBubble(b); });
}

void GamePlay_DestroyBubble::MakeLadyBubble(Bubble& bubble) { bubble.SetLadybugBubble(); }
void GamePlay_DestroyBubble::MakeMosquitoBubble(Bubble& bubble) { bubble.SetMosquitoBubble(); }
void GamePlay_DestroyBubble::MakeMiteBubble(Bubble& bubble) { bubble.SetMiteBubble(); }
void GamePlay_DestroyBubble::MakeFireFlyBubble(Bubble& bubble) { bubble.SetFireFlyBubble(); }

// ---- the stage reset ----

void GamePlay_DestroyBubble::Clean_Obstacle() {
  engine::Pool& pool = ThePool();
  if (GameObject* holder = Obstacle_Set.get()) {
    // A removal may move the insect under the pool's object: walk a copy of the children.
    const std::vector<engine::Transform*> children = holder->transform().childList();
    for (engine::Transform* child : children) {
      GameObject& insect = child->gameObject();
      // Insects already returned to the pool can still be children of the holder; they are passed
      // over so that they are not removed twice.
      if (!pool.IsSpawned(insect)) continue;
      if (auto* o = insect.GetComponent<ObstacleBase>()) o->DestroyImmidiate();
    }
  }

  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = board.At(x, y)->get();
      if (!b) continue;
      if (b->CurrentBubbleType == BubbleType::Spider) {
        // Starts the removal routine, which sets IS_DESTROY, so unlike the field insects above a
        // spider is not necessarily gone when this function returns.
        DestroySpider(*b);
      } else if (b->CurrentBubbleType == BubbleType::Larva) {
        b->ReturnBeforeColor();
      } else if (auto* r = b->isLadybug ? ComponentOf<Obstacle_Ladybug>(b->LadyBug_Transform) : nullptr) {
        r->LadyObstacle_End();
      } else if (auto* m = b->isMosquito ? ComponentOf<Obstacle_Mosquito>(b->Mosquito_Transform) : nullptr) {
        m->MosquitoObstacle_End();
      } else if (auto* mite = b->isMite ? ComponentOf<Obstacle_Mite>(b->Mite_Transform) : nullptr) {
        mite->MiteObstacle_End();
      } else if (auto* f = b->isFireFly ? ComponentOf<Obstacle_FireFly>(b->FireFly_Transform) : nullptr) {
        f->FireFlyObstacle_End();
      }
    }

  if (InsectBug_Count > 0)
    for (Obstacle_InsectBug* bug : InsectBugs()) bug->InsectBug_Out();
}
