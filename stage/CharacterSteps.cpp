/*
 * Adds one build step to the play scene that creates the shooter character, the combo text and the
 * fever presentation, then connects them to the components that use them. BuildCharacter finds its
 * parents by name and falls back to a wider parent when one is missing, so a reduced scene still
 * gets its objects. The words and glow pictures start hidden, and their references are stored in
 * the fever component. The combo manager is wired last, because it needs the fever component and
 * the text object to exist already.
 */
#include "stage/CharacterSteps.h"

#include <string>

#include "board/GamePlayScene.h"
#include "board/PotSceneSteps.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "stage/Darari.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_Fever.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

namespace {

using scene::Child;
using scene::Under;

// The character sits at the left wall above the pot row, clear of the pots and the next-bubble slot.
constexpr Vec3 kCharacterPos{-2.5f, -2.75f, 0};
constexpr float kCharacterScale = 0.5f;
// Praise words and fever effects in the middle of the board, in front of the bubbles.
constexpr float kPraiseY = 0.8f;
// A smaller z is nearer the viewer, so -320 also puts the praise in front of the combo text, which
// is created at -315.
constexpr float kPresentationZ = -320.0f;
constexpr float kOverlayY = -4.25f;

// A hidden text object.
ObjectRef Word(GameObject& parent, const std::string& name, const char* text, Vec3 pos, float size,
               engine::Color color) {
  // The text is configured first and the object switched off last; the caller keeps the reference,
  // through which the hidden word can be shown later.
  GameObject& o = Child(parent, name, pos);
  auto& t = o.AddComponent<engine::TextRenderer>(text, size, color);
  t.SetBold(true);
  o.SetActive(false);
  return ObjectRef(&o);
}

// A hidden picture.
ObjectRef Glow(GameObject& parent, const std::string& name, const char* sprite, Vec3 pos, engine::Color color) {
  GameObject& o = Child(parent, name, pos);
  o.AddComponent<engine::SpriteRenderer>(sprite, color);
  o.SetActive(false);
  return ObjectRef(&o);
}

void BuildCharacter(GameObject& root) {
  // "GameScale" holds the play area. Without it the character and the praise hang directly under
  // the root, at the same local positions.
  GameObject* areaP = Under(root, "GameScale");
  GameObject& area = areaP ? *areaP : root;

  GameObject& character = Child(area, "Darari_Set", kCharacterPos);
  character.transform().SetLocalScale({kCharacterScale, kCharacterScale, 1});
  character.AddComponent<engine::SpriteRenderer>("Darari");
  auto& animator = character.AddComponent<engine::Animator>();
  // Count itself is left out, so the loop makes six states, 0 to 5. Each state's name comes from
  // Darari::Name, the same text DarariAnimation_Manager fires as the trigger, so a new kind needs
  // its name there and no change here.
  for (int k = 0; k < static_cast<int>(Darari::Darari_AnimType::Count); ++k)
    animator.AddState(std::string(Darari::Name(static_cast<Darari::Darari_AnimType>(k)))).sprite = "Darari";
  animator.SetDefaultState("Default");
  auto& darari = character.AddComponent<DarariAnimation_Manager>();
  // Handing the animator over here spares Set3DAnimation its own lookup on the game object.
  darari.charAnimator = engine::Ref<engine::Animator>(&animator);

  // This starting position is provisional: the combo manager moves the text to the popped bubble,
  // at the same z of -315, each time it shows it.
  GameObject& comboText = Child(root, "Combo_Eff", {0, 0, -315});
  comboText.AddComponent<engine::TextRenderer>("", 0.45f, engine::Color{1, 0.9f, 0.3f, 1}).SetBold(true);
  comboText.SetActive(false);

  GameObject& feverObj = Child(root, "GamePlay_Fever", {});
  auto& fever = feverObj.AddComponent<GamePlay_Fever>();
  GameObject& praise = Child(area, "Fever_Set", {0, kPraiseY, kPresentationZ});
  const engine::Color gold{1, 0.85f, 0.2f, 1};
  const engine::Color pink{1, 0.45f, 0.7f, 1};
  // Each row ties a member of the fever component to its object name and its displayed word. The
  // loop below writes through `field`, so a new praise word needs one more row and no further
  // assignment.
  struct Praise {
    ObjectRef* field;
    const char* name;
    const char* word;
  } words[] = {{&fever.Great_Anim, "Great_Anim", "Great!"},
               {&fever.Amazing_Anim, "Amazing_Anim", "Amazing!"},
               {&fever.WimbroFever_Anim, "WimbroFever_Anim", "Fever!"},
               {&fever.Perfect_Anim, "Perfect_Anim", "Perfect!"},
               {&fever.Fantastic_Anim, "Fantastic_Anim", "Fantastic!"},
               {&fever.SuperWimbroFever_Anim, "SuperWimbroFever_Anim", "Super Fever!"},
               {&fever.Awesome_Anim, "Awesome_Anim", "Awesome!"},
               {&fever.Terrific_Anim, "Terrific_Anim", "Terrific!"},
               {&fever.Genius_Anim, "Genius_Anim", "Genius!"},
               {&fever.Wimbrotastic_Anim, "Wimbrotastic_Anim", "Fevertastic!"}};
  for (const Praise& p : words) *p.field = Word(praise, p.name, p.word, {0, 0, 0}, 0.7f, gold);
  fever.WimbroFever_StartEff = Word(praise, "WimbroFever_StartEff", "FEVER", {0, -0.9f, 0}, 1.0f, gold);
  fever.SuperWimbroFever_StartEff =
      Word(praise, "SuperWimbroFever_StartEff", "SUPER FEVER", {0, -0.9f, 0}, 1.0f, pink);
  fever.WimbroFever_Eff = Glow(praise, "WimbroFever_Eff", "Eff_Honeywave", {0, -2.0f, 0}, gold);
  fever.SuperWimbroFever_Eff = Glow(praise, "SuperWimbroFever_Eff", "Eff_Honeywave", {0, -2.0f, 0}, pink);

  // The overlays belong to the pot row; when "Pot_Set" is missing they go under the play area
  // instead.
  GameObject* row = Under(area, "Pot_Set");
  GameObject& pots = row ? *row : area;
  ObjectRef* normal[] = {&fever.WimbroFever_Pot_1_Normal, &fever.WimbroFever_Pot_2_Normal,
                         &fever.WimbroFever_Pot_4_Normal, &fever.WimbroFever_Pot_5_Normal};
  ObjectRef* purple[] = {&fever.WimbroFever_Pot_1_Purple, &fever.WimbroFever_Pot_2_Purple,
                         &fever.WimbroFever_Pot_4_Purple, &fever.WimbroFever_Pot_5_Purple};
  // Pot 3 has no overlay. `normal` and `purple` are indexed by the loop counter and kPotX by pot
  // number minus one: i = 2 gives pot 4, x from kPotX[3], and the object name
  // "WimbroFever_Pot_4_Normal". The three arrays must keep the same order.
  const int potNumbers[] = {1, 2, 4, 5};
  for (int i = 0; i < 4; ++i) {
    const int pot = potNumbers[i];
    const Vec3 at{PotSceneSteps::kPotX[pot - 1], kOverlayY, 0.4f};
    const std::string n = std::to_string(pot);
    *normal[i] = Glow(pots, "WimbroFever_Pot_" + n + "_Normal", "Eff_Combo", at, gold);
    *purple[i] = Glow(pots, "WimbroFever_Pot_" + n + "_Purple", "Eff_Combo", at, {0.75f, 0.45f, 1, 1});
  }

  // A scene without a combo manager is accepted: the objects are built but stay unconnected.
  // Otherwise the manager must have been created by an earlier step, or this lookup misses it.
  if (GameObject* comboObj = Under(root, "GamePlay_ComboManager"))
    if (auto* combo = comboObj->GetComponent<GamePlay_ComboManager>()) {
      combo->gamePlay_Fever = engine::Ref<GamePlay_Fever>(&fever);
      combo->Combo_Eff = ObjectRef(&comboText);
      combo->Combo_Eff_Txt = engine::Ref<engine::TextRenderer>(comboText.GetComponent<engine::TextRenderer>());
    }
}

}  // namespace

void CharacterSteps::Add() {
  // The check on the step's name makes repeated calls harmless; a second registration would build
  // the character twice.
  if (!GamePlayScene::HasStep("stage.character")) GamePlayScene::AddStep("stage.character", 310, BuildCharacter);
}
