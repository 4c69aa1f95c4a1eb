/*
 * Turns the stage record's map text into a board of pooled bubbles and takes that board down
 * again. Force_Start checks the record, lets Init return the last level's objects, then has
 * BubbleSetting read the map cell by cell through PlaceCell. Two grids share the same bubbles: the
 * setter's own Bubble_Tile, as tall as the map, and the taller live grid in GamePlayDatas, which
 * SetGamePlayDataBubble fills from it. Bubbles leave either at once through ResetToPool or by
 * falling through DropBubble. Init has to run before the grids are replaced, because it finds the
 * old bubbles through them.
 */
#include "board/GamePlay_BubbleSetter.h"

#include <cmath>
#include <unordered_set>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "obstacles/Obstacle_Spider.h"
#include "stage/Boss_Collect.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "board/GameUtils.h"
#include "data/Preference_Manager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Ref;
using engine::Vec3;
using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;
using CollectType = Define_GamePlay::CollectType;
using PlugType = Define_GamePlay::PlugType;
using ClusterType = Define_GamePlay::ClusterType;
using HoneyChipType = Define_GamePlay::HoneyChipType;

namespace {

engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

// What a bubble sheds whenever it leaves the board, back to the pool or falling at the stage end: a
// riding spider starts dying on its own, every kind goes to None, the cell and honey-chip links go.
void LeaveTheBoard(Bubble& b) {
  if (GameObject* spider = b.Spider_Transform.get()) {
    // Unhooked before the bubble goes anywhere, so the spider plays its death on its own instead
    // of moving or vanishing with its carrier.
    spider->transform().SetParent(nullptr);
    if (auto* s = spider->GetComponent<Obstacle_Spider>()) s->SetSpiderDied_Anim();
  }
  b.Spider_Transform.reset();
  // Init reclaims a grid bubble only when PosX and PosY match the cell, so -1 keeps a stale cell
  // from claiming a bubble that has already left.
  b.PosX = b.PosY = -1;
  b.CurrentBubbleType = BubbleType::None;
  b.CurrentObstacleType = ObstacleType::None;
  b.CurrentCollectType = CollectType::None;
  b.CurrentPlugType = PlugType::None;
  b.CurrentHoneyChipType = HoneyChipType::None;
  b.CurrentClusterType = ClusterType::None;
  b.CurrentHoneyChipColorType = Define_GamePlay::HoneyChipColorType::None;
  b.CurrentObstacle = Define_GamePlay::CurrentObstacle::None;
  b.FindHoneyChipColor = Define_GamePlay::HoneyChipColorType::None;
  b.FindHoneyChipBubble.reset();
  b.isCluster = false;
}

// The order is that of the codes "N1" to "N4"; PlaceCell indexes it with the digit minus one and
// casts the same digit to the bubble kind.
const char* const kColourTemplates[] = {"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble"};
// The template for cells whose look does not come from a plain colour code: cluster and random
// cells, blocks, bombs and bees.
constexpr const char* kColourless = "Blue_Bubble";

std::string Cell(int x, int y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

// A spawned object the pool still holds and this clearing has not yet returned.
bool Reclaimable(GameObject* o, const std::unordered_set<const GameObject*>& done) {
  return o && ThePool().IsSpawned(*o) && !done.count(o);
}

}  // namespace

void GamePlay_BubbleSetter::Awake() {
  engine::World& w = world();
  if (!Bubbles_Transform) Bubbles_Transform = ObjectRef(w.Find("Bubble_Board"));
  if (!DropingBubble_Set_Transform) DropingBubble_Set_Transform = ObjectRef(w.Find("DropingBubble_Set"));
}

void GamePlay_BubbleSetter::Force_Start() {
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  if (GameObject* holder = Bubble_Set_Transform.get()) {
    Vec3 p = holder->transform().localPosition();
    holder->transform().SetLocalPosition({p.x, p.y, 100});
  }
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  // A stage whose controller names no game mode has no goal and no goal card: it could neither begin
  // nor end, so it is refused like a missing record.
  const bool noMode = game && !GamePlay_GameClearManager::IsGameMode(game->controller);
  if (game == nullptr || !game->map_data || noMode) {
    const std::string why = game == nullptr ? " has no stage record"
                            : noMode        ? " has controller " + std::to_string(game->controller) + ", no game mode"
                                            : "'s stage record has no map";
    BoardLog::DataError("level " + std::to_string(GamePlayDatas::currentPlayLevel) + why + ": no board is built");
    // Init still runs for a refused level, and before the grids are emptied, so the previous
    // level's bubbles go back to the pool rather than staying on screen.
    Init();
    Bubble_Tile = BubbleGrid();
    bubble_Data = {};
    GamePlayDatas::Bubble_Tile = BubbleGrid();
    return;
  }
  Init();
  BubbleSetting();
  // Needs the whole map placed first, since BubbleSetting is what marks the cluster cells and
  // fills the list of random ones.
  SetCluster();
  StartRoutine("StartSetBubblePositionTop", StartSetBubblePositionTop());
}

// Pass true for a bubble found in a grid and false for one found among the falling bubbles, whose
// active bee objects DropBubble has already returned.
void GamePlay_BubbleSetter::ResetToPool(Bubble& b, bool stageGridBubble) {
  LeaveTheBoard(b);
  b.BeforeBubbleType = BubbleType::None;
  b.C_Cluster_Num = 0;
  b.Cluster_Num = 0;
  b.isDroping = false;
  if (auto* col = b.mCircleCollider2D) {
    col->SetIsTrigger(true);
    // A falling bubble taken back keeps neither its falling radius nor its stage-end flags into its
    // next use on the board.
    col->SetRadius(0.4f);
  }
  // Undoes DropBubble, which hands the body to physics; a board bubble must stay where it is put.
  if (auto* body = b.Bubble_rigidbody2D) body->SetIsKinematic(true);
  b.isLastBubble = b.isLastDropBubble = false;
  // Overlays still linked go back with their bubble rather than waiting for its next use.
  b.ReleaseOverlays();
  if (stageGridBubble) {
    for (ObjectRef* bee : {&b.Bee_Anim, &b.Bee_Anim_Goal, &b.Bee_Bubble}) {
      GameObject* o = bee->get();
      if (o && ThePool().IsSpawned(*o)) {
        // Moved under the pool's root first, so the bee object does not stay a child of a bubble
        // that is about to be reused.
        o->transform().SetParent(&ThePool().root().transform());
        ThePool().Despawn(*o);
      }
      bee->reset();
    }
    if (auto* img = b.BubbleImg) img->SetEnabled(true);
    if (auto* img = b.obstacle_Img) img->SetEnabled(true);
  }
  b.transform().SetLocalScale({0.65f, 0.65f, 1});
  // Comes last: from here on the pool may hand the object out again, so every reset has to be done
  // before it.
  ThePool().Despawn(b.gameObject());
}

void GamePlay_BubbleSetter::Init() {
  // A turn of the last level's chip must not act on the new board.
  StopRoutine("RotatingT3HoneyChip");
  isRotatingT3 = false;
  Crystal_Green_Color = Crystal_Purple_Color = Crystal_Red_Color = Crystal_Yellow_Color = 0;
  isFirstCrystal_Green = isFirstCrystal_Purple = isFirstCrystal_Red = isFirstCrystal_Yellow = true;
  if (GameObject* holder = Bubble_Set_Transform.get()) holder->transform().SetLocalPosition({0, 0, 0});
  // Set before the board is built because BubbleSetting chooses the live grid's height and the
  // honey-chip links by it. A level without a record leaves the previous mode in place.
  if (const auto& game = GamePlayDatas::JSONGameRootData().game) GamePlayDatas::GameMode = game->controller;

  // One object can be reached from several places, such as a honey chip from its list and from the
  // grid. The set keeps it from being returned twice.
  std::unordered_set<const GameObject*> done;
  engine::Pool& pool = ThePool();
  // Boss combs are not stored in a grid, so this list is the way to find them again.
  for (ObjectRef& ref : boss_Obj_List) {
    GameObject* o = ref.get();
    if (Reclaimable(o, done)) {
      pool.Despawn(*o);
      done.insert(o);
    }
  }
  boss_Obj_List.clear();
  for (Ref<Bubble>& chip : HoneyChip_Obj_List) {
    Bubble* b = chip.get();
    if (b && Reclaimable(&b->gameObject(), done)) {
      pool.Despawn(b->gameObject());
      done.insert(&b->gameObject());
    }
  }
  HoneyChip_Obj_List.clear();
  HoneyChip_RotationList.clear();

  // A grid cell is reclaimed only while the cell still holds its bubble: the pool still has it out in
  // the same spawn (the handle is live), it sits at that cell, and this clearing has not returned it yet.
  auto clearGrid = [&](BubbleGrid& grid) {
    for (int y = 0; y < grid.height(); ++y)
      for (int x = 0; x < grid.width(); ++x) {
        Ref<Bubble>& cell = *grid.At(x, y);
        Bubble* b = cell.get();
        if (b && b->gameObject().activeSelf() && b->PosX == x && b->PosY == y &&
            Reclaimable(&b->gameObject(), done)) {
          done.insert(&b->gameObject());
          ResetToPool(*b, true);
        }
        cell.reset();
      }
  };
  if (!Bubble_Tile.empty()) {
    // DropBubble wiped the cell position of these bubbles, so the grid pass below would pass over
    // them; they are found by their parent instead.
    if (GameObject* dropping = DropingBubble_Set_Transform.get())
      for (engine::Transform* child : dropping->transform().children()) {
        GameObject& o = child->gameObject();
        Bubble* b = o.GetComponent<Bubble>();
        if (b && Reclaimable(&o, done)) {
          done.insert(&o);
          ResetToPool(*b, false);
        }
      }
    clearGrid(Bubble_Tile);
  }
  // The live grid has more rows than the map and may hold bubbles the map grid never had, so it
  // gets its own pass.
  if (!GamePlayDatas::Bubble_Tile.empty()) clearGrid(GamePlayDatas::Bubble_Tile);
  bubble_Data.Fill(std::nullopt);

  Random_Bubble_R1 = {};
  GreenBubble_Random_Pot = {};
  PurpleBubble_Random_Pot = {};
  RedBubble_Random_Pot = {};
  YellowBubble_Random_Pot = {};

  Total_Bubble_Count = 0;
  GreenBubble_Count = PurpleBubble_Count = RedBubble_Count = YellowBubble_Count = 0;
  GreenBubble_Cluster_Count = PurpleBubble_Cluster_Count = RedBubble_Cluster_Count = YellowBubble_Cluster_Count = 0;
  Cluster_Count = CLUSTER_NUM = BossCollect_Count = HoneyChipCollect_Count = 0;
  isClurstering = false;
  isClursterFind = true;
  DontFindCount = 0;
}

void GamePlay_BubbleSetter::BubbleSetting() {
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  if (game == nullptr) return;
  // The clear manager starts before any cell is placed, because PlaceBossCollect and
  // PlaceHoneyChip write their goal counts and game mode into it.
  if (auto* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager")) clear->Force_Start();

  const std::string map = game->map_data.value_or("");
  std::vector<std::string> rows = GameUtils::Convert_Str_Y(map);
  BoardLog::InGame("MAP DATA = " + map);

  // A missing field counts as 0 without a word, while text that is no number also gives 0 but is
  // logged.
  auto number = [](const std::optional<std::string>& text, const char* field) {
    if (!text) return 0;
    auto v = GameUtils::ParseInt(*text);
    if (!v) {
      BoardLog::DataError(std::string("the stage record's ") + field + " \"" + *text + "\" is no whole number; 0 is used");
      return 0;
    }
    return *v;
  };
  Cluster_Count = number(game->cluster_count, "cluster_count");
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  // When the level equals the user data's GID and the fail count is 6 or more, the count is
  // divided by 1.5 and cut to a whole number: 50 becomes 33.
  if (users && GamePlayDatas::currentPlayLevel == users->Data().GID.Value() && Preference_Manager::GetFailCount() >= 6)
    Cluster_Count = static_cast<int>(static_cast<double>(Cluster_Count) / 1.5);
  // Applied after the division, so the default of 60 is not itself reduced.
  if (Cluster_Count == 0) Cluster_Count = 60;

  int height = static_cast<int>(rows.size());
  Bubble_Tile = BubbleGrid(GamePlayDatas::MaxWidth, height);
  bubble_Data = Grid2D<std::optional<BubbleData>>(GamePlayDatas::MaxWidth, height);
  int balls = number(game->balls, "balls");
  // A negative count would shrink the live grid, possibly below the height of the map that has to
  // fit into it.
  if (balls < 0) {
    BoardLog::DataError("the stage record's balls " + std::to_string(balls) + " is negative; 0 is used");
    balls = 0;
  }
  // Leaves a spare row for every ball, plus 20, below the map: 30 balls and 40 rows give 90.
  // Endless mode counts the map twice, which makes 130.
  GamePlayDatas::MaxHeight = GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless ? balls + 2 * height + 20
                                                                                        : balls + height + 20;
  BoardLog::InGame("MAX HEIGHT is !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! =" + std::to_string(GamePlayDatas::MaxHeight));
  GamePlayDatas::Bubble_Tile = BubbleGrid(GamePlayDatas::MaxWidth, GamePlayDatas::MaxHeight);

  for (int y = 0; y < height; ++y) {
    std::vector<std::string> cells = GameUtils::Convert_Str_X(rows[y]);
    int width = GameUtils::RowCells(y);
    for (int x = 0; x < static_cast<int>(cells.size()); ++x) {
      // A row with too few cells needs no such check; its remaining cells just stay empty.
      if (x >= width) {
        BoardLog::DataError("row " + std::to_string(y) + " holds more than " + std::to_string(width) + " cells: cell " +
                            Cell(x, y) + " \"" + cells[x] + "\" is skipped");
        continue;
      }
      PlaceCell(x, y, cells[x]);
      // The cell position is written here for every kind of bubble, so PlaceCell need not do it.
      // Empty cells and boss combs leave the grid cell empty and are passed over.
      if (Bubble* b = Bubble_Tile.At(x, y)->get()) {
        b->PosX = x;
        b->PosY = y;
      }
    }
  }

  for (int y = 0; y < Bubble_Tile.height(); ++y)
    for (int x = 0; x < Bubble_Tile.width(); ++x)
      if (Bubble* b = Bubble_Tile.At(x, y)->get()) SetBubble_PosXY(x, y, b->transform());

  // A chip's ring includes cells read after the chip itself, so the links can be made only once
  // the whole map is placed.
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip) {
    for (Ref<Bubble>& chip : HoneyChip_Obj_List)
      if (Bubble* b = chip.get()) SetD1Bubble_HoneyChip(b->PosX, b->PosY);
    if (!HoneyChip_Obj_List.empty())
      if (Bubble* last = HoneyChip_Obj_List.back().get()) last->isHoneyChipInActive = true;
  }
}

// Spawns the bubble and stores it in the map grid, so (x, y) must lie inside that grid. Returns
// nullptr when the template yields no bubble, and callers must test for it. The kind is left to
// the caller, which sets it before calling SetBubbleImg.
Bubble* GamePlay_BubbleSetter::SpawnBubble(const char* templateName, int x, int y) {
  GameObject* holder = Bubbles_Transform.get();
  GameObject* o = ThePool().Spawn(templateName, holder ? &holder->transform() : nullptr);
  Bubble* b = o ? o->GetComponent<Bubble>() : nullptr;
  if (!b) {
    BoardLog::DataError(std::string("the template \"") + templateName + "\" gives no bubble for cell " + Cell(x, y));
    // An object without a Bubble component goes straight back, as nothing would hold a reference
    // to return it later.
    if (o) ThePool().Despawn(*o);
    return nullptr;
  }
  b->ShowTemplatePicture();
  *Bubble_Tile.At(x, y) = Ref<Bubble>(b);
  return b;
}

// Splits the cell at the colon into a code and an optional part, then picks by code: "N" and a
// digit, "C" and a digit, "0" for empty, "R1", and a bare bubble for the rest. "R1:Q3" has code
// "R1" and part "Q3". Markers, blocks, bees and chips are looked up by name before anything is
// spawned, so a wrong name leaves the grid cell empty.
void GamePlay_BubbleSetter::PlaceCell(int x, int y, const std::string& cell) {
  std::vector<std::string> parts = GameUtils::Convert_Str_Colon(cell);
  const std::string& code = parts[0];
  const bool hasPart = parts.size() > 1;
  const std::string part = hasPart ? parts[1] : std::string();
  const std::string code2 = code.substr(0, 2);

  // Plain colours "N1" to "N4".
  if (code.size() >= 2 && code[0] == 'N' && code[1] >= '1' && code[1] <= '4') {
    ++Total_Bubble_Count;
    // "N3" gives k = 3: template "Red_Bubble" at index 2, and bubble kind 3.
    int k = code[1] - '0';
    if (hasPart) {
      if (!part.empty() && part[0] == 'P') {
        Bubble* b = SpawnBubble(kColourTemplates[k - 1], x, y);
        if (!b) return;
        b->CurrentBubbleType = static_cast<BubbleType>(k);
        // The plug takes the number of the colour; whatever follows the "P" is not read here.
        b->CurrentPlugType = static_cast<PlugType>(k);
        b->SetBubbleImg();
      } else if (!part.empty() && part[0] == 'O') {
        auto marker = EnumParse<ObstacleType>(part);
        if (!marker) {
          BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" names no marker; nothing is placed");
          return;
        }
        Bubble* b = SpawnBubble(kColourTemplates[k - 1], x, y);
        if (!b) return;
        b->CurrentBubbleType = static_cast<BubbleType>(k);
        b->CurrentObstacleType = *marker;
        b->SetBubbleImg();
      } else {
        BoardLog::DataWarning("cell " + Cell(x, y) + " \"" + cell + "\" has an unknown part; nothing is placed");
      }
      return;
    }
    Bubble* b = SpawnBubble(kColourTemplates[k - 1], x, y);
    if (!b) return;
    b->CurrentBubbleType = static_cast<BubbleType>(k);
    b->SetBubbleImg();
    return;
  }

  // Cluster cells "C" and a group digit.
  if (!code.empty() && code[0] == 'C') {
    ++Total_Bubble_Count;
    if (code.size() < 2 || code[1] < '0' || code[1] > '9') {
      BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" has no group digit; a bare bubble is placed");
      SpawnBubble(kColourless, x, y);
      return;
    }
    // One digit is read, so groups run from 0 to 9.
    int digit = code[1] - '0';
    // Leaves the bubble without a colour kind and does not call SetBubbleImg, because the cell
    // names a group and no colour.
    auto clusterCell = [&]() -> Bubble* {
      Bubble* b = SpawnBubble(kColourless, x, y);
      if (!b) return nullptr;
      b->CurrentClusterType = ClusterType::C;
      b->isCluster = true;
      b->C_Cluster_Num = digit;
      return b;
    };
    if (!hasPart) {
      clusterCell();
      return;
    }
    if (!part.empty() && part[0] == 'P') {
      // P5 is the one plug number a cluster cell takes; with another number nothing is placed.
      if (GameUtils::ParseInt(std::string_view(part).substr(1)) == 5) {
        if (Bubble* b = clusterCell()) b->CurrentPlugType = PlugType::P5;
      }
      return;
    }
    if (!part.empty() && part[0] == 'O') {
      BoardLog::InGame("int.Parse(bubbles_X[j].Substring(1)) = " + cell);
      auto marker = EnumParse<ObstacleType>(part);
      if (!marker) {
        BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" names no marker; nothing is placed");
        return;
      }
      if (Bubble* b = clusterCell()) b->CurrentObstacleType = *marker;
      return;
    }
    if (!part.empty() && part[0] == 'M') {
      Bubble* b = SpawnBubble(kColourless, x, y);
      if (!b) return;
      b->CurrentBubbleType = BubbleType::M1;
      b->CurrentObstacleType = ObstacleType::M1;
      b->SetBubbleImg();
      // Follows SetBubbleImg so that the bomb's board picture is the one set last.
      b->SetBombOnBoardPicture();
      return;
    }
    BoardLog::DataWarning("cell " + Cell(x, y) + " \"" + cell + "\" has an unknown part; nothing is placed");
    return;
  }

  // Only the whole cell "0" is an empty cell; "0" with a part is a code the tables do not know.
  if (cell == "0") return;

  if (code2 == "R1") {
    if (!hasPart) {
      ++Total_Bubble_Count;
      Bubble* b = SpawnBubble(kColourless, x, y);
      if (!b) return;
      b->CurrentClusterType = ClusterType::R1;
      b->isCluster = true;
      // Random cells are collected here as well as flagged as cluster cells, so they can be
      // reached without searching the grid.
      Random_Bubble_R1.emplace_back(b);
      return;
    }
    auto randomCell = [&]() -> Bubble* {
      Bubble* b = SpawnBubble(kColourless, x, y);
      if (!b) return nullptr;
      b->CurrentClusterType = ClusterType::R1;
      b->isCluster = true;
      Random_Bubble_R1.emplace_back(b);
      return b;
    };
    // An empty part, as in "R1:", becomes '\0', matches none of the letters and ends at the
    // unknown-part warning.
    const char first = part.empty() ? '\0' : part[0];
    if (first == 'O') {
      auto n = GameUtils::ParseInt(std::string_view(part).substr(1));
      if (!n) {
        BoardLog::InGame("What Type ????????? " + part);
        BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" has no marker number; nothing is placed");
        return;
      }
      // Decides between a block and a marker on a random bubble. "R1:O42" is a block: it takes
      // both its kind and its marker from the name, and is neither counted in Total_Bubble_Count
      // nor listed as random. "R1:O47" is a random bubble that carries the marker O47, and it is
      // counted.
      if (*n >= 41 && *n != 47 && *n != 49) {
        auto kind = EnumParse<BubbleType>(part);
        auto marker = EnumParse<ObstacleType>(part);
        // The name must exist in both enumerations; otherwise the block would end up with a marker
        // but no kind, or the reverse.
        if (!kind || !marker) {
          BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" names no block; nothing is placed");
          return;
        }
        Bubble* b = SpawnBubble(kColourless, x, y);
        if (!b) return;
        b->CurrentBubbleType = *kind;
        b->CurrentObstacleType = *marker;
        b->SetBubbleImg();
        return;
      }
      auto marker = EnumParse<ObstacleType>(part);
      if (!marker) {
        BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" names no marker; nothing is placed");
        return;
      }
      ++Total_Bubble_Count;
      if (Bubble* b = randomCell()) b->CurrentObstacleType = *marker;
      return;
    }
    if (first == 'M') {
      Bubble* b = SpawnBubble(kColourless, x, y);
      if (!b) return;
      b->CurrentBubbleType = BubbleType::M1;
      b->CurrentObstacleType = ObstacleType::M1;
      b->SetBubbleImg();
      b->SetBombOnBoardPicture();
      return;
    }
    if (first == 'Q') {
      auto collect = EnumParse<CollectType>(part);
      auto kind = EnumParse<BubbleType>(part);
      if (!collect || !kind || *collect < CollectType::Q1 || *collect > CollectType::Q4) {
        BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" names no bee; nothing is placed");
        return;
      }
      Bubble* b = SpawnBubble(kColourless, x, y);
      if (!b) return;
      // Q4 shares the bubble kind of Q3 and differs by its collect type: "R1:Q4" gives kind Q3
      // with collect type Q4.
      b->CurrentBubbleType = *kind == BubbleType::Q4 ? BubbleType::Q3 : *kind;
      b->CurrentCollectType = *collect;
      b->SetBubbleImg();
      return;
    }
    if (part.substr(0, 2) == "D1") {
      Bubble* b = SpawnBubble(kColourless, x, y);
      if (!b) return;
      b->CurrentBubbleType = BubbleType::D1;
      b->SetBubbleImg();
      return;
    }
    if (first == 'P') {
      ++Total_Bubble_Count;
      if (GameUtils::ParseInt(std::string_view(part).substr(1)) == 5) {
        if (Bubble* b = randomCell()) b->CurrentPlugType = PlugType::P5;
      }
      return;
    }
    if (part.substr(0, 2) == "F1") {
      // The comb is not a bubble, so this cell stays empty in the map grid.
      PlaceBossCollect(x, y);
      return;
    }
    if (first == 'T') {
      PlaceHoneyChip(x, y, part);
      return;
    }
    BoardLog::InGame("What Type ????????? " + part);
    BoardLog::DataWarning("cell " + Cell(x, y) + " \"" + cell + "\" has an unknown part; nothing is placed");
    return;
  }

  ++Total_Bubble_Count;
  BoardLog::InGame("Not Bubble!!!!!!!!!!!" + code2);
  BoardLog::InGame("bubbles_X[j] = " + std::to_string(cell.size()));
  if (code.size() < 2)
    BoardLog::DataError("cell " + Cell(x, y) + " \"" + cell + "\" is too short for a code; a bare bubble is placed");
  else
    BoardLog::DataWarning("cell " + Cell(x, y) + " \"" + cell + "\" has an unknown code; a bare bubble is placed");
  // An unknown code, such as "X", still fills its cell, whereas an unknown part after a known code
  // leaves it empty.
  if (Bubble* b = SpawnBubble(kColourless, x, y)) b->SetBubbleImg();
}

void GamePlay_BubbleSetter::PlaceBossCollect(int x, int y) {
  ++BossCollect_Count;
  if (GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get()) {
    // Both goal counts are rewritten with the running total for every comb, so after the third one
    // both read 3.
    clear->Collect_Count = clear->BeforeCollect_Count = BossCollect_Count;
    clear->SetBossGameMode();
  }
  GameObject* holder = Bubbles_Transform.get();
  GameObject* o = ThePool().Spawn("Boss_Collect", holder ? &holder->transform() : nullptr);
  if (o) {
    if (auto* comb = o->GetComponent<Boss_Collect>()) comb->Force_Start();
    // Must come before SetBubble_PosXY, which looks the object up in this list to leave its scale
    // alone.
    boss_Obj_List.emplace_back(o);
    SetBubble_PosXY(x, y, o->transform());
  }
  BoardLog::InGame("x = " + std::to_string(x) + ", y = " + std::to_string(y));
}

void GamePlay_BubbleSetter::PlaceHoneyChip(int x, int y, const std::string& part) {
  auto kind = EnumParse<BubbleType>(part);
  auto chipType = EnumParse<HoneyChipType>(part);
  // A name can exist in the enumerations and still be no chip, so the range T1 to T3 is checked as
  // well.
  if (!kind || !chipType || *chipType < HoneyChipType::T1 || *chipType > HoneyChipType::T3) {
    BoardLog::DataError("cell " + Cell(x, y) + " \"R1:" + part + "\" names no honey chip; nothing is placed");
    return;
  }
  ++HoneyChipCollect_Count;
  if (GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get()) {
    clear->Collect_Count = clear->BeforeCollect_Count = HoneyChipCollect_Count;
    clear->SetHoneyChipGameMode();
  }
  Bubble* b = SpawnBubble("HoneyChip", x, y);
  if (b) {
    b->CurrentBubbleType = *kind;
    b->CurrentHoneyChipType = *chipType;
    b->SetBubbleImg();
    b->SetHoneyChipImg();
    Vec3 p = b->transform().localPosition();
    b->transform().SetLocalPosition({p.x, p.y, -1});
    // Chips turn during play, and Init returns them to the pool without straightening them, so a
    // reused one could still stand at an angle.
    b->transform().SetLocalEulerAngles({0, 0, 0});
    HoneyChip_Obj_List.emplace_back(b);
    // Keeps the index equal to the chip's place in HoneyChip_Obj_List: 0 for the first chip, 1 for
    // the second.
    b->HoneyChipIdx = static_cast<int>(HoneyChip_Obj_List.size()) - 1;
  }
  BoardLog::InGame("x = " + std::to_string(x) + ", y = " + std::to_string(y));
}

// Moves the transform under the board holder and to the cell's local point. It does not write PosX
// or PosY, so the caller has to keep those in step.
void GamePlay_BubbleSetter::SetBubble_PosXY(int _PosX, int _PosY, engine::Transform& _Transform) {
  GameObject* holder = Bubbles_Transform.get();
  _Transform.SetParent(holder ? &holder->transform() : nullptr, false);
  _Transform.SetLocalPosition(GameUtils::GetPosXY(_PosX, _PosY));
  bool bossCollect = false;
  for (const ObjectRef& ref : boss_Obj_List)
    if (ref.get() == &_Transform.gameObject()) bossCollect = true;
  // A boss comb keeps the scale of its template.
  if (bossCollect) return;
  Bubble* b = _Transform.gameObject().GetComponent<Bubble>();
  if (!b || b->CurrentHoneyChipType == HoneyChipType::None) {
    _Transform.SetLocalScale({0.65f, 0.65f, 1});
  } else {
    _Transform.SetLocalScale({1, 1, 1});
    Vec3 p = _Transform.localPosition();
    // Setting the position from the cell above has overwritten the depth given in PlaceHoneyChip,
    // so it is put back to -1 here.
    _Transform.SetLocalPosition({p.x, p.y, -1});
  }
}

void GamePlay_BubbleSetter::SetD1Bubble_HoneyChip(int posX, int posY) {
  Bubble* chip = Bubble_Tile.Contains(posX, posY) ? Bubble_Tile.At(posX, posY)->get() : nullptr;
  if (!chip) return;
  for (auto [nx, ny] : GameUtils::Neighbours(posX, posY)) {
    Bubble* b = Bubble_Tile.Contains(nx, ny) ? Bubble_Tile.At(nx, ny)->get() : nullptr;
    // A ring cell may be off the map, empty, or taken by a comb; it is logged and the rest of the
    // ring is still linked.
    if (!b) {
      BoardLog::DataError("the honey chip at " + Cell(posX, posY) + " has no ring cell at " + Cell(nx, ny));
      continue;
    }
    b->isHoneyChipChild = true;
    // A bubble that touches two chips keeps the link to the one handled last.
    b->HoneyChip_Transform = ObjectRef(&chip->gameObject());
  }
}

// Copies the handles, not the bubbles, so afterwards both grids refer to the same objects.
// bubble_Data records the kinds as they stand at this call, and later changes to a bubble do not
// reach it.
void GamePlay_BubbleSetter::SetGamePlayDataBubble() {
  for (int y = 0; y < Bubble_Tile.height(); ++y)
    for (int x = 0; x < Bubble_Tile.width(); ++x) {
      Bubble* b = Bubble_Tile.At(x, y)->get();
      if (!b) continue;
      BubbleData d;
      d.bubbleType = b->CurrentBubbleType;
      d.collectType = b->CurrentCollectType;
      d.obstacleType = b->CurrentObstacleType;
      d.plugType = b->CurrentPlugType;
      d.PosX = b->PosX;
      d.PosY = b->PosY;
      *bubble_Data.At(x, y) = d;
      if (Ref<Bubble>* live = GamePlayDatas::Bubble_Tile.At(x, y)) *live = Ref<Bubble>(b);
      b->isBreakingIce = false;
    }
}

int GamePlay_BubbleSetter::GetLastPos() const {
  // The lowest row holding a bubble: the first such row met from the bottom up.
  const BubbleGrid& grid = GamePlayDatas::Bubble_Tile;
  for (int y = grid.height() - 1; y >= 0; --y)
    for (int x = 0; x < grid.width(); ++x)
      if (grid.At(x, y)->get()) return y;
  return -1;
}

// Sheds the board links, then lets physics take the bubble: a solid collider, a body that is no
// longer kinematic, and half the board radius, 0.2 instead of 0.4. ResetToPool reverses these
// settings.
void GamePlay_BubbleSetter::DropBubble(Bubble& b) {
  LeaveTheBoard(b);
  if (auto* col = b.mCircleCollider2D) col->SetIsTrigger(false);
  if (auto* body = b.Bubble_rigidbody2D) body->SetIsKinematic(false);
  b.isDroping = true;
  for (ObjectRef* bee : {&b.Bee_Anim, &b.Bee_Anim_Goal, &b.Bee_Bubble}) {
    GameObject* o = bee->get();
    if (!o || !o->activeSelf()) continue;
    if (ThePool().IsSpawned(*o)) {
      o->transform().SetParent(&ThePool().root().transform());
      ThePool().Despawn(*o);
    }
    bee->reset();
  }
  if (auto* col = b.mCircleCollider2D) col->SetRadius(0.2f);
  b.transform().SetParent(nullptr);
  // Adds one to the effect manager's count for every bubble flagged isLastDropBubble here, so the
  // count and the flag must change together.
  if (auto* effects = FindIfEmpty(b.gamePlay_EffectManager, "GamePlay_EffectManager")) effects->AddLastDropBubbleCount();
  b.isLastDropBubble = true;
  GameObject* dropping = b.DropingBubbles_Transform.get();
  // The setter's own holder stands in when the bubble has none. Init searches that holder for
  // falling bubbles still left when the next level starts.
  if (!dropping) dropping = DropingBubble_Set_Transform.get();
  if (dropping) b.transform().SetParent(&dropping->transform());
}

void GamePlay_BubbleSetter::Clear_RemainBubble() {
  BubbleGrid& grid = GamePlayDatas::Bubble_Tile;
  if (GamePlayDatas::GameMode != GamePlayDatas::GameMode_Endless) {
    for (int y = 0; y < grid.height(); ++y)
      for (int x = 0; x < grid.width(); ++x) {
        Ref<Bubble>& cell = *grid.At(x, y);
        if (Bubble* b = cell.get()) DropBubble(*b);
        cell.reset();
      }
    return;
  }
  int last = GetLastPos();
  // In endless mode nothing is removed while the lowest bubble is above row 12; the -1 of an empty
  // board also ends here.
  if (last < 12) return;
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x) {
      Ref<Bubble>& cell = *grid.At(x, y);
      Bubble* b = cell.get();
      if (!b) continue;
      // Splits off the lowest twelve rows: with last = 20, rows 0 to 8 go straight back to the
      // pool and rows 9 to 20 fall.
      if (y <= last - 12) {
        if (ThePool().IsSpawned(b->gameObject())) ResetToPool(*b, true);
      } else {
        DropBubble(*b);
      }
      cell.reset();
    }
}

int GamePlay_BubbleSetter::HeldObjectCount() const {
  // A set, because a bubble held by both grids must count once. Honey chips are covered by the map
  // grid, so their list is not added; combs are in no grid and come from their own list.
  std::unordered_set<const GameObject*> held;
  auto add = [&](GameObject* o) {
    if (o && ThePool().IsSpawned(*o)) held.insert(o);
  };
  const BubbleGrid* grids[] = {&Bubble_Tile, &GamePlayDatas::Bubble_Tile};
  for (const BubbleGrid* grid : grids)
    for (int y = 0; y < grid->height(); ++y)
      for (int x = 0; x < grid->width(); ++x)
        if (Bubble* b = grid->At(x, y)->get()) add(&b->gameObject());
  for (const ObjectRef& r : boss_Obj_List) add(r.get());
  return static_cast<int>(held.size());
}
