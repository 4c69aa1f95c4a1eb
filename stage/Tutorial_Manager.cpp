/*
 * Picks the tutorial for a stage and walks its panels from opening to closing. Force_Start clears
 * what an earlier stage left, reads the level and hands it to Open, which shows the panels through
 * Show and PopIn. Taps then reach Click_OK_BT or a closing handler; where a panel leaves through
 * PopOut, the animation ends in SetActiveFalsePopup, which switches that panel off and may open a
 * follow-up. A booster button's depth decides whether its hand may appear, so the button must be
 * raised before the hint is requested and lowered before the hint is hidden. These steps share
 * isTutorialViewing, isClick and the dimmer.
 */
#include "stage/Tutorial_Manager.h"

#include <functional>
#include <initializer_list>

#include "board/Bubble.h"
#include "board/Define_GamePlay.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "data/Preference_Manager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/input/UIControl.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using GPD = GamePlayDatas;
using TM = Tutorial_Manager;

namespace {

// World depths of the controls a tutorial lifts in front of its dimmer and puts back behind it.
constexpr float kRaisedZ = -450;
constexpr float kNormalZ = -320;
// Depth at which the OK of level 3 puts "Translate_Bubble" back after Tutorial_HoleSetting raised
// it.
constexpr float kSwapRestZ = -110;
// A booster button counts as raised while its local depth is below this.
constexpr float kRaisedLocalZ = -100;
// A hand sits this much in front of what it points at.
constexpr float kHandLift = 10;
// Equals the length of a pop-out, 0.05 s of swelling plus 0.5 s of shrinking, so the guard covers
// the time a closing panel is still on screen. Change the two together.
constexpr double kOkGuardSeconds = 0.55;
constexpr double kHintDelaySeconds = 0.1;

// Routine names serve as keys: ClearLeftovers stops the pending hint and click guard by the same
// names they were started under.
constexpr const char* kHintRoutine = "Delayland";
constexpr const char* kGuardRoutine = "delayOKtime";

// The tutorials in the order the stage start tests them (26 comes last).
constexpr int kChain[] = {1,   2,   3,   4,   5,   6,   8,   10,  11,  12,  16,  21,  22,  31,  41,  51,  61,  71,  81, 91,
                          111, 131, 151, 171, 191, 211, 231, 251, 271, 291, 311, 331, 351, 371, 391, 411, 431, 451, 26};

// Every level that has a seen flag, tutorials or not.
constexpr int kSeenFlagLevels[] = {1,   2,   3,   4,   5,   6,   7,   8,   10,  11,  12,  16,  21,  22,  26,
                                   31,  41,  51,  61,  71,  81,  91,  101, 111, 131, 151, 171, 191, 211, 231,
                                   251, 271, 291, 292, 296, 311, 331, 351, 371, 391, 411, 431, 451};

// The tutorials of one plain panel, "tutorial_<level>", opened and closed alike.
struct SinglePanel {
  int level;
  ObjectRef TM::*panel;
};
// Every kChain level without its own case in Open needs a row here, because Open and Click_OK_BT
// find the panel through SinglePanelOf. Levels with pages or extra work, such as 6 or 61, stay out
// so that their own branches handle them.
constexpr SinglePanel kSinglePanels[] = {
    {1, &TM::tutorial_1},     {2, &TM::tutorial_2},     {4, &TM::tutorial_4},     {10, &TM::tutorial_10},
    {11, &TM::tutorial_11},   {16, &TM::tutorial_16},   {21, &TM::tutorial_21},   {31, &TM::tutorial_31},
    {41, &TM::tutorial_41},   {51, &TM::tutorial_51},   {71, &TM::tutorial_71},   {81, &TM::tutorial_81},
    {91, &TM::tutorial_91},   {111, &TM::tutorial_111}, {131, &TM::tutorial_131}, {151, &TM::tutorial_151},
    {171, &TM::tutorial_171}, {191, &TM::tutorial_191}, {211, &TM::tutorial_211}, {231, &TM::tutorial_231},
    {251, &TM::tutorial_251}, {271, &TM::tutorial_271}, {291, &TM::tutorial_291}, {311, &TM::tutorial_311},
    {331, &TM::tutorial_331}, {351, &TM::tutorial_351}, {371, &TM::tutorial_371}, {391, &TM::tutorial_391},
    {431, &TM::tutorial_431}, {451, &TM::tutorial_451},
};
// The single panels the OK closes before the level-26 test, and after it.
constexpr int kEarlyPlainCloses[] = {1, 2, 4, 10, 11, 16, 21};

// Every panel, in declaration order.
constexpr ObjectRef TM::*kPanels[] = {
    &TM::tutorial_1,        &TM::tutorial_2,        &TM::tutorial_3,        &TM::tutorial_4,
    &TM::tutorial_5,        &TM::tutorial_5_step1,  &TM::tutorial_5_step2,  &TM::tutorial_6,
    &TM::tutorial_6_step1,  &TM::tutorial_6_step2,  &TM::tutorial_8_pre,    &TM::tutorial_8,
    &TM::tutorial_8_step1,  &TM::tutorial_8_step2,  &TM::tutorial_10,       &TM::tutorial_11,
    &TM::tutorial_12,       &TM::tutorial_16,       &TM::tutorial_21,       &TM::tutorial_22,
    &TM::tutorial_22_step1, &TM::tutorial_22_step2, &TM::tutorial_26,       &TM::tutorial_26_step1,
    &TM::tutorial_26_step2, &TM::tutorial_31,       &TM::tutorial_41,       &TM::tutorial_51,
    &TM::tutorial_61,       &TM::tutorial_61_step1, &TM::tutorial_61_step2, &TM::tutorial_71,
    &TM::tutorial_81,       &TM::tutorial_91,       &TM::tutorial_111,      &TM::tutorial_131,
    &TM::tutorial_151,      &TM::tutorial_171,      &TM::tutorial_191,      &TM::tutorial_211,
    &TM::tutorial_231,      &TM::tutorial_251,      &TM::tutorial_271,      &TM::tutorial_291,
    &TM::tutorial_292,      &TM::tutorial_296,      &TM::tutorial_311,      &TM::tutorial_331,
    &TM::tutorial_351,      &TM::tutorial_371,      &TM::tutorial_391,      &TM::tutorial_411_1,
    &TM::tutorial_411_2,    &TM::tutorial_431,      &TM::tutorial_451,      &TM::tutorial_WimbroFriends,
};

// The panels that only hold the pages of a tutorial: they count as showing while one of their pages does.
struct PageHolder {
  ObjectRef TM::*holder;
  ObjectRef TM::*step1;
  ObjectRef TM::*step2;
};
// Read by ActivePanelNames alone. A new tutorial with two pages needs a row here, or its holder
// would be listed even when neither page shows.
constexpr PageHolder kHolders[] = {
    {&TM::tutorial_5, &TM::tutorial_5_step1, &TM::tutorial_5_step2},
    {&TM::tutorial_6, &TM::tutorial_6_step1, &TM::tutorial_6_step2},
    {&TM::tutorial_8, &TM::tutorial_8_step1, &TM::tutorial_8_step2},
    {&TM::tutorial_22, &TM::tutorial_22_step1, &TM::tutorial_22_step2},
    {&TM::tutorial_26, &TM::tutorial_26_step1, &TM::tutorial_26_step2},
    {&TM::tutorial_61, &TM::tutorial_61_step1, &TM::tutorial_61_step2},
};

// The hands, which a stage start hides.
constexpr ObjectRef TM::*kHands[] = {&TM::Tutorial_Touch_3,       &TM::Tutorial_Touch_6,      &TM::Tutorial_Touch_8,
                                     &TM::Tutorial_Touch_12,      &TM::Tutorial_Touch_22_1st, &TM::Tutorial_Touch_22_2st,
                                     &TM::Tutorial_Touch_26};

// Tests the object's own switch, not its parents': a page left on inside a hidden holder still
// counts as active here. An empty reference counts as inactive.
bool IsActive(const ObjectRef& ref) {
  GameObject* o = ref.get();
  return o && o->activeSelf();
}

void SetShown(const ObjectRef& ref, bool on) {
  if (GameObject* o = ref.get()) o->SetActive(on);
}

// Changes only the depth, in world space, so the object keeps its place on screen whatever its
// parent's position.
void SetWorldZ(const ObjectRef& ref, float z) {
  GameObject* o = ref.get();
  if (!o) return;
  Vec3 p = o->transform().position();
  o->transform().SetPosition({p.x, p.y, z});
}

// A hand shown in front of what it points at.
void PointAt(const ObjectRef& hand, const ObjectRef& target) {
  GameObject* h = hand.get();
  GameObject* t = target.get();
  if (!h || !t) return;
  // The target's depth is copied once, so the target must already be at its final depth. A button
  // raised to -450 gets its hand at -460; pointing first and raising afterwards would leave the
  // hand behind the button.
  Vec3 p = t->transform().position();
  h->transform().SetPosition({p.x, p.y, p.z - kHandLift});
  h->SetActive(true);
}

// Moves `what` to where `to` stands, without showing it.
void MoveTo(const ObjectRef& what, const ObjectRef& to) {
  GameObject* w = what.get();
  GameObject* t = to.get();
  if (w && t) w->transform().SetPosition(t->transform().position());
}

// Reads local depth although SetWorldZ writes world depth, so the result also depends on where the
// button's parent stands. A missing button is neither raised nor lowered, which means its hand is
// neither shown nor hidden.
bool IsRaised(const ObjectRef& button) {
  GameObject* o = button.get();
  return o && o->transform().localPosition().z < kRaisedLocalZ;
}

bool IsLowered(const ObjectRef& button) {
  GameObject* o = button.get();
  return o && o->transform().localPosition().z > kRaisedLocalZ;
}

bool IsPortraitScreen() {
  const engine::ScreenOrientation o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}

engine::Tween ScaleStep(engine::Transform& tr, Vec3 to, float seconds) {
  return engine::Tweens::LocalScale(tr, to, seconds).SetEase(engine::Ease::InOutQuad);
}

// A missing stage record, a missing gid or text that does not parse gives 0. That level is not in
// kChain, so such a stage opens no level tutorial.
int StageLevel() {
  const auto& game = GPD::JSONGameRootData().game;
  if (!game || !game->gid) return 0;
  return GameUtils::ParseInt(*game->gid).value_or(0);
}

}  // namespace

// ---- showing and closing panels ----

namespace {

// The pop-in of a panel: it is switched on and its scale bounces to (1, 1, 1) in 0.5 s; `done` runs when
// the last step completes, and `settle` (when given) then takes its own scale to (1, 1, 1) in 0.2 s.
void PopIn(const engine::Ref<Tutorial_Manager>& self, const ObjectRef& panel, std::function<void(TM&)> done = {},
           const ObjectRef& settle = {}) {
  // With no panel nothing plays and `done` does not run, so whatever the callback would set up,
  // such as a touch hint, is skipped too.
  GameObject* o = panel.get();
  if (!o) return;
  o->SetActive(true);
  engine::Transform& tr = o->transform();
  // The completion callback hangs on this step, not on the whole sequence: it fires at 0.05 + 0.1
  // + 0.15 + 0.2 = 0.5 s, before `settle` starts.
  engine::Tween last = ScaleStep(tr, {1, 1, 1}, 0.2f);
  if (done)
    last.OnComplete([self, done] {
      // The manager may be gone by the time the tween completes, so it is held through a Ref and
      // looked up again here.
      if (TM* me = self.get()) done(*me);
    });
  engine::Sequence seq = engine::Tweens::NewSequence()
                             .Append(ScaleStep(tr, {1.2f, 1.2f, 1}, 0.05f))
                             .Append(ScaleStep(tr, {1.2f, 1.1f, 1}, 0.1f))
                             .Append(ScaleStep(tr, {1.1f, 1.2f, 1}, 0.15f))
                             .Append(last);
  // The extra step belongs to the same sequence, whose target is the panel, so killing the panel's
  // tweens drops this step as well.
  if (GameObject* s = settle.get()) seq.Append(ScaleStep(s->transform(), {1, 1, 1}, 0.2f));
  seq.SetTarget(*o);
}

// The pop-out of a panel: its scale swells, then shrinks to nothing in 0.5 s, and the after-close routine
// runs with the panel. A pop-in of the same panel still running ends first, so that its completion step
// cannot act after the panel has closed.
void PopOut(const engine::Ref<Tutorial_Manager>& self, const ObjectRef& panel) {
  GameObject* o = panel.get();
  if (!o) return;
  engine::Tweens::Kill(*o);
  engine::Transform& tr = o->transform();
  engine::Tweens::NewSequence()
      .Append(ScaleStep(tr, {1.2f, 1.2f, 1}, 0.05f))
      .Append(ScaleStep(tr, {0, 0, 0}, 0.5f).OnComplete([self, panel] {
        // The panel is still switched on when this runs. SetActiveFalsePopup relies on that to
        // tell which page has just closed, and switches it off last.
        if (TM* me = self.get()) me->SetActiveFalsePopup({panel});
      }))
      .SetTarget(*o);
}

}  // namespace

// ---- the stage start ----

void Tutorial_Manager::Force_Start() {
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_Main, "GamePlay");
  if (!Tutorial_Touch_6_Sub_Pos.get()) Tutorial_Touch_6_Sub_Pos = ObjectRef(FindSceneObject("Tutorial_Pos_6"));
  if (!Tutorial_Touch_22_Sub_Pos.get()) Tutorial_Touch_22_Sub_Pos = ObjectRef(FindSceneObject("Tutorial_Pos_22"));

  // The link is set before any tutorial is chosen, so the shooting side can reach this component
  // even on a stage that opens none.
  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) shoot->tutorial_Manager = engine::Ref<TM>(this);
  gameLevel = StageLevel();

  // A stage left while a tutorial was up (the player quit from a page that lets touches through, or the
  // scene was switched while a panel or its click guard was still timing) leaves nothing behind.
  ClearLeftovers();

  // Honey chip mode comes first and ignores the level number. Once 292 has been seen, the mode
  // falls through to the level chain like any other stage.
  if (GPD::GameMode == GPD::GameMode_HoneyChip && !Preference_Manager::GetTutorialView(292)) {
    Show({tutorial_292}, tutorial_292);
    Preference_Manager::SetTutorialView(292, 1);
    return;
  }
  // Levels in the chain are distinct, so the first match settles the matter: an unseen tutorial
  // opens, a seen one leaves the stage without any. A level outside the chain, such as 7, runs
  // through the loop and shows nothing.
  for (int level : kChain) {
    if (level != gameLevel) continue;
    if (!Preference_Manager::GetTutorialView(level)) Open(level);
    return;
  }
}

void Tutorial_Manager::ClearLeftovers() {
  // Stopping the guard routine and clearing isClick belong together. With the routine stopped,
  // nothing else would lower the flag, and TakeClick would refuse every later tap.
  StopRoutine(kHintRoutine);
  StopRoutine(kGuardRoutine);
  isClick = false;
  isTutorialViewing = false;
  for (ObjectRef TM::*p : kPanels)
    if (GameObject* o = (this->*p).get()) {
      // Tweens are killed before the panel is hidden; otherwise a pop-out from the earlier stage
      // could finish later and run SetActiveFalsePopup against the new level.
      engine::Tweens::Kill(*o);
      o->SetActive(false);
    }
  for (ObjectRef TM::*h : kHands) SetShown(this->*h, false);
  // The OK of level 6 lets touches through the dimmer. The touch box is restored here because a
  // stage left at that point does not reach Popup_Close_Tutorial6.
  SetDimmerTouchable(true);
  SetShown(Black_BG, false);
}

void Tutorial_Manager::Open(int level) {
  const engine::Ref<TM> self(this);
  switch (level) {
    case 3:
      if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) shoot->tutorial_Manager = self;
      Show({tutorial_3}, tutorial_3, [](TM& me) { me.Tutorial_HoleSetting(); });
      break;
    case 5:
      if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) shoot->tutorial_Manager = self;
      Show({tutorial_5, tutorial_5_step1}, tutorial_5);
      return;  // the cannon marks it seen at the player's first touch
    case 6:
      // The hand follows the animation: the pop-in completes at 0.5 s, SetTouchPointStart then
      // starts Delayland, and the hand appears about 0.1 s later, at 0.6 s. By then the button has
      // been raised by the lines below, as the hint requires.
      Show({tutorial_6, tutorial_6_step1}, tutorial_6_step1, [](TM& me) { me.SetTouchPointStart(); });
      GrantBooster(1);
      // On a landscape screen the button keeps its depth, and no hand is requested for a button
      // that is not raised.
      if (IsPortraitScreen()) SetWorldZ(BoosterButton(1), kRaisedZ);
      break;
    case 8:
      Show({tutorial_8_pre}, tutorial_8_pre);
      if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) {
        // Only the introductory panel opens now. The flag and the link prepare the second part,
        // and Tutorial_After8_View takes both back when it runs.
        destroy->isFirstFlyTutorial = true;
        destroy->tutorial_Manager = self;
      }
      is8TutorialpreView = false;
      break;
    case 12:
      Show({tutorial_12}, tutorial_12, [](TM& me) { me.SetTouchPointStart(); });
      GrantBooster(2);
      if (IsPortraitScreen()) SetWorldZ(BoosterButton(2), kRaisedZ);
      break;
    case 22:
      Show({tutorial_22, tutorial_22_step1}, tutorial_22_step1);
      break;
    case 26: {
      // The page pops in and its holder is scaled to full size afterwards, through the `settle`
      // step.
      Show({tutorial_26, tutorial_26_step1}, tutorial_26_step1, [](TM& me) { me.Tutorial_HoleSetting(); }, tutorial_26);
      GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
      if (Bubble* ready = shoot ? shoot->mReadyBubble.get() : nullptr) {
        ready->Init();
        ready->CurrentBubbleType = Define_GamePlay::BubbleType::Green_Bubble;
        ready->SetBubbleImg();
        ready->gameObject().SetActive(true);
      }
      GPD::isOscarTutorial = false;
      break;
    }
    case 61:
      Show({tutorial_61, tutorial_61_step1}, tutorial_61);
      break;
    case 411:
      Show({tutorial_411_1}, tutorial_411_1);
      return;  // marked seen when its second panel opens
    default: {
      // A level with neither a case above nor a row in kSinglePanels returns here, with nothing
      // shown and no seen flag written.
      const ObjectRef* panel = SinglePanelOf(level);
      if (!panel) return;
      Show({*panel}, *panel);
      break;
    }
  }
  // Levels that break out of the switch are marked seen on opening, not on closing, so a player
  // who leaves midway does not get the tutorial again. Levels 5 and 411 return earlier and skip
  // this.
  Preference_Manager::SetTutorialView(level, 1);
}

void Tutorial_Manager::Show(std::initializer_list<ObjectRef> panels, const ObjectRef& popTarget,
                            std::function<void(Tutorial_Manager&)> done, const ObjectRef& settle) {
  isTutorialViewing = true;
  SetShown(Black_BG, true);
  // A page is visible only while its holder is on, so callers pass both; `popTarget` is the one
  // that gets animated.
  for (const ObjectRef& p : panels) SetShown(p, true);
  PopIn(engine::Ref<TM>(this), popTarget, std::move(done), settle);
}

void Tutorial_Manager::PlainClose(const ObjectRef& panel) {
  SetShown(Black_BG, false);
  PopOut(engine::Ref<TM>(this), panel);
  // The flag drops while the panel is still shrinking. For level 411 the after-close step raises
  // it again about 0.55 s later, when the second panel opens.
  isTutorialViewing = false;
}

// The returned pointer refers to a member of this component and is valid only as long as the
// component lives.
const ObjectRef* Tutorial_Manager::SinglePanelOf(int level) const {
  for (const SinglePanel& s : kSinglePanels)
    if (s.level == level) return &(this->*s.panel);
  return nullptr;
}

// ---- boosters ----

ObjectRef Tutorial_Manager::BoosterButton(int item) {
  GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  if (!fx) return {};
  switch (item) {
    case 1: return fx->Item_Ranbow_BT_Port;
    case 2: return fx->Item_LongGuide_BT_Port;
    case 3: return fx->Item_Hammer_BT_Port;
    case 4: return fx->Item_Swatter_BT_Port;
    case 5: return fx->Item_FireBall_BT_Port;
    default: return {};
  }
}

void Tutorial_Manager::GrantBooster(int item) {
  // Without a user record no piece is granted, yet the item manager below still redraws its counts
  // and gets its link. An item outside 1 to 5 changes no count.
  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) {
    auto& info = users->Data().ItemInfo;
    engine::Observable<int32_t>* counts[] = {&info.item_1, &info.item_2, &info.item_3, &info.item_4, &info.item_5};
    if (item >= 1 && item <= 5) {
      engine::Observable<int32_t>& count = *counts[item - 1];
      count = count.Value() + 1;
    }
    users->Save();
  }
  if (GamePlay_ItemManager* items = FindIfEmpty(gamePlay_ItemManager, "GamePlay_ItemManager")) {
    items->SetItemCountText();
    items->tutorial_Manager = engine::Ref<TM>(this);
  }
}

// Does not look up GamePlay_Main itself, being const: callers fill gamePlay_Main with FindIfEmpty
// first, or an empty reference reads as "not portrait".
bool Tutorial_Manager::IsPortraitUI() const {
  GamePlay_Main* main = gamePlay_Main.get();
  GameObject* ui = main ? main->Portrait_UI.get() : nullptr;
  return ui && ui->activeInHierarchy();
}

// Affects touches only; the dimmer stays visible or hidden as it was. The setting outlasts the
// panel, so whoever switches it off needs a matching close that switches it on.
void Tutorial_Manager::SetDimmerTouchable(bool on) {
  if (GameObject* dim = Black_BG.get())
    if (auto* control = dim->GetComponent<engine::UIControl>()) control->SetEnabled(on);
}

// ---- touch hints ----

void Tutorial_Manager::SetTutorialTouchPoint(int level) {
  if (level == 3) {
    PointAt(Tutorial_Touch_3, ObjectRef(FindSceneObject("Translate_Bubble")));
    return;
  }
  // Maps the level to its booster: 6 gives 1, 8 gives 4, 12 gives 2, 22 gives 3, and anything
  // above 25 gives 5. Other levels, such as 7, give 0 and get no hand.
  const int item = level == 6 ? 1 : level == 8 ? 4 : level == 12 ? 2 : level == 22 ? 3 : level > 25 ? 5 : 0;
  if (item == 0) return;
  FindIfEmpty(gamePlay_Main, "GamePlay");
  // The test runs at the moment of the call, not after the delay, so the button must be raised
  // before this method is called.
  if (!IsPortraitUI() || !IsRaised(BoosterButton(item))) return;
  StartRoutine(kHintRoutine, Delayland(item, 1));
}

void Tutorial_Manager::SetTouchPointStart() { SetTutorialTouchPoint(gameLevel); }

void Tutorial_Manager::Tutorial_HoleSetting() {
  if (gameLevel != 3) return;
  // The bubble is raised before the hand is placed, because the hand takes its depth from the
  // bubble: -450 gives -460.
  SetWorldZ(ObjectRef(FindSceneObject("Translate_Bubble")), kRaisedZ);
  SetTutorialTouchPoint(3);
}

void Tutorial_Manager::SetTutorialTouchPointOff() {
  if (gameLevel == 3) {
    SetShown(Tutorial_Touch_3, false);
    return;
  }
  struct Hint {
    int level, item;
    ObjectRef TM::*hand;
  } const hints[] = {{6, 1, &TM::Tutorial_Touch_6},
                     {8, 4, &TM::Tutorial_Touch_8},
                     {12, 2, &TM::Tutorial_Touch_12},
                     {22, 3, &TM::Tutorial_Touch_22_1st}};
  for (const Hint& h : hints) {
    if (h.level != gameLevel) continue;
    FindIfEmpty(gamePlay_Main, "GamePlay");
    // The hand goes away only if the button is already back at rest. Callers therefore lower the
    // button first; in the reverse order it would still count as raised and the hand would stay.
    if (IsPortraitUI() && IsLowered(BoosterButton(h.item))) SetShown(this->*h.hand, false);
  }
}

engine::Routine Tutorial_Manager::Delayland(int item, int orientation) {
  co_await engine::Seconds(kHintDelaySeconds);
  if (orientation != 1) co_return;
  switch (item) {
    case 1:
      PointAt(Tutorial_Touch_6, BoosterButton(1));
      // This object is only moved to its marker; unlike the hand above, it is not switched on.
      MoveTo(Tutorial_Touch_6_Sub, Tutorial_Touch_6_Sub_Pos);
      break;
    case 2: PointAt(Tutorial_Touch_12, BoosterButton(2)); break;
    case 3:
      PointAt(Tutorial_Touch_22_1st, BoosterButton(3));
      MoveTo(Tutorial_Touch_22_2st, Tutorial_Touch_22_Sub_Pos);
      break;
    case 4: PointAt(Tutorial_Touch_8, BoosterButton(4)); break;
    case 5: PointAt(Tutorial_Touch_26, BoosterButton(5)); break;
    default: break;
  }
}

// ---- OK and the closing handlers ----

bool Tutorial_Manager::TakeClick() {
  if (isClick) return false;
  isClick = true;
  StartRoutine(kGuardRoutine, delayOKtime());
  return true;
}

engine::Routine Tutorial_Manager::delayOKtime() {
  co_await engine::Seconds(kOkGuardSeconds);
  isClick = false;
}

void Tutorial_Manager::Click_OK_BT() {
  if (!TakeClick()) return;
  AudioPlay_Manager::Btn_Click();
  // While this panel is up, the tap makes its sound and holds the guard, but no tutorial closes.
  if (IsActive(tutorial_WimbroFriends)) return;

  const engine::Ref<TM> self(this);
  // The lookup result is dereferenced without a test, so every level in kEarlyPlainCloses must
  // also have a row in kSinglePanels.
  for (int level : kEarlyPlainCloses)
    if (gameLevel == level) return PlainClose(*SinglePanelOf(level));
  switch (gameLevel) {
    case 3:
      SetWorldZ(ObjectRef(FindSceneObject("Translate_Bubble")), kSwapRestZ);
      SetTutorialTouchPointOff();
      PlainClose(tutorial_3);
      return;
    case 5:
      // The second page appears at full size while the first is still shrinking. The dimmer and
      // isTutorialViewing stay on until Popup_Close_Tutorial5.
      PopOut(self, tutorial_5_step1);
      SetShown(tutorial_5_step2, true);
      return;
    case 6:
      SetWorldZ(BoosterButton(1), kNormalZ);
      SetTutorialTouchPointOff();
      if (GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager"))
        shoot->tutorial_Manager = self;
      PopOut(self, tutorial_6_step1);
      SetShown(tutorial_6_step2, true);
      // The dimmer still shows, but touches pass through it so that the rainbow ball can be shot.
      SetDimmerTouchable(false);
      return;
    // Closes only the introduction; the swatter panel comes later through Tutorial_After8_View.
    case 8: PlainClose(tutorial_8_pre); return;
    case 12:
      SetWorldZ(BoosterButton(2), kNormalZ);
      SetTutorialTouchPointOff();
      PlainClose(tutorial_12);
      return;
    case 22:
      GrantBooster(3);
      PopOut(self, tutorial_22_step1);
      SetShown(tutorial_22_step2, true);
      // No hint is requested here. SetActiveFalsePopup asks for it when the page has shrunk away,
      // so the hand shows about 0.55 + 0.1 = 0.65 s after the tap. The button must be raised by
      // then.
      SetWorldZ(BoosterButton(3), kRaisedZ);
      return;
    default: break;
  }
  // Tested before the single panels, and by the visible panel as well as the level, so an open
  // tutorial_26 takes the tap.
  if (gameLevel >= 26 && IsActive(tutorial_26)) {
    GrantBooster(5);
    PopOut(self, tutorial_26_step1);
    SetShown(tutorial_26_step2, true);
    SetWorldZ(BoosterButton(5), kRaisedZ);
    // Requested directly rather than by the after-close routine, so it has to follow the raise on
    // the line above.
    SetTutorialTouchPoint(26);
    return;
  }
  if (gameLevel > 26)
    if (const ObjectRef* panel = SinglePanelOf(gameLevel)) return PlainClose(*panel);
  if (gameLevel == 61) {
    // Only the first page leaves. SetActiveFalsePopup pops in the second when this one has
    // finished, and the dimmer stays on in between.
    PopOut(self, tutorial_61_step1);
  } else if (gameLevel == 411) {
    PlainClose(tutorial_411_1);
  }
}

void Tutorial_Manager::SetActiveFalsePopup(const std::vector<ObjectRef>& panels) {
  // For level 8 this also runs after the introductory panel, when the swatter button has not been
  // raised, so no hand appears. After the swatter page closes the button is raised and the hand
  // follows.
  if (gameLevel == 8 || gameLevel == 22) SetTutorialTouchPoint(gameLevel);
  // Works only because the closing panel is switched off at the end of this method. When the whole
  // tutorial_61 closes later, its first page is already off and the second is not popped in again.
  if (gameLevel == 61 && IsActive(tutorial_61_step1)) PopIn(engine::Ref<TM>(this), tutorial_61_step2);
  // Runs after any pop-out in this mode while 296 is unseen, which is how the second panel follows
  // 292. Setting the flag at once keeps the close of 296 from opening it again.
  if (GPD::GameMode == GPD::GameMode_HoneyChip && !Preference_Manager::GetTutorialView(296)) {
    Show({tutorial_296}, tutorial_296);
    Preference_Manager::SetTutorialView(296, 1);
  }
  // The first panel left flag 411 unset for this test. It is set here, so closing the second panel
  // does not reopen it.
  if (GPD::currentPlayLevel == 411 && !Preference_Manager::GetTutorialView(411)) {
    Show({tutorial_411_2}, tutorial_411_2);
    Preference_Manager::SetTutorialView(411, 1);
  }
  for (const ObjectRef& p : panels) SetShown(p, false);
}

void Tutorial_Manager::Tutorial_After8_View() {
  // The flag starts true and is cleared only when Open handles level 8, so a call on a stage
  // without that tutorial does nothing.
  if (is8TutorialpreView) return;
  if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) {
    destroy->tutorial_Manager.reset();
    destroy->isFirstFlyTutorial = false;
  }
  isTutorialViewing = true;
  SetShown(Black_BG, true);
  SetShown(tutorial_8, true);
  SetShown(tutorial_8_step1, true);
  PopIn(engine::Ref<TM>(this), tutorial_8_step1);
  Preference_Manager::SetTutorialView(8, 1);
}

void Tutorial_Manager::Tutorial_After8_ClickOk() {
  if (gameLevel != 8) return;
  // The OK's guard: a double tap grants one swatter.
  if (!TakeClick()) return;
  GrantBooster(4);
  // Tutorial_Touch_8 needs a raised button, and the raise two lines below happens well before the
  // pop-out completes.
  PopOut(engine::Ref<TM>(this), tutorial_8_step1);  // its after-close places the swatter hand
  SetShown(tutorial_8_step2, true);
  SetWorldZ(BoosterButton(4), kRaisedZ);
}

void Tutorial_Manager::SetHoneyChipAfterTutorial() {
  if (!TakeClick()) return;
  AudioPlay_Manager::Btn_Click();
  PopOut(engine::Ref<TM>(this), tutorial_292);  // the dimmer stays for the second panel
  isTutorialViewing = false;
}

void Tutorial_Manager::SetHoneyChipAfterTutorial_After() {
  if (!TakeClick()) return;
  AudioPlay_Manager::Btn_Click();
  SetShown(Black_BG, false);
  PopOut(engine::Ref<TM>(this), tutorial_296);
  isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial5() {
  SetShown(Black_BG, false);
  // The page is switched off directly instead of popped out, so SetActiveFalsePopup does not run.
  // The handlers for levels 6, 8, 22 and 26 close the same way.
  SetShown(tutorial_5_step2, false);
  isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial6() {
  // Undoes the pass-through set by the OK of level 6; without it the next panel's dimmer would let
  // touches reach the board.
  SetDimmerTouchable(true);
  SetShown(Black_BG, false);
  for (const ObjectRef* p : {&tutorial_6_step1, &tutorial_6_step2, &tutorial_6}) SetShown(*p, false);
  isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial8() {
  // Lowered before the hint is switched off, since SetTutorialTouchPointOff hides the hand only
  // for a lowered button.
  SetWorldZ(BoosterButton(4), kNormalZ);
  SetTutorialTouchPointOff();
  SetShown(Black_BG, false);
  for (const ObjectRef* p : {&tutorial_8_step1, &tutorial_8_step2, &tutorial_8}) SetShown(*p, false);
  isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial22() {
  SetDimmerTouchable(true);
  SetShown(Black_BG, false);
  SetShown(tutorial_22_step1, false);
  SetShown(Tutorial_Touch_22_2st, false);
  SetShown(tutorial_22_step2, false);
  SetShown(tutorial_22, false);
  isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial26() {
  SetDimmerTouchable(true);
  SetShown(Black_BG, false);
  for (const ObjectRef* p : {&tutorial_26_step1, &tutorial_26_step2, &tutorial_26}) SetShown(*p, false);
  isTutorialViewing = false;
}

void Tutorial_Manager::Popup_Close_Tutorial61() {
  SetShown(Black_BG, false);
  isTutorialViewing = false;
  // Pops out the holder, taking the second page with it. That page's own switch stays on, though
  // it is no longer active in the hierarchy.
  PopOut(engine::Ref<TM>(this), tutorial_61);
}

void Tutorial_Manager::Popup_Close_Tutorial411() {
  SetShown(Black_BG, false);
  isTutorialViewing = false;
  PopOut(engine::Ref<TM>(this), tutorial_411_2);
}

void Tutorial_Manager::Close_BlackBG() { SetShown(Black_BG, false); }

void Tutorial_Manager::SetNewInit() {
  // Zero is the unseen value Force_Start tests for. The list covers the whole chain, the honey
  // chip panels 292 and 296, and levels 7 and 101, which have no panel here.
  for (int level : kSeenFlagLevels) Preference_Manager::SetTutorialView(level, 0);
}

std::vector<std::string> Tutorial_Manager::ActivePanelNames() const {
  std::vector<std::string> names;
  for (ObjectRef TM::*p : kPanels) {
    GameObject* o = (this->*p).get();
    if (!o || !o->activeInHierarchy()) continue;
    bool holderWithoutPage = false;
    for (const PageHolder& h : kHolders)
      if (h.holder == p) {
        GameObject* a = (this->*h.step1).get();
        GameObject* b = (this->*h.step2).get();
        // A holder can outlive its pages: Popup_Close_Tutorial5 hides the second page but leaves
        // tutorial_5 on. With neither page active the holder is left out, so the list then names
        // no tutorial.
        holderWithoutPage = !(a && a->activeInHierarchy()) && !(b && b->activeInHierarchy());
      }
    if (!holderWithoutPage) names.push_back(o->name());
  }
  return names;
}
