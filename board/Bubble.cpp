/*
 * Gives a pooled bubble its look and takes it off again. The caller sets the type, marker, plug
 * and collect fields, then SetBubbleImg clears what the previous use left and picks the sprite and
 * overlays from them. Overlays are pool objects parented to the bubble and held in handle fields;
 * the Despawn methods hand them back, most through Release. The later Set, Change and Return
 * methods alter a bubble in play, and the Return methods end in SetBubbleImg, so fields must be
 * settled before that call.
 */
#include "board/Bubble.h"

#include <cstdio>

#include "board/BoardLog.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GamePlay_ShootManager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "obstacles/Obstacle_Crystal.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_Ice.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Smoke.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;
using CollectType = Define_GamePlay::CollectType;
using PlugType = Define_GamePlay::PlugType;
using CurrentObstacleKind = Define_GamePlay::CurrentObstacle;

namespace {

engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

// Needs the four colours to be consecutive values from 1 to 4, because the value minus one indexes
// the tables below.
bool IsColour(BubbleType t) { return t >= BubbleType::Green_Bubble && t <= BubbleType::Yellow_Bubble; }

// Finds a scene object into `ref` when the handle is empty.
void FindIfEmpty(ObjectRef& ref, const char* name) {
  if (ref) return;
  ref = ObjectRef(FindSceneObject(name));
}

// Both tables are in colour order and must stay so: Yellow, value 4, reads index 3 in each.
const char* const kColourNames[] = {"Green", "Purple", "Red", "Yellow"};
const char* const kCrystalTemplates[] = {"Obstacle_Crystal_G", "Obstacle_Crystal_P", "Obstacle_Crystal_R",
                                         "Obstacle_Crystal_Y"};

}  // namespace

// Builds the name from the marker's number and kind: marker 8 gives "Bubble_character_08_LadyBug".
// A marker outside 1 to 18 has no picture and gives an empty string.
std::string Bubble::MarkerSpriteName(ObstacleType marker) {
  static const char* const kKinds[] = {"Fly",      "RhinoBeetle", "Ant",      "Scolpion",  "Ceterpillar", "FlyBug",
                                       "Spider",   "LadyBug",     "Cicada",   "ButterFly", "Mosquito",    "FireFly",
                                       "StinkBug", "Moth",        "DungBeetle", "Mite",    "Stickbug",    "Dragonfly"};
  int n = static_cast<int>(marker);
  if (n < 1 || n > 18) return {};
  char num[4];
  std::snprintf(num, sizeof num, "%02d", n);
  return std::string("Bubble_character_") + num + "_" + kKinds[n - 1];
}

// Null has two meanings here: the grid gave no cell for these coordinates, or the cell holds no
// bubble.
Bubble* Bubble::AtCell(int x, int y) {
  engine::Ref<Bubble>* cell = GamePlayDatas::Bubble_Tile.At(x, y);
  return cell ? cell->get() : nullptr;
}

void Bubble::Start() {
  bubble_Score = STANDARD_SCORE;
  Force_Start();
}

// Fills only handles that are still empty, so repeated calls do no new lookups for managers
// already found. Init looks up a different set, with the clear manager in both.
void Bubble::Force_Start() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
}

void Bubble::Init() {
  isShoot = isTriggerChecking = false;
  isLadybug = isMosquito = isMite = isFireFly = false;

  // Old overlays go back before a new look is built, or a reused bubble would carry its last ones
  // along. The spike, tornado and ice releases also switch the picture on, so any hiding has to
  // come after this.
  ReleaseOverlays();

  if (!mTransform) mTransform = &transform();
  FindIfEmpty(ShootingPos_Transform, "Shoot_Pos");
  FindIfEmpty(ShootingStartPos_Transform, "Shoot_StartPos");
  FindIfEmpty(Bubbles_Transform, "Bubble_Board");
  FindIfEmpty(DropingBubbles_Transform, "DropingBubble_Set");
  FindIfEmpty(gamePlay_SameBubbleFinder, "GamePlay_SameBubbleFinder");
  if (!gamePlay_BubbleSetter) {
    if (GameObject* o = FindSceneObject("GamePlay_BubbleSetter"))
      gamePlay_BubbleSetter = o->GetComponent<GamePlay_BubbleSetter>();
  }
  FindIfEmpty(mSpringPhysicsManager, "SpringPhysicsManager");
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");

  Vec3 p = transform().localPosition();
  // Depth is flattened while x and y stay. Smoke and crystal overlays use the bubble's z minus 1,
  // which therefore comes to -1 when SetBubbleImg places them.
  transform().SetLocalPosition({p.x, p.y, 0});
  bubble_Score = STANDARD_SCORE;
}

// Bees and the spider are not covered here: SetBubbleImg replaces the bees and DespawnSpider
// returns the spider. Giving back a firefly also plays its die sound.
void Bubble::ReleaseOverlays() {
  if (Spike_Bubble) DespawnSpikeBubble();
  if (Tornado_Bubble) DespawnTornadoBubble();
  if (Ice_Bubble) DespawnIceBubble();
  if (LadyBug_Transform) DespawnLadybugBubble();
  if (Mosquito_Transform) DespawnMosquitoBubble();
  if (Mite_Transform) DespawnMiteBubble();
  if (FireFly_Transform) DespawnFireFlyBubble();
  if (CurrentCrystal_Effect || NewCrystal_Effect) DespawnCrystalBubble();
  if (Smoke_Transform) DespawnSmokeBubble();
}

// Undoes a changed sprite, depth or visibility, but leaves the type fields alone. With no template
// name the current sprite stays.
void Bubble::ShowTemplatePicture() {
  if (auto* img = BubbleImg) {
    if (!templateSprite.empty()) img->SetSprite(templateSprite);
    img->transform().SetLocalPosition({0, 0, -0.05f});
    img->gameObject().SetActive(true);
  }
  ShowMarker(false);
}

void Bubble::SetBombOnBoardPicture() {
  SetImageSprite("Bubble_bomb_active");
  if (auto* img = BubbleImg) img->transform().SetLocalPosition({0, 0, -0.1f});
}

void Bubble::ShowImage(bool on) {
  if (auto* img = BubbleImg) img->gameObject().SetActive(on);
}

void Bubble::ShowMarker(bool on) {
  if (auto* img = obstacle_Img) img->gameObject().SetActive(on);
}

void Bubble::SetImageSprite(const std::string& name) {
  if (auto* img = BubbleImg) img->SetSprite(name);
}

std::string Bubble::ImageSprite() const {
  auto* img = BubbleImg;
  return img ? img->spriteName() : std::string();
}

bool Bubble::IsImageShown() const {
  auto* img = BubbleImg;
  return img && img->gameObject().activeSelf();
}

// Hiding a marker keeps its sprite name, so the active flag is tested first and a hidden marker
// reads as an empty string.
std::string Bubble::MarkerSprite() const {
  auto* img = obstacle_Img;
  return img && img->gameObject().activeSelf() ? img->spriteName() : std::string();
}

// Looks are tried in a fixed order: special balls, bomb, plug, collect, then the plain type. Each
// of the first four returns, so a plug on a bubble that also has a collect kind hides the collect
// look. The fields that choose the look are read, not reset, though some are normalised on the
// way.
void Bubble::SetBubbleImg() {
  Init();

  // Cleared for every look; isCrystal and isSmoke are raised again below when the marker is O48 or
  // O49.
  isFireball = isInsectBug = isTornading = isSpiking = isSmoke = isCrystal = false;
  isWall_Collision = isHoneyChipChild = isHoneyChipInActive = false;
  HoneyChipIdx = 0;
  FireBall_CollisionCount = 0;
  FindHoneyChipBubble.reset();
  FindTornadoBubble.reset();
  HoneyChip_Transform.reset();
  CurrentObstacle = CurrentObstacleKind::None;
  sameBubbleList.clear();

  if (auto* img = BubbleImg) {
    img->transform().SetLocalPosition({0, 0, -0.05f});
    img->gameObject().SetActive(true);
  }
  // A reused bubble may come back with its collider switched off.
  if (auto* col = mCircleCollider2D) col->SetEnabled(true);

  // The marker picture. A marker without a picture of its own (O19, O47 to O49) hides it, so a reused
  // bubble never shows the marker of its previous use.
  int marker = static_cast<int>(CurrentObstacleType);
  if (CurrentObstacleType == ObstacleType::None) {
    ShowMarker(false);
  } else if (marker >= 1 && marker <= 18) {
    ShowMarker(true);
    if (auto* img = obstacle_Img) img->SetSprite(MarkerSpriteName(CurrentObstacleType));
  } else if (CurrentObstacleType == ObstacleType::M1) {
    ShowMarker(false);
    // The marker turns the bubble itself into a bomb, which the M1 branch below then draws.
    CurrentBubbleType = BubbleType::M1;
  } else {
    ShowMarker(false);
  }

  switch (CurrentBubbleType) {
    case BubbleType::FireBall: SetImageSprite("Item_Fire"); return;
    case BubbleType::RainBowBall: SetImageSprite("Item_Rainbow"); return;
    case BubbleType::FeatherBall: SetImageSprite("Bubble_Feather"); return;
    default: break;
  }

  if (CurrentBubbleType == BubbleType::M1) {
    // A PosX of -1 selects the plain bomb picture. Any other column, 0 included, gets the active
    // one at z -0.1, the same look SetBombOnBoardPicture gives.
    if (PosX == -1) {
      SetImageSprite("Bubble_bomb");
      BoardLog::InGame("1111");
    } else {
      SetImageSprite("Bubble_bomb_active");
      BoardLog::InGame("2222");
      if (auto* img = BubbleImg) img->transform().SetLocalPosition({0, 0, -0.1f});
    }
    return;
  }

  if (CurrentPlugType != PlugType::None) {
    if (IsColour(CurrentBubbleType)) {
      // The plug kind is rewritten to follow the bubble's colour: Red, value 3, gets "Plug_Red"
      // and plug value 3. A plug on a bubble without a colour keeps its kind and the sprite
      // already there.
      int k = static_cast<int>(CurrentBubbleType);
      SetImageSprite(std::string("Plug_") + kColourNames[k - 1]);
      CurrentPlugType = static_cast<PlugType>(k);
    }
    return;
  }

  if (CurrentCollectType != CollectType::None) {
    // Q4 is stored back as Q3, so later readers of the field see Q3 too.
    if (CurrentCollectType == CollectType::Q4) CurrentCollectType = CollectType::Q3;
    const char *sprite = nullptr, *bee = nullptr, *bubble = nullptr, *goal = nullptr;
    float y = 0;
    switch (CurrentCollectType) {
      case CollectType::Q1:
        sprite = "Collect_1", bee = "Obstacle_Honeybee", bubble = "Obstacle_Honeybee_bubble", goal = "Obstacle_Honeybee_re";
        break;
      case CollectType::Q2:
        sprite = "Collect_3", bee = "Obstacle_Workbee", bubble = "Obstacle_Workbee_bubble", goal = "Obstacle_Workbee_re";
        y = -0.34f;
        break;
      case CollectType::Q3:
        sprite = "Collect_6", bee = "Obstacle_Generalbee", bubble = "Obstacle_General_bubble", goal = "Obstacle_Generalbee_re";
        break;
      default: return;  // a collect kind above Q4 changes nothing more
    }
    SetImageSprite(sprite);
    // The sprite is set but hidden, because the bee objects spawned below are drawn in its place;
    // ImageSprite still reports its name.
    ShowImage(false);
    // A refresh replaces the bee objects still sitting on this bubble instead of stacking new ones.
    for (ObjectRef* bee : {&Bee_Anim, &Bee_Bubble, &Bee_Anim_Goal}) {
      GameObject* o = bee->get();
      // A bee that has since moved to another parent is not pulled back to the pool; only this
      // bubble's handle to it is replaced below.
      if (o && o->transform().parent() == &transform()) Release(*bee);
    }
    Bee_Anim = ObjectRef(SpawnOverlay(bee, {0, y, -1}, {1, 1, 1}));
    Bee_Bubble = ObjectRef(SpawnOverlay(bubble, {0, y, -1}, {1, 1, 1}));
    Bee_Anim_Goal = ObjectRef(SpawnOverlay(goal, {0, y, -10}, {1, 1, 1}));
    // The goal bee is made ready but stays inactive until it is wanted.
    if (GameObject* g = Bee_Anim_Goal.get()) g->SetActive(false);
    return;
  }

  switch (CurrentBubbleType) {
    case BubbleType::Green_Bubble:
    case BubbleType::Purple_Bubble:
    case BubbleType::Red_Bubble:
    case BubbleType::Yellow_Bubble: {
      int k = static_cast<int>(CurrentBubbleType);
      SetImageSprite(std::string("Bubble_") + kColourNames[k - 1]);
      if (CurrentObstacleType == ObstacleType::O47) {
        ShowMarker(false);
        // Kept so that ReturnBeforeColor can restore the colour once the ice is gone.
        BeforeBubbleType = CurrentBubbleType;
        SetIceBubble();
      } else if (CurrentObstacleType == ObstacleType::O48) {
        ShowMarker(false);
        ShowImage(false);
        isCrystal = true;
        SetCrystalSetting();
      } else if (CurrentObstacleType == ObstacleType::O49) {
        ShowMarker(false);
        ShowImage(false);
        isSmoke = true;
        SetSmokeSetting();
      }
      break;
    }
    case BubbleType::O41: SetImageSprite("Bubble_O41"); break;
    case BubbleType::O42: SetImageSprite("Bubble_O42"); break;
    case BubbleType::O43: SetImageSprite("Bubble_O43"); break;
    case BubbleType::O44: SetImageSprite("Bubble_O44"); break;
    case BubbleType::O45: {
      // The O43 picture lies hidden behind the spike and appears when DespawnSpikeBubble switches
      // the picture on. O46 does the same with its tornado.
      SetImageSprite("Bubble_O43");
      ShowImage(false);
      Spike_Bubble = ObjectRef(SpawnOverlay("Obstacle_Spike", {0, 0, -1}, {1.5f, 1.5f, 1.5f}));
      break;
    }
    case BubbleType::O46: {
      SetImageSprite("Bubble_O43");
      ShowImage(false);
      GameObject* t = SpawnOverlay("Obstacle_Tornado", {0, 0, -0.05f}, {1.5f, 1.5f, 1.5f});
      Tornado_Bubble = ObjectRef(t);
      if (t) {
        // The names have to match the children of the tornado template; a child that is not found
        // leaves an empty handle, which SetTornado_Appear skips.
        auto child = [t](const char* name) {
          engine::Transform* c = t->transform().Find(name);
          return ObjectRef(c ? &c->gameObject() : nullptr);
        };
        Tornado_Appear = child("Eff_tornado_creation");
        Tornado_Default = child("Eff_tornado_stop");
        Tornado_Collision = child("Eff_tornado_absorb");
        StartRoutine("SetTornado_Appear", SetTornado_Appear());
      }
      break;
    }
    case BubbleType::Spider:
    case BubbleType::Spider_Arround:
      SetImageSprite("spider_ball");
      if (auto* img = BubbleImg) img->transform().SetLocalPosition({0, 0, -0.02f});
      break;
    case BubbleType::Larva:
      SetImageSprite("Cocoon_A");
      if (auto* img = BubbleImg) img->transform().SetLocalPosition({0, 0, -0.02f});
      break;
    case BubbleType::D1: ShowImage(false); break;
    default:
      // No picture of its own (a colourless cell, a crystal block, a honey chip): the template's picture,
      // not whatever a previous use of the pooled object left.
      if (!templateSprite.empty()) SetImageSprite(templateSprite);
      break;
  }
}

// Shows the creation picture for half a second, then the resting one. The template's three
// pictures start inactive, so nothing of the tornado shows until this runs.
engine::Routine Bubble::SetTornado_Appear() {
  auto showOnly = [this](const ObjectRef& on) {
    // Compares the addresses of the fields, not the objects they hold, so `on` must be one of
    // these three members. A copy would match none and hide them all.
    for (ObjectRef* r : {&Tornado_Appear, &Tornado_Default, &Tornado_Collision})
      if (GameObject* o = r->get()) o->SetActive(r == &on);
  };
  showOnly(Tornado_Appear);
  co_await engine::Seconds(0.5);
  showOnly(Tornado_Default);
}

// Position and scale are relative to the bubble: a scale of 1.5 on a board bubble at 0.65 shows as
// 0.975. Returns null when the pool yields nothing, and callers then store an empty handle.
GameObject* Bubble::SpawnOverlay(const char* templateName, Vec3 localPos, Vec3 scale) {
  GameObject* o = ThePool().Spawn(templateName, &transform());
  if (!o) return nullptr;
  o->transform().SetLocalPosition(localPos);
  o->transform().SetLocalScale(scale);
  return o;
}

void Bubble::SetIceBubble() {
  GameObject* ice = SpawnOverlay("Obstacle_Ice", {0, 0, -0.1f}, {1.4f, 1.4f, 1.4f});
  Ice_Bubble = ObjectRef(ice);
  if (auto* port = ice ? ice->GetComponent<Obstacle_Ice>() : nullptr) port->Ice_Start();
  // Only a colour is remembered, so icing a bubble of another type leaves the earlier saved type
  // in place.
  if (IsColour(CurrentBubbleType)) BeforeBubbleType = CurrentBubbleType;
  CurrentObstacleType = ObstacleType::O47;
}

void Bubble::SetSmokeSetting() {
  isSmoke = true;
  float z = transform().localPosition().z;
  GameObject* smoke = SpawnOverlay("Obstacle_Smoke", {0, 0, z - 1}, {1.3f, 1.3f, 1});
  Smoke_Transform = ObjectRef(smoke);
  if (auto* port = smoke ? smoke->GetComponent<Obstacle_Smoke>() : nullptr) {
    port->SetInit();
    port->SetHost(this);
  }
  CurrentObstacleType = ObstacleType::O49;
}

// Takes and returns colour indices from 0 to 3, not type values; the caller uses the result
// directly as an index into the crystal templates.
int Bubble::Get_RandNum(int colourIndex) {
  if (GamePlay_BubbleSetter* setter = gamePlay_BubbleSetter.get()) return setter->Get_RandNum(colourIndex);
  // Without a board builder (a bubble outside a play scene) the partner is drawn each time.
  return GamePlay_BubbleSetter::CrystalPartner(colourIndex, engine::Random::Range(0, 3));
}

void Bubble::SetCrystalSetting() {
  // Other types leave before the lookup, since their index would fall outside the four templates.
  if (!IsColour(CurrentBubbleType)) return;
  isCrystal = true;
  int index = static_cast<int>(CurrentBubbleType) - 1;
  float z = transform().localPosition().z;
  GameObject* current = SpawnOverlay(kCrystalTemplates[index], {0, 0, z - 1}, {1, 1, 1});
  int partner = Get_RandNum(index);
  GameObject* next = SpawnOverlay(kCrystalTemplates[partner], {0, 0, z - 1}, {1, 1, 1});
  CurrentCrystal_Effect = ObjectRef(current);
  NewCrystal_Effect = ObjectRef(next);
  // Index to type is plus one: partner 2 spawns the "Obstacle_Crystal_R" template and stores type
  // 3, Red.
  CrystalBubbleType = static_cast<BubbleType>(partner + 1);
  for (GameObject* o : {current, next})
    if (auto* port = o ? o->GetComponent<Obstacle_Crystal>() : nullptr) {
      port->SetHost(this);
      port->SetInit();
    }
  if (auto* port = ComponentOf<Obstacle_Crystal>(CurrentCrystal_Effect)) port->SetIdleAnim();
  CurrentObstacleType = ObstacleType::O48;
}

// Swaps the shown colour with the partner, and their effects with them, so type and effect stay
// paired. A Green crystal with a Red partner becomes Red with a Green partner, and a second call
// turns it back.
void Bubble::ChangeCrystal_Bubble() {
  BeforeBubbleType = CurrentBubbleType;
  std::swap(CurrentBubbleType, CrystalBubbleType);
  TempCrystal_Effect = CurrentCrystal_Effect;
  CurrentCrystal_Effect = NewCrystal_Effect;
  NewCrystal_Effect = TempCrystal_Effect;
  // After the swap this handle holds the outgoing colour, which plays its change while the
  // incoming one below goes idle. The two get different depths, -0.2 and -0.1.
  if (GameObject* old = NewCrystal_Effect.get()) {
    if (auto* port = old->GetComponent<Obstacle_Crystal>()) port->SetChangeAnim();
    old->transform().SetLocalPosition({0, 0, -0.2f});
  }
  if (GameObject* now = CurrentCrystal_Effect.get()) {
    if (auto* port = now->GetComponent<Obstacle_Crystal>()) port->SetIdleAnim();
    now->transform().SetLocalPosition({0, 0, -0.1f});
  }
}

// Draws again until the face differs from the current one: colour value 2 rules out index 1 and
// leaves 0, 2 and 3. At most one of four is ruled out, so the loop soon ends.
void Bubble::SetHoneyChipImg() {
  int index = 0;
  do {
    index = engine::Random::Range(0, 4);
    transform().SetLocalScale({1, 1, 1});
  } while (index + 1 == static_cast<int>(CurrentHoneyChipColorType));
  GameObject* faces[] = {Honeychip_Green, Honeychip_Purple, Honeychip_Red, Honeychip_Yellow};
  for (int i = 0; i < 4; ++i)
    if (faces[i]) faces[i]->SetActive(i == index);
  CurrentHoneyChipColorType = static_cast<Define_GamePlay::HoneyChipColorType>(index + 1);
}

GameObject* Bubble::SetRider(const char* templateName, CurrentObstacleKind kind, bool& flag, ObjectRef& field,
                             Vec3 localPos, Vec3 scale) {
  // Kind and flag are set whether or not a rider is spawned; the handle is what tells if there is
  // one.
  CurrentObstacle = kind;
  flag = true;
  GameObject* rider = SpawnOverlay(templateName, localPos, scale);
  field = ObjectRef(rider);
  return rider;
}

namespace {
// Starts a rider placed on `host`: its Init, then (for the riders that keep one) its host.
template <class R>
void StartRider(GameObject* rider, Bubble* host) {
  R* r = rider ? rider->GetComponent<R>() : nullptr;
  if (!r) return;
  r->Init();
  // Decided at compile time, so a rider class without SetHost still builds. Init has already run
  // by now and cannot count on this bubble being its host.
  if constexpr (requires { r->SetHost(host); }) r->SetHost(host);
}
}  // namespace

// The sound plays even if no rider can be spawned. SetRider is evaluated as an argument, so the
// rider is already placed when StartRider calls its Init. The other three riders follow the same
// pattern.
void Bubble::SetLadybugBubble() {
  AudioPlay_Manager::Ladybug_Appear();
  StartRider<Obstacle_Ladybug>(SetRider("Obstacle_Ladybug", CurrentObstacleKind::LadyBug, isLadybug, LadyBug_Transform,
                                         {0, 0, -4}, {2, 1.8f, 1.8f}),
                                this);
}
void Bubble::SetMosquitoBubble() {
  AudioPlay_Manager::Mosquito_Appear();
  StartRider<Obstacle_Mosquito>(SetRider("Obstacle_Mosquito", CurrentObstacleKind::Mosquito, isMosquito,
                                          Mosquito_Transform, {0, 0, -4}, {1, 1, 1}),
                                 this);
}
void Bubble::SetMiteBubble() {
  AudioPlay_Manager::Mite_Appear();
  StartRider<Obstacle_Mite>(
      SetRider("Obstacle_Mite", CurrentObstacleKind::Mite, isMite, Mite_Transform, {0, 0, -4}, {1.4f, 1.4f, 1.4f}), this);
}
void Bubble::SetFireFlyBubble() {
  AudioPlay_Manager::FireFly_Appear();
  StartRider<Obstacle_FireFly>(SetRider("Obstacle_FireFly", CurrentObstacleKind::FireFly, isFireFly, FireFly_Transform,
                                         {0.2f, 0.15f, -4}, {0.7f, 0.7f, 0.7f}),
                                this);
}

void Bubble::SetFireBall(int mode) {
  if (mode != 0) return;
  GameObject* aura = FireBall_Transform;
  // Walks by child position, not name: FireBall, then FireBall_Aura, then the glow picture. Adding
  // a child ahead of either in the template would light the wrong object.
  engine::Transform* first = aura ? aura->transform().GetChild(0) : nullptr;
  engine::Transform* inner = first ? first->GetChild(0) : nullptr;
  if (inner) inner->gameObject().SetActive(true);
}

// Closes a shot: the combo is removed, honey chips start rotating in that mode, the clear checks
// run, and only then does the next ball move up, provided one is left.
void Bubble::SetReadyState() {
  BoardLog::InGame("SetReadyState bubble");
  isShoot = isTriggerChecking = false;
  if (auto* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->RemoveCombo();
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip)
    if (GamePlay_BubbleSetter* setter = gamePlay_BubbleSetter.get()) setter->RotatingT3HoneyChipStart();
  if (auto* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager")) {
    clear->Before_ClearCheck();
    clear->Check_GameClear();
  }
  if (auto* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager"))
    if (shoot->BallsLeft() > 0) shoot->MoveToShootPoint();
}

void Bubble::ReturnBeforeColor() {
  if (CurrentBubbleType == BubbleType::Larva && gameObject().activeInHierarchy())
    StartRoutine("Larva_Disappear", Larva_Disappear());
  if (CurrentObstacleType == ObstacleType::O47) {
    if (auto* ice = ComponentOf<Obstacle_Ice>(Ice_Bubble)) ice->Ice_Obstacle_Broken();
    // Dropping the handle before SetBubbleImg keeps ReleaseOverlays from handing the breaking ice
    // straight back to the pool.
    Ice_Bubble.reset();
  }
  CurrentBubbleType = BeforeBubbleType;
  // The saved type is used up: another call without a newly saved one would set the bubble to
  // None.
  BeforeBubbleType = BubbleType::None;
  // The marker must be cleared first, or SetBubbleImg would see O47 on a colour and put new ice on
  // it.
  CurrentObstacleType = ObstacleType::None;
  SetBubbleImg();
}

void Bubble::ReturnSmokeColor() {
  // Cleared before SetBubbleImg so that it does not start the smoke anew. Smoke never replaced the
  // bubble's type, so there is no colour to restore.
  CurrentObstacleType = ObstacleType::None;
  if (auto* smoke = ComponentOf<Obstacle_Smoke>(Smoke_Transform)) smoke->SetAnimDestroy();
  SetBubbleImg();
}

// True only when a spawned object was really handed back. If it is gone or already despawned, the
// handle is left as it was and callers decide what else to clear.
bool Bubble::Release(ObjectRef& field) {
  GameObject* o = field.get();
  engine::Pool& pool = ThePool();
  if (!o || !pool.IsSpawned(*o)) return false;
  // Moved under the pool's root first, so the overlay does not stay a child of this bubble.
  o->transform().SetParent(&pool.root().transform());
  pool.Despawn(*o);
  field.reset();
  return true;
}

void Bubble::DespawnSpikeBubble() {
  Release(Spike_Bubble);
  // Shown even if there was nothing to release.
  ShowImage(true);
}

void Bubble::DespawnTornadoBubble() {
  Release(Tornado_Bubble);
  ShowImage(true);
}

void Bubble::DespawnIceBubble() {
  Release(Ice_Bubble);
  ShowImage(true);
}

void Bubble::DespawnLadybugBubble() {
  // Flag and kind change only after a real release, so a call without a spawned ladybug leaves
  // both alone.
  if (Release(LadyBug_Transform)) {
    isLadybug = false;
    CurrentObstacle = CurrentObstacleKind::None;
  }
}

void Bubble::DespawnMosquitoBubble() {
  if (Release(Mosquito_Transform)) {
    isMosquito = false;
    CurrentObstacle = CurrentObstacleKind::None;
  }
}

void Bubble::DespawnMiteBubble() {
  if (Release(Mite_Transform)) CurrentObstacle = CurrentObstacleKind::None;
  // Unlike the other riders, the mite loses its flag and handle even when nothing was released.
  isMite = false;
  Mite_Transform.reset();
}

void Bubble::DespawnFireFlyBubble() {
  GameObject* o = FireFly_Transform.get();
  // Tested here as well as in Release, so that the die sound plays only for a firefly that is
  // really being returned.
  if (!o || !ThePool().IsSpawned(*o)) return;
  AudioPlay_Manager::FireFly_Die();
  Release(FireFly_Transform);
  isFireFly = false;
  CurrentObstacle = CurrentObstacleKind::None;
}

void Bubble::DespawnCrystalBubble() {
  for (ObjectRef* field : {&CurrentCrystal_Effect, &NewCrystal_Effect}) {
    GameObject* o = field->get();
    if (o && ThePool().IsSpawned(*o)) {
      // Reset while still spawned, so the pooled crystal does not carry its animation into the
      // next use.
      if (auto* port = o->GetComponent<Obstacle_Crystal>()) port->SetInit();
      Release(*field);
      isCrystal = false;
      CurrentObstacle = CurrentObstacleKind::None;
    }
    // Empties the handle also when the object was no longer spawned, a case Release leaves
    // untouched.
    field->reset();
  }
}

void Bubble::DespawnSmokeBubble() {
  if (Release(Smoke_Transform)) {
    isSmoke = false;
    CurrentObstacle = CurrentObstacleKind::None;
  }
}

// Does not go through Release: the spawned state is not tested and the handle is emptied in every
// case.
void Bubble::DespawnSpider() {
  GameObject* o = Spider_Transform.get();
  if (o) {
    engine::Pool& pool = ThePool();
    o->transform().SetParent(&pool.root().transform());
    pool.Despawn(*o);
  }
  Spider_Transform.reset();
}

// No parent is changed and no field cleared, so a caller that keeps a handle to the effect has to
// drop it itself.
void Bubble::DespawnEffect(engine::Transform& effect) { ThePool().Despawn(effect.gameObject()); }
