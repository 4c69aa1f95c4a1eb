/*
 * Builds the parts of the play screen that stand over the board: the score strip with its star
 * gauge, the goal card and the options gear. Add only registers two builder steps; when the scene
 * is built, the pool templates come first and the HUD comes after the stage managers, because the
 * HUD writes references to its objects into them. Two small components then keep the picture
 * current: GaugeFill follows the gauge's mask, and CardTexts follows the mode cards. The score
 * strip must be built before the gear, which hangs on the same "Top_UI" object.
 */
#include "stage/StageHudSteps.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/GamePlayScene.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/Btn_Option.h"
#include "shell/OptionGear.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/InGame_PopupManager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;

namespace {

using scene::Child;
using scene::Under;

// The top strip of the screen, above the board's first row.
constexpr float kTopBarY = 4.55f;
// The gauge: 2.23 units long from its holder; the mask stands 0.3 left of the filled end.
constexpr float kGaugeLength = 2.23f;
// The mask's local x therefore runs from -0.3 for an empty gauge to 2.23 - 0.3 = 1.93 for a full
// one.
constexpr float kGaugeMaskOffset = 0.3f;
constexpr float kGaugeHeight = 0.18f;

// The scale applies to x and y only; z stays at 1, so depths set below the picture keep their
// values.
GameObject& Picture(GameObject& parent, const std::string& name, const char* sprite, Vec3 localPos, float scale) {
  GameObject& o = Child(parent, name, localPos);
  o.transform().SetLocalScale({scale, scale, 1});
  o.AddComponent<engine::SpriteRenderer>(sprite);
  return o;
}

// The text starts empty. Callers either fill it at once with SetText or, like the goal card's
// sentence lines, hand its pointer to a manager.
engine::TextRenderer& Text(GameObject& parent, const std::string& name, Vec3 localPos, float size) {
  GameObject& o = Child(parent, name, localPos);
  return o.AddComponent<engine::TextRenderer>("", size, engine::Color{0.35f, 0.2f, 0.05f, 1});
}

// Draws the gauge's fill from its start to where the mask stands.
class GaugeFill : public engine::Component {
 public:
  // The gauge's only input: moving this object sets the fill, and the component itself never moves
  // it.
  ObjectRef mask;
  engine::SpriteRenderer* fill = nullptr;

 protected:
  void LateUpdate() override {
    GameObject* m = mask.get();
    if (!m || !fill) return;
    // With the mask at x 0.815 the width is 0.815 + 0.3 = 1.115, half the gauge. The clamp covers
    // a mask that overshoots either end, so the width is never negative and never longer than the
    // back plate.
    const float width = std::clamp(m->transform().localPosition().x + kGaugeMaskOffset, 0.0f, kGaugeLength);
    // A width of almost nothing hides the sprite instead of giving it an empty size. A new gauge
    // has its mask at -0.3, so it starts with no fill.
    fill->SetEnabled(width > 0.001f);
    if (width > 0.001f) fill->SetDrawSize({width, kGaugeHeight});
  }
};

// Shows each sentence's text item while one of the cards it serves shows.
class CardTexts : public engine::Component {
 public:
  // Each entry pairs one text item with all the cards it serves; one shown card is enough to show
  // the text.
  std::vector<std::pair<ObjectRef, std::vector<ObjectRef>>> items;

 protected:
  void LateUpdate() override {
    for (auto& [text, cards] : items) {
      GameObject* t = text.get();
      if (!t) continue;
      bool on = false;
      // A card whose object is gone counts as not shown.
      for (const ObjectRef& c : cards)
        if (GameObject* o = c.get(); o && o->activeSelf()) on = true;
      // Switches only on a change, so a text already in the right state is left alone each frame.
      if (t->activeSelf() != on) t->SetActive(on);
    }
  }
};

// ---- Templates ----

GameObject& BuildScoreStar(engine::World& w) {
  GameObject& root = w.CreateObject("Eff_scorestar");
  root.AddComponent<engine::SpriteRenderer>("Eff_scorestar");
  engine::ParticleEmitter::Settings s;
  s.sprite = "Particle_Star";
  s.duration = 1.3f;
  s.burst = 16;
  s.rate = 12;
  s.speed = 1.5f;
  s.startSize = 0.3f;
  GameObject& sparks = w.CreateObject("Eff_scorestar_Particle", &root);
  sparks.AddComponent<engine::ParticleEmitter>(s);
  return root;
}

GameObject& BuildStarObj(engine::World& w) {
  GameObject& root = w.CreateObject("Star_Obj");
  root.AddComponent<engine::SpriteRenderer>("Star_Obj");
  return root;
}

// Unlike the other two templates this one has no picture: the emitter sits on the root itself.
GameObject& BuildScoreStarGet(engine::World& w) {
  GameObject& root = w.CreateObject("Eff_scorestar_get");
  engine::ParticleEmitter::Settings s;
  s.sprite = "Particle_Star";
  s.duration = 0.3f;
  s.burst = 10;
  s.speed = 1.2f;
  s.startSize = 0.2f;
  root.AddComponent<engine::ParticleEmitter>(s);
  return root;
}

// A template already registered under one of these names is kept, so running the step again
// replaces nothing.
void RegisterTemplates() {
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  if (!pool.HasTemplate("Eff_scorestar")) pool.RegisterTemplate("Eff_scorestar", BuildScoreStar);
  if (!pool.HasTemplate("Star_Obj")) pool.RegisterTemplate("Star_Obj", BuildStarObj);
  if (!pool.HasTemplate("Eff_scorestar_get")) pool.RegisterTemplate("Eff_scorestar_get", BuildScoreStarGet);
}

// ---- The score HUD ----

void BuildScoreHud(GameObject& root) {
  // An existing "Top_UI" is used where it stands; otherwise one is made here. BuildOptions later
  // looks up the same object.
  GameObject* top = Under(root, "Top_UI");
  if (!top) top = &Child(root, "Top_UI", {0, 0, -50});
  // With "Top_UI" at the centre, the strip reaches up to y 4.55 + 0.25 = 4.8, the top edge of a
  // view 9.6 units high. Its z of 1 keeps it behind the score text and the gauge at z 0.
  GameObject& bar = Picture(*top, "Score_Bar", "UI_Square", {0, kTopBarY, 1}, 1);
  bar.GetComponent<engine::SpriteRenderer>()->SetDrawSize({6.4f, 0.5f});
  bar.GetComponent<engine::SpriteRenderer>()->SetColor({1.0f, 0.93f, 0.75f, 0.85f});

  engine::TextRenderer& score = Text(*top, "Current_Score_txt", {-1.9f, kTopBarY, 0}, 0.3f);
  score.SetText("0");
  score.SetBold(true);

  // The holder's own x is the empty end of the gauge; the mask, the fill width and the star places
  // are all measured from it.
  GameObject& gauge = Child(*top, "Score_Guage", {0.3f, kTopBarY, 0});
  GameObject& back = Child(gauge, "Score_Guage_Back", {kGaugeLength / 2, 0, 0.5f});
  back.AddComponent<engine::SpriteRenderer>("UI_Gauge_Back").SetDrawSize({kGaugeLength, kGaugeHeight});
  GameObject& fillObj = Child(gauge, "Score_Guage_Fill", {0, 0, 0.4f});
  auto& fillSprite = fillObj.AddComponent<engine::SpriteRenderer>("UI_Gauge_Fill");
  GameObject& mask = Child(gauge, "Score_Guage_Mask", {-kGaugeMaskOffset, 0, 0});
  auto& fill = gauge.AddComponent<GaugeFill>();
  fill.mask = ObjectRef(&mask);
  fill.fill = &fillSprite;

  GameObject* on[3];
  GameObject* off[3];
  for (int k = 1; k <= 3; ++k) {
    // The stars split the gauge into thirds, at x of about 0.74, 1.49 and 2.23, so the third
    // stands at the full end. The places are fixed and do not come from a stage's score limits.
    const float x = kGaugeLength * k / 3;
    off[k - 1] = &Picture(gauge, "star_" + std::to_string(k) + "_Off", "Img_Star_Empty", {x, 0, -0.1f}, 0.4f);
    // The lit star lies 0.1 nearer than the empty one at the same place, so switching it on covers
    // the empty one.
    on[k - 1] = &Picture(gauge, "star_" + std::to_string(k) + "_On", "Img_Star", {x, 0, -0.2f}, 0.4f);
    on[k - 1]->SetActive(false);
  }
  GameObject& effects = Child(root, "Effect_Set");

  GameObject* managerObj = Under(root, "GamePlay_ScoreManager");
  GamePlay_ScoreManager* manager = managerObj ? managerObj->GetComponent<GamePlay_ScoreManager>() : nullptr;
  // Without a score manager the strip is still built and shows 0, but nothing is handed over and
  // the stars stay unlit.
  if (!manager) return;
  manager->Current_Score_txt_Port = &score;
  manager->star_1_On_Port = on[0];
  manager->star_2_On_Port = on[1];
  manager->star_3_On_Port = on[2];
  manager->star_1_Off_Port = off[0];
  manager->star_2_Off_Port = off[1];
  manager->star_3_Off_Port = off[2];
  manager->Score_Guage_Mask_Port = &mask;
  manager->Effect_Set = &effects;
}

// ---- The goal card ----

void BuildGoalCard(GameObject& root) {
  GameObject& holder = Child(root, "Popup_GameMode", {0, 0, -300});
  auto& card = holder.AddComponent<InGame_PopupManager>();

  GameObject& dim = Picture(holder, "Black_BG", "Img_Popup_Blind", {0, 0, 1}, 1);
  dim.AddComponent<engine::UIControl>(Vec2{6.4f, 9.6f});
  dim.SetActive(false);

  GameObject& bg = Child(holder, "Popup_BG", {0, 0.5f, 0});
  bg.AddComponent<engine::SpriteRenderer>("UI_Panel").SetDrawSize({2.8f, 1.4f});
  // The background starts at zero size as well as hidden, so showing the card takes both switching
  // it on and raising its scale.
  bg.transform().SetLocalScale({0, 0, 0});
  bg.SetActive(false);

  struct CardArt {
    const char* name;
    const char* title;
    const char* icon;
    // Names the manager's field that receives this card, which lets one loop fill five different
    // fields.
    ObjectRef InGame_PopupManager::*slot;
  };
  const CardArt cards[] = {
      {"Popup_PlugMode", "Beehives", "Honey", &InGame_PopupManager::Popup_PlugMode},
      {"Popup_CollectMode", "Bees", "Bee", &InGame_PopupManager::Popup_CollectMode},
      {"Popup_EndlessMode", "Pots", "wb2m_ingame_pot", &InGame_PopupManager::Popup_EndlessMode},
      {"Popup_BossMode", "Queen", "Queen", &InGame_PopupManager::Popup_BossMode},
      {"Popup_HoneyChipMode", "Honeychips", "HoneyChip", &InGame_PopupManager::Popup_HoneyChipMode},
  };
  // Each row makes a holder with an icon and a title named after it, such as
  // "Popup_BossMode_Icon". All five stand at the same place, so they would overlap if more than
  // one were on.
  for (const CardArt& c : cards) {
    GameObject& o = Child(bg, c.name, {0, 0, -0.1f});
    Picture(o, std::string(c.name) + "_Icon", c.icon, {0, 0.15f, 0}, 1.2f);
    Text(o, std::string(c.name) + "_Title", {0, 0.55f, 0}, 0.14f).SetText(c.title);
    o.SetActive(false);
    card.*c.slot = ObjectRef(&o);
  }

  // The sentence lines: one text item serves the Collect and Endless cards, one the Boss and HoneyChip
  // cards, shown with them.
  auto& plug = Text(bg, "PlugMode_Text", {0, -0.35f, -0.2f}, 0.16f);
  auto& collect = Text(bg, "CollectMode_Text", {0, -0.35f, -0.2f}, 0.16f);
  auto& boss = Text(bg, "BossMode_Text", {0, -0.35f, -0.2f}, 0.16f);
  card.PlugMode_Text = &plug;
  card.CollectMode_Text = &collect;
  card.BossMode_Text = &boss;
  auto& texts = bg.AddComponent<CardTexts>();
  // The lists copy the card references, so this must come after the loop that fills them; copied
  // earlier, they would not point to the cards.
  texts.items = {{ObjectRef(&plug.gameObject()), {card.Popup_PlugMode}},
                 {ObjectRef(&collect.gameObject()), {card.Popup_CollectMode, card.Popup_EndlessMode}},
                 {ObjectRef(&boss.gameObject()), {card.Popup_BossMode, card.Popup_HoneyChipMode}}};
  // All cards are off at this point, so their sentences start off too.
  for (auto* t : {&plug, &collect, &boss}) t->gameObject().SetActive(false);
  card.Popup_BG = ObjectRef(&bg);
  card.Black_BG = ObjectRef(&dim);
}

// ---- The options gear ----

// The gear sits at the right end of the top strip; its children fan out down the right edge, over the
// board, the notice child nearest.
constexpr Vec3 kGearPos{2.94f, kTopBarY, -10};

// Without "Top_UI" no gear is made. The stage controller and the clear manager receive the same
// gear, and either one is passed over if it is not there.
void BuildOptions(GameObject& root) {
  GameObject* top = Under(root, "Top_UI");
  if (!top) return;
  Btn_Option& gear = OptionGear::Build(*top, kGearPos, OptionGear::Screen::Play);
  if (auto* main = root.GetComponent<GamePlay_Main>()) main->Option_Port = engine::Ref<Btn_Option>(&gear);
  if (GameObject* clearObj = Under(root, "GamePlay_GameClearManager"))
    if (auto* clear = clearObj->GetComponent<GamePlay_GameClearManager>())
      clear->btn_Option_Port = engine::Ref<Btn_Option>(&gear);
}

void BuildHud(GameObject& root) {
  BuildScoreHud(root);
  BuildGoalCard(root);
  BuildOptions(root);
}

}  // namespace

// Each step is checked by its own name, so a repeated call adds neither twice.
void StageHudSteps::Add() {
  if (!GamePlayScene::HasStep("stage.hud.templates"))
    GamePlayScene::AddStep("stage.hud.templates", 170, [](GameObject&) { RegisterTemplates(); });
  if (!GamePlayScene::HasStep("stage.hud")) GamePlayScene::AddStep("stage.hud", 320, BuildHud);
}
