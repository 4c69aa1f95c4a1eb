/*
 * Builds the object that carries the in-game tutorials: a dimmer, the panels and pages with their
 * buttons, and the pointing hands. Build walks one table in order, makes each row's object and
 * stores a reference to it in the Tutorial_Manager field the row names. That manager sits on the
 * template's root, and the buttons call its methods, so opening and closing pages is left to it.
 * The pieces start hidden or inside something hidden. AddTemplateStep adds a scene step, and that
 * step registers Build with the pool under kName.
 */
#include "stage/TutorialTemplate.h"

#include <map>
#include <string>

#include "board/GamePlayScene.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "stage/Tutorial_Manager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;
using TM = Tutorial_Manager;

namespace {

using scene::Child;

// The view is 6.4 x 9.6 units around the screen centre.
constexpr Vec2 kViewSize{6.4f, 9.6f};
// Local depths under the template's root (placed at world z -400).
constexpr float kDimmerZ = 75;   // world -325: behind the raised controls and the auras, in front of the rest
// Smaller z is nearer: a panel lies 95 units in front of the dimmer at 75, so the dimmer does not
// darken it.
constexpr float kPanelZ = -20;   // world -420
// 40 units in front of the panels, so a hand that reaches over a panel is drawn on top of it.
constexpr float kMarkerZ = -60;  // world -460, where the hands stand
// A panel's centre, and where a page shown while the player acts stands (above the cannon).
constexpr float kPanelY = 0.9f;
// A banner 1.1 high spans y -2.1 to -1.0, while a panel 3.0 high around 0.9 spans -0.6 to 2.4. The
// two do not overlap, and a banner leaves the middle of the view free.
constexpr float kBannerY = -1.55f;  // clear of the booster buttons below it
constexpr Vec2 kPanelSize{5.4f, 3.0f};
// Too low for a button, which a panel puts 0.95 below its centre; the banner rows in the table
// have none.
constexpr Vec2 kBannerSize{5.6f, 1.1f};
// Used for both the button's picture and its touch area, so the two stay equal when this changes.
constexpr Vec2 kButtonSize{1.7f, 0.62f};
constexpr Vec2 kHandSize{0.8f, 1.07f};
constexpr engine::Color kInk{0.35f, 0.2f, 0.05f, 1};

// Holder is an empty object that only groups pages. Panel has a title, a text and usually a
// button; Banner is a strip with a text alone.
enum class Look { Holder, Panel, Banner };
// Chooses the Tutorial_Manager method that the page's button calls. None means no button: the
// holders, the banners and "tutorial_WimbroFriends" have it, so nothing built here lets the player
// close those.
enum class Control { None, Ok, After8Ok, HoneyChip, HoneyChipAfter, Close5, Close61, Close411 };

// One row of the panel table. Adding a tutorial page takes a row here and a matching ObjectRef
// field in Tutorial_Manager.
struct PanelArt {
  const char* name;
  // Pointer to the manager's field for this panel; Build writes the reference through it, so no
  // code per panel is needed.
  ObjectRef TM::*field;
  // Decides the parent and with it the local position. The name alone does not make a page:
  // "tutorial_411_1" and "tutorial_411_2" have no holder and hang directly on the root.
  const char* holder;  // the tutorial's panel that holds this page, or nullptr
  Look look;
  Control control;
  // Shown on a Panel only; the title of a Holder or a Banner is not read.
  const char* title;
  const char* text;
};

// Every panel in declaration order; a holder comes before its pages.
const PanelArt kPanels[] = {
    {"tutorial_1", &TM::tutorial_1, nullptr, Look::Panel, Control::Ok, "Pop the bubbles",
     "Touch to aim and let go to shoot.\nThree or more bubbles of one colour\npop together."},
    {"tutorial_2", &TM::tutorial_2, nullptr, Look::Panel, Control::Ok, "Free the bees",
     "Bees hang under the bubbles.\nPop what holds them up and they drop.\nDrop every bee to clear the stage."},
    {"tutorial_3", &TM::tutorial_3, nullptr, Look::Panel, Control::Ok, "Swap",
     "Tap the waiting bubble to swap it\nwith the one in the cannon."},
    {"tutorial_4", &TM::tutorial_4, nullptr, Look::Panel, Control::Ok, "Four colours",
     "From here on four colours fill the board.\nThink ahead: your bubbles are counted!"},
    {"tutorial_5", &TM::tutorial_5, nullptr, Look::Holder, Control::None, "", ""},
    {"tutorial_5_step1", &TM::tutorial_5_step1, "tutorial_5", Look::Panel, Control::Ok, "Aiming",
     "Touch and hold above the cannon:\nthe dotted line shows where\nthe bubble will go."},
    {"tutorial_5_step2", &TM::tutorial_5_step2, "tutorial_5", Look::Panel, Control::Close5, "Aiming",
     "Bubbles bounce off the side walls.\nBelow the cannon, pull back like a sling.\nLet go to shoot."},
    {"tutorial_6", &TM::tutorial_6, nullptr, Look::Holder, Control::None, "", ""},
    {"tutorial_6_step1", &TM::tutorial_6_step1, "tutorial_6", Look::Panel, Control::Ok, "Rainbow ball",
     "Here is a free Rainbow ball!\nTap the Rainbow button to load it."},
    {"tutorial_6_step2", &TM::tutorial_6_step2, "tutorial_6", Look::Banner, Control::None, "",
     "The rainbow ball pops every colour it touches.\nAim and shoot!"},
    {"tutorial_8_pre", &TM::tutorial_8_pre, nullptr, Look::Panel, Control::Ok, "Insects",
     "Insects hide in some bubbles.\nPop such a bubble and the insect\ncomes out onto the field."},
    {"tutorial_8", &TM::tutorial_8, nullptr, Look::Holder, Control::None, "", ""},
    {"tutorial_8_step1", &TM::tutorial_8_step1, "tutorial_8", Look::Panel, Control::After8Ok, "Swatter",
     "A fly is out! Here is a free Swatter.\nIt clears every insect on the field."},
    {"tutorial_8_step2", &TM::tutorial_8_step2, "tutorial_8", Look::Banner, Control::None, "",
     "Tap the Swatter to chase the fly away."},
    {"tutorial_10", &TM::tutorial_10, nullptr, Look::Panel, Control::Ok, "Beehives",
     "Beehives hang among the bubbles.\nDrop them to collect them."},
    {"tutorial_11", &TM::tutorial_11, nullptr, Look::Panel, Control::Ok, "Stone blocks",
     "Stone blocks do not pop.\nPop the bubbles around them\nto bring them down."},
    {"tutorial_12", &TM::tutorial_12, nullptr, Look::Panel, Control::Ok, "Long aim guide",
     "Here is a free Long Guide!\nTap it: the dotted line grows longer\nfor the rest of the stage."},
    {"tutorial_16", &TM::tutorial_16, nullptr, Look::Panel, Control::Ok, "Pots",
     "Drop bubbles into the pot\nto reach the goal."},
    {"tutorial_21", &TM::tutorial_21, nullptr, Look::Panel, Control::Ok, "The queen",
     "Drop the honeycombs to beat the queen.\nShe strikes back every few shots!"},
    {"tutorial_22", &TM::tutorial_22, nullptr, Look::Holder, Control::None, "", ""},
    {"tutorial_22_step1", &TM::tutorial_22_step1, "tutorial_22", Look::Panel, Control::Ok, "Honey dipper",
     "Here is a free Honey Dipper!\nIt pops any bubble you tap."},
    {"tutorial_22_step2", &TM::tutorial_22_step2, "tutorial_22", Look::Banner, Control::None, "",
     "Tap the Honey Dipper, then tap a bubble."},
    {"tutorial_26", &TM::tutorial_26, nullptr, Look::Holder, Control::None, "", ""},
    {"tutorial_26_step1", &TM::tutorial_26_step1, "tutorial_26", Look::Panel, Control::Ok, "Fireball",
     "Here is a free Fireball!\nIt flies through the board\npopping everything it touches."},
    {"tutorial_26_step2", &TM::tutorial_26_step2, "tutorial_26", Look::Banner, Control::None, "",
     "Tap the Fireball button, then shoot."},
    {"tutorial_31", &TM::tutorial_31, nullptr, Look::Panel, Control::Ok, "Butterflies",
     "A butterfly rests on the board\nfor a few shots, then flies away."},
    {"tutorial_41", &TM::tutorial_41, nullptr, Look::Panel, Control::Ok, "Spiders",
     "A spider spins webs on the bubbles\naround it. Pop its bubble to be rid of it."},
    {"tutorial_51", &TM::tutorial_51, nullptr, Look::Panel, Control::Ok, "Every kind of bee",
     "Bees come in four colours.\nDrop them all to clear the stage."},
    {"tutorial_61", &TM::tutorial_61, nullptr, Look::Holder, Control::None, "", ""},
    {"tutorial_61_step1", &TM::tutorial_61_step1, "tutorial_61", Look::Panel, Control::Ok, "Drop them",
     "Bubbles that fall into the pots\nscore more than bubbles that pop."},
    {"tutorial_61_step2", &TM::tutorial_61_step2, "tutorial_61", Look::Panel, Control::Close61, "Drop them",
     "Pop the bubbles that hold a big group\nand the whole group falls."},
    {"tutorial_71", &TM::tutorial_71, nullptr, Look::Panel, Control::Ok, "Stars",
     "Score more to earn up to three stars.\nThe gauge at the top shows how far you are."},
    {"tutorial_81", &TM::tutorial_81, nullptr, Look::Panel, Control::Ok, "Honey",
     "Boosters you have run out of\ncan be bought with honey."},
    {"tutorial_91", &TM::tutorial_91, nullptr, Look::Panel, Control::Ok, "Five more bubbles",
     "Out of bubbles before the goal?\nFive more cost a little honey."},
    {"tutorial_111", &TM::tutorial_111, nullptr, Look::Panel, Control::Ok, "Combos",
     "Pop bubbles with shot after shot\nto build a combo."},
    {"tutorial_131", &TM::tutorial_131, nullptr, Look::Panel, Control::Ok, "Mosquitoes",
     "A mosquito turns its bubble to stone\nwhen its count runs out. Pop it first!"},
    {"tutorial_151", &TM::tutorial_151, nullptr, Look::Panel, Control::Ok, "Fireflies",
     "A firefly changes the colour\nof its bubble every turn."},
    {"tutorial_171", &TM::tutorial_171, nullptr, Look::Panel, Control::Ok, "Mites",
     "A mite turns its bubble to stone\nand jumps to another one."},
    {"tutorial_191", &TM::tutorial_191, nullptr, Look::Panel, Control::Ok, "Stink bugs",
     "A stink bug makes the cannon\nfire two shots on its own."},
    {"tutorial_211", &TM::tutorial_211, nullptr, Look::Panel, Control::Ok, "Cicadas",
     "A cicada lets the cannon aim\nto one side only for a few turns."},
    {"tutorial_231", &TM::tutorial_231, nullptr, Look::Panel, Control::Ok, "Flybugs",
     "A flybug sits on the waiting bubble:\nno swapping until it leaves."},
    {"tutorial_251", &TM::tutorial_251, nullptr, Look::Panel, Control::Ok, "Ants",
     "Ants carry the outer pots away\nfor a few turns."},
    {"tutorial_271", &TM::tutorial_271, nullptr, Look::Panel, Control::Ok, "Beetles",
     "Beetles and scorpions eat falling bubbles\nbefore they reach the pots."},
    {"tutorial_291", &TM::tutorial_291, nullptr, Look::Panel, Control::Ok, "Dung beetles",
     "A dung beetle covers your bubbles:\nyou cannot see their colour for a while."},
    {"tutorial_292", &TM::tutorial_292, nullptr, Look::Panel, Control::HoneyChip, "Honey chips",
     "Land a bubble of a chip's colour\non the ring around it to break the chip."},
    {"tutorial_296", &TM::tutorial_296, nullptr, Look::Panel, Control::HoneyChipAfter, "Break them all",
     "A bubble of the wrong colour\nchanges the chip's colour.\nBreak every chip to clear the stage."},
    {"tutorial_311", &TM::tutorial_311, nullptr, Look::Panel, Control::Ok, "Stick insects",
     "A stick insect holds a row of bubbles\nand moves it about."},
    {"tutorial_331", &TM::tutorial_331, nullptr, Look::Panel, Control::Ok, "Ladybugs",
     "A ladybug rides a bubble\nfor a few turns."},
    {"tutorial_351", &TM::tutorial_351, nullptr, Look::Panel, Control::Ok, "Ice",
     "Ice holds a bubble fast.\nPop a bubble next to it to break the ice."},
    {"tutorial_371", &TM::tutorial_371, nullptr, Look::Panel, Control::Ok, "Smoke",
     "Smoke hides a bubble.\nPop a bubble next to it to clear the smoke."},
    {"tutorial_391", &TM::tutorial_391, nullptr, Look::Panel, Control::Ok, "Crystals",
     "A crystal bubble changes\nbetween two colours."},
    {"tutorial_411_1", &TM::tutorial_411_1, nullptr, Look::Panel, Control::Ok, "Fever",
     "Keep your combo going\nand the fever starts."},
    {"tutorial_411_2", &TM::tutorial_411_2, nullptr, Look::Panel, Control::Close411, "Fever",
     "The longer the combo,\nthe bigger the cheer!"},
    {"tutorial_431", &TM::tutorial_431, nullptr, Look::Panel, Control::Ok, "Boosters",
     "Stuck? Every booster can be bought\nwith honey during play."},
    {"tutorial_451", &TM::tutorial_451, nullptr, Look::Panel, Control::Ok, "Well done!",
     "You have seen it all.\nKeep popping!"},
    {"tutorial_WimbroFriends", &TM::tutorial_WimbroFriends, nullptr, Look::Panel, Control::None, "Friends",
     "A friend joins you on this stage!"},
};

// Ties a plain marker object to the manager's field that keeps it, in the same way as PanelArt but
// without any contents.
struct Named {
  const char* name;
  ObjectRef TM::*field;
};
// The hands: each a pointing-hand picture, hidden until its tutorial places it.
constexpr Named kHands[] = {{"Tutorial_Touch_3", &TM::Tutorial_Touch_3},
                            {"Tutorial_Touch_6", &TM::Tutorial_Touch_6},
                            {"Tutorial_Touch_8", &TM::Tutorial_Touch_8},
                            {"Tutorial_Touch_12", &TM::Tutorial_Touch_12},
                            {"Tutorial_Touch_22_1st", &TM::Tutorial_Touch_22_1st},
                            {"Tutorial_Touch_22_2st", &TM::Tutorial_Touch_22_2st},
                            {"Tutorial_Touch_26", &TM::Tutorial_Touch_26}};
// Hole markers the template carries; nothing shows or moves them.
constexpr Named kHoles[] = {{"Tutorial_Hole_8", &TM::Tutorial_Hole_8}, {"Tutorial_Hole_12", &TM::Tutorial_Hole_12}};

engine::TextRenderer& Text(GameObject& parent, const std::string& name, const std::string& text, Vec3 localPos,
                           float size) {
  GameObject& o = Child(parent, name, localPos);
  return o.AddComponent<engine::TextRenderer>(text, size, kInk);
}

// Returns the hand switched off; a caller that wants it visible with its parent has to switch it
// on again.
GameObject& Hand(GameObject& parent, const std::string& name, Vec3 localPos) {
  GameObject& o = Child(parent, name, localPos);
  o.AddComponent<engine::SpriteRenderer>("Tutorial_Hand").SetDrawSize(kHandSize);
  o.SetActive(false);
  return o;
}

// The panel's one control, bound to its handler.
void AddControl(GameObject& panel, const std::string& panelName, Control control, TM& tm) {
  // Leaves before anything is created, so a page without a control has no button object at all.
  if (control == Control::None) return;
  // Affects only the button's name and its caption. For example "tutorial_5_step2" gets
  // "Btn_Close_tutorial_5_step2" with "Got it", while "tutorial_5_step1" gets
  // "Btn_OK_tutorial_5_step1" with "OK". Which method is called is chosen in the switch below.
  const bool closes = control == Control::Close5 || control == Control::Close61 || control == Control::Close411;
  // The button is 0.62 high, so it spans 0.64 to 1.26 below the panel's centre and stays inside
  // the panel, whose lower edge is at 1.5. The z of -1 puts it in front of the panel's picture and
  // texts.
  GameObject& button = Child(panel, (closes ? "Btn_Close_" : "Btn_OK_") + panelName, {0, -0.95f, -1});
  button.AddComponent<engine::SpriteRenderer>("Btn_Tutorial_OK").SetDrawSize(kButtonSize);
  auto& ui = button.AddComponent<engine::UIControl>(kButtonSize);
  Text(button, button.name() + "_Text", closes ? "Got it" : "OK", {0, 0.03f, -0.5f}, 0.28f).SetBold(true);
  // The handlers hold the manager by reference, so a button must not outlive the root object that
  // carries it. A new Control value needs a case here, or its button would do nothing when
  // clicked.
  switch (control) {
    case Control::Ok: ui.onClick.Add([&tm] { tm.Click_OK_BT(); }); break;
    case Control::After8Ok: ui.onClick.Add([&tm] { tm.Tutorial_After8_ClickOk(); }); break;
    case Control::HoneyChip: ui.onClick.Add([&tm] { tm.SetHoneyChipAfterTutorial(); }); break;
    case Control::HoneyChipAfter: ui.onClick.Add([&tm] { tm.SetHoneyChipAfterTutorial_After(); }); break;
    case Control::Close5: ui.onClick.Add([&tm] { tm.Popup_Close_Tutorial5(); }); break;
    case Control::Close61: ui.onClick.Add([&tm] { tm.Popup_Close_Tutorial61(); }); break;
    case Control::Close411: ui.onClick.Add([&tm] { tm.Popup_Close_Tutorial411(); }); break;
    // Already handled by the return at the top; listed so that the switch names every value.
    case Control::None: break;
  }
}

// Makes one table row's object under the given parent. inHolder must say whether that parent is a
// holder, because the position is worked out differently then; the caller stores the result and
// hides it.
GameObject& BuildPanel(GameObject& parent, const PanelArt& art, bool inHolder, TM& tm) {
  const std::string name = art.name;
  // A holder takes the standard panel place and gets no picture, text or button, so whatever else
  // its row says is ignored.
  if (art.look == Look::Holder) return Child(parent, name, {0, kPanelY, kPanelZ});
  // A page inside a holder stands at the holder's place; a banner lower down, above the cannon.
  const float y = art.look == Look::Banner ? kBannerY : kPanelY;
  // The holder already stands at y 0.9 and z -20, so a page inside it takes only the difference. A
  // panel page gets y 0.9 - 0.9 = 0; a banner page gets -1.55 - 0.9 = -2.45, which brings it back
  // to -1.55 under the root. The depth is 0 for the same reason.
  GameObject& panel = Child(parent, name, {0, inHolder ? y - kPanelY : y, inHolder ? 0 : kPanelZ});
  if (art.look == Look::Banner) {
    panel.AddComponent<engine::SpriteRenderer>("Tutorial_Banner").SetDrawSize(kBannerSize);
    // The text lies 0.5 in front of the picture; at equal depth it could end up behind it.
    Text(panel, name + "_Text", art.text, {0, 0, -0.5f}, 0.2f);
  } else {
    panel.AddComponent<engine::SpriteRenderer>("Tutorial_Panel").SetDrawSize(kPanelSize);
    Text(panel, name + "_Title", art.title, {0, 0.95f, -0.5f}, 0.34f).SetBold(true);
    Text(panel, name + "_Text", art.text, {0, 0.12f, -0.5f}, 0.2f);
  }
  AddControl(panel, name, art.control, tm);
  return panel;
}

}  // namespace

// Makes a complete, closed tutorial object in the given world. The order matters: the manager
// comes first because the buttons bind to it, then the panels, then the markers, one of which
// hangs on a finished page.
GameObject& TutorialTemplate::Build(engine::World& world) {
  GameObject& root = world.CreateObject(kName);
  TM& tm = root.AddComponent<TM>();

  // With the root at z -400 the dimmer lies at -400 + 75 = -325. Its control covers the whole
  // view, so while it is on it can take touches meant for what lies behind it.
  GameObject& dim = Child(root, "Black_BG", {0, 0, kDimmerZ});
  dim.AddComponent<engine::SpriteRenderer>("Img_Popup_Blind").SetDrawSize(kViewSize);
  dim.AddComponent<engine::UIControl>(kViewSize);
  dim.SetActive(false);
  tm.Black_BG = ObjectRef(&dim);

  // Finds panels by name while the table is being worked through, first for the parents of pages
  // and later for the page that gets the second rainbow hand.
  std::map<std::string, GameObject*> built;
  for (const PanelArt& art : kPanels) {
    // at() throws if the holder has not been built yet, so a row that stands before its holder, or
    // misspells it, stops the build instead of hanging the page in the wrong place.
    GameObject* holder = art.holder ? built.at(art.holder) : nullptr;
    GameObject& panel = BuildPanel(holder ? *holder : root, art, holder != nullptr, tm);
    built[art.name] = &panel;
    // Writes to the field the row names, so two rows with the same field would leave only the
    // later panel reachable through the manager.
    tm.*art.field = ObjectRef(&panel);
    // Pages start hidden inside their shown holder; a tutorial switches both on.
    panel.SetActive(false);
  }

  // All hands start at the centre of the view, at the marker depth, and are switched off by Hand.
  for (const Named& h : kHands) tm.*h.field = ObjectRef(&Hand(root, h.name, {0, 0, kMarkerZ}));
  // The second hand of the rainbow tutorial shows with its second page, where the ball should go.
  // Where the rainbow ball should be aimed, and where the honey dipper should strike: over the board.
  GameObject& aimAt = Child(root, "Tutorial_Pos_6", {0, 1.2f, kMarkerZ});
  // An empty object that only marks a position. The manager gets the reference, and the second
  // hand below is placed from it too.
  tm.Tutorial_Touch_6_Sub_Pos = ObjectRef(&aimAt);
  tm.Tutorial_Touch_22_Sub_Pos = ObjectRef(&Child(root, "Tutorial_Pos_22", {0, 2.4f, kMarkerZ}));
  // Hangs on the page rather than on the root, so it appears and disappears with that page and
  // needs no switching of its own.
  GameObject& subHand = Hand(*built.at("tutorial_6_step2"), "Tutorial_Touch_6_Sub", {});
  // Set as a world position because the parent is not the root: the page stands at y -1.55 and z
  // -20 under the root, so reaching the mark at 1.2 and -60 gives a local offset of 2.75 and -40.
  subHand.transform().SetPosition(aimAt.transform().position());
  // Undoes the hiding done by Hand. The page is still off, so the hand stays out of sight until
  // the page and its holder are shown.
  subHand.SetActive(true);
  tm.Tutorial_Touch_6_Sub = ObjectRef(&subHand);
  // The markers have no picture; they are made and switched off so that the manager's fields refer
  // to real objects.
  for (const Named& h : kHoles) {
    GameObject& o = Child(root, h.name, {0, 0, kMarkerZ});
    o.SetActive(false);
    tm.*h.field = ObjectRef(&o);
  }
  return root;
}

// Keeps a template already registered under this name, so repeated scene builds register it once.
// The pool gets the Build function itself, and nothing is built at this point.
void TutorialTemplate::Register() {
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  if (!pool.HasTemplate(kName)) pool.RegisterTemplate(kName, Build);
}

// The step is added once, whatever the number of calls. Its order of 180 puts it ahead of the
// stage managers at 300, so the template is known to the pool before they are created. The scene
// root passed to the step is not used, because the template belongs to the pool and not to the
// scene.
void TutorialTemplate::AddTemplateStep() {
  if (!GamePlayScene::HasStep("stage.tutorials.templates"))
    GamePlayScene::AddStep("stage.tutorials.templates", 180, [](GameObject&) { Register(); });
}
