/*
 * Simulates an ad network inside the engine: loads and shows become timed routines that end in
 * events. All calls work on one shared State. A load takes its outcome from the plan at once, and
 * AnswerLoad later writes it into the unit and raises the matching event. A show uses up the
 * loaded ad, puts its unit in fullScreenUnit and lets RunFullScreen or the player's tap end it
 * through EndFullScreen. Serial numbers let a routine that wakes too late see that it no longer
 * counts. Refresh turns this state into what is drawn.
 */
#include "platform/AdMediationSdk.h"

#include <map>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace platform {
namespace {

// What is known of one ad unit. An entry appears the first time a call names the unit, and `ready`
// outlives the start of a new load: an ad already waiting stays usable until the new answer comes
// in.
struct UnitState {
  AdFormat format = AdFormat::Banner;
  bool ready = false;                     // a loaded ad waits (full screen), or the banner has loaded
  // Written when a load succeeds and read by ShowFullScreen, so it has meaning only while `ready`
  // is true.
  AdOutcome loadedOutcome = AdOutcome::Fill;
  int loadSerial = 0;                     // the load whose answer counts
  bool visible = false;                   // banner or medium rectangle: shown by the app
  bool loading = false;                   // a load waits for its answer
  bool failed = false;                    // the last load found no ad
};

// Everything the SDK remembers between calls. The four object references can turn up null when the
// world's objects are gone, so users of them check first.
struct State {
  std::string sdkKey;
  bool initialised = false;
  std::vector<AdMediationSdk::Call> calls;
  AdMediationPlan plan;
  std::map<std::string, UnitState> units;
  // Empty means that no full-screen ad is on screen; Refresh and ShowFullScreen both decide by
  // this.
  std::string fullScreenUnit;
  AdFormat fullScreenFormat = AdFormat::Interstitial;
  // Goes up when an ad goes on screen and again when it leaves, so a sleeping RunFullScreen can
  // tell whether its own ad is still the one showing.
  int showSerial = 0;
  engine::ObjectRef root;
  engine::ObjectRef overlay;
  engine::ObjectRef banner;
  engine::ObjectRef debugger;

  SdkEvent<> sdkInitialised;
  SdkEvent<const std::string&> bannerLoaded;
  SdkEvent<const std::string&, int> bannerLoadFailed;
  SdkEvent<const std::string&> interstitialLoaded;
  SdkEvent<const std::string&, int> interstitialLoadFailed;
  SdkEvent<const std::string&, int> interstitialDisplayFailed;
  SdkEvent<const std::string&> interstitialHidden;
  SdkEvent<const std::string&> rewardedLoaded;
  SdkEvent<const std::string&, int> rewardedLoadFailed;
  SdkEvent<const std::string&, int> rewardedDisplayFailed;
  SdkEvent<const std::string&> rewardedHidden;
  SdkEvent<const std::string&, const std::string&, int> rewardReceived;
  SdkEvent<const std::string&> mrecLoaded;
  SdkEvent<const std::string&, int> mrecLoadFailed;
};

// Never destroyed: ad objects that leave the SDK's events when they go may outlive every other static
// (the ad manager is one), and find the events still there at exit.
State& S() {
  static State* state = new State();
  return *state;
}

// Adds one entry to the call list. The readiness and visibility queries do not pass through here,
// so polling them leaves the list unchanged.
void Record(std::string op, const std::string& unit = {}) { S().calls.push_back({std::move(op), unit}); }

// Finds or creates the unit's entry and sets its format to the one of the current call. The
// reference stays valid while other units are added, since a std::map does not move its elements;
// only clearing the units ends it.
UnitState& Unit(const std::string& unit, AdFormat format) {
  UnitState& u = S().units[unit];
  u.format = format;
  return u;
}

// Declared ahead because the host component calls it from LateUpdate, while its body needs helpers
// that come later.
void Refresh();

// The SDK's object: it runs the SDK's timers and keeps the overlay and the banner strip in front of the
// main camera.
class AdSdkHost : public engine::Component {
 public:
  void LateUpdate() override { Refresh(); }
};

// Returns the component that runs the routines, building the whole object tree on first use or
// after the earlier root has gone. Without a current world it logs an error and returns nullptr,
// so callers must check the result before they start a routine.
AdSdkHost* Host() {
  State& s = S();
  if (engine::GameObject* root = s.root.get()) return root->GetComponent<AdSdkHost>();
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::Log::Error("AdMediationSdk: no world to run the ads in");
    return nullptr;
  }
  engine::GameObject& root = world->CreateObject("AdSdkStandIn");
  world->DontDestroyOnLoad(root);
  auto& host = root.AddComponent<AdSdkHost>();

  // The full-screen ad: a picture over the whole screen that takes every touch, and its close control.
  engine::GameObject& overlay = world->CreateObject("AdFullScreen", &root);
  // 6.4 by 9.6 world units; the control below has the same size, so the touch area matches the
  // picture.
  overlay.AddComponent<engine::SpriteRenderer>("AdStandIn_FullScreen").SetDrawSize({6.4f, 9.6f});
  overlay.AddComponent<engine::UIControl>(engine::Vec2{6.4f, 9.6f});
  engine::GameObject& label = world->CreateObject("Text_Ad", &overlay);
  // One unit nearer the camera than the overlay, which keeps the label in front of the picture;
  // the close control and the debugger text use the same offset.
  label.transform().SetLocalPosition({0, 0, -1});
  label.AddComponent<engine::TextRenderer>("Advertisement", 0.45f, engine::Color{0.2f, 0.2f, 0.25f, 1});
  engine::GameObject& close = world->CreateObject("Btn_AdClose", &overlay);
  close.transform().SetLocalPosition({2.75f, 4.15f, -1});
  close.AddComponent<engine::SpriteRenderer>("Btn_AdClose").SetDrawSize({0.6f, 0.6f});
  close.AddComponent<engine::UIControl>(engine::Vec2{0.6f, 0.6f}).onClick.Add([] { AdMediationSdk::CloseFullScreenEarly(); });
  overlay.SetActive(false);

  engine::GameObject& banner = world->CreateObject("AdBanner", &root);
  banner.AddComponent<engine::SpriteRenderer>("AdStandIn_Banner");
  banner.SetActive(false);

  // The mediation debugger: a page over the whole screen listing the SDK's state; a tap closes it.
  engine::GameObject& debugger = world->CreateObject("AdMediationDebugger", &root);
  debugger.AddComponent<engine::SpriteRenderer>("Panel_MediationDebugger").SetDrawSize({6.4f, 9.6f});
  // The handler captures nothing and looks the page up through the state when tapped, so it holds
  // no pointer that could outlive the page.
  debugger.AddComponent<engine::UIControl>(engine::Vec2{6.4f, 9.6f}).onClick.Add([] {
    if (engine::GameObject* page = S().debugger.get()) page->SetActive(false);
  });
  engine::GameObject& report = world->CreateObject("Text_MediationDebugger", &debugger);
  report.transform().SetLocalPosition({-2.9f, 4.3f, -1});
  auto& reportText = report.AddComponent<engine::TextRenderer>("", 0.24f, engine::Color::White());
  reportText.SetAnchor(engine::TextAnchor::UpperLeft);
  reportText.SetAlignment(engine::TextAlignment::Left);
  debugger.SetActive(false);

  // The references must be stored before Refresh, which returns early while the overlay or the
  // banner is null.
  s.root = engine::ObjectRef(&root);
  s.overlay = engine::ObjectRef(&overlay);
  s.banner = engine::ObjectRef(&banner);
  s.debugger = engine::ObjectRef(&debugger);
  Refresh();
  return &host;
}

// True when a banner is both shown by the app and loaded, in whichever order the two happened.
// Medium rectangles are left out, as the strip stands for banners only.
bool AnyBannerVisible() {
  for (const auto& [unit, u] : S().units)
    if (u.format == AdFormat::Banner && u.visible && u.ready) return true;
  return false;
}

// Shows what is on screen now, in front of the main camera.
void Refresh() {
  State& s = S();
  engine::GameObject* overlay = s.overlay.get();
  engine::GameObject* banner = s.banner.get();
  if (!overlay || !banner) return;
  // Position used when there is no main camera; with the offsets below, the pictures then lie at z
  // -900 and nearby.
  engine::Vec3 at{0, 0, -1000};
  float ppu = engine::Camera::kDefaultPixelsPerUnit;
  if (engine::Camera* cam = engine::Camera::main()) {
    at = cam->transform().position();
    ppu = cam->screenPixelsPerUnit();
  }
  // Half the visible height in world units. With a screen 960 pixels high and 100 pixels per unit
  // this is 4.8; the banner's centre then lies 4.8 - 0.25 = 4.55 below the camera's, and the strip
  // measures 3.2 by 0.5.
  const float halfHeight = static_cast<float>(engine::Screen::height()) * 0.5f / ppu;
  // The offsets set the depth order: debugger at 90, overlay at 100, banner at 110, so the
  // debugger page covers a running ad and the ad covers the banner.
  overlay->transform().SetPosition({at.x, at.y, at.z + 100});
  if (engine::GameObject* debugger = s.debugger.get()) debugger->transform().SetPosition({at.x, at.y, at.z + 90});
  banner->transform().SetPosition({at.x, at.y - halfHeight + AdMediationSdk::kBannerHeight * 0.5f / ppu, at.z + 110});
  banner->GetComponent<engine::SpriteRenderer>()->SetDrawSize(
      {AdMediationSdk::kBannerWidth / ppu, AdMediationSdk::kBannerHeight / ppu});
  const bool fullScreen = !s.fullScreenUnit.empty();
  const bool strip = AnyBannerVisible();
  // Refresh runs from every LateUpdate of the host, so the active flag is touched only when it has
  // to change.
  if (overlay->activeSelf() != fullScreen) overlay->SetActive(fullScreen);
  if (banner->activeSelf() != strip) banner->SetActive(strip);
}

// Waiting one frame lets InitializeSdk return first, so a handler added right after that call
// still hears the event. The flag is set before the event, so handlers already see the SDK as
// initialised.
engine::Routine Initialise() {
  co_await engine::NextFrame();
  S().initialised = true;
  S().sdkInitialised.Raise();
}

// Raises the load event that belongs to the format. The caller has to update the unit first,
// because a handler may ask for readiness or show the ad straight away.
void Loaded(const std::string& unit, AdFormat format) {
  State& s = S();
  switch (format) {
    case AdFormat::Banner: s.bannerLoaded.Raise(unit); break;
    case AdFormat::Interstitial: s.interstitialLoaded.Raise(unit); break;
    case AdFormat::Rewarded: s.rewardedLoaded.Raise(unit); break;
    case AdFormat::MRec: s.mrecLoaded.Raise(unit); break;
  }
}

// The failing counterpart of Loaded; each format reports the same no-fill code.
void LoadFailed(const std::string& unit, AdFormat format) {
  State& s = S();
  switch (format) {
    case AdFormat::Banner: s.bannerLoadFailed.Raise(unit, AdMediationSdk::kNoFillCode); break;
    case AdFormat::Interstitial: s.interstitialLoadFailed.Raise(unit, AdMediationSdk::kNoFillCode); break;
    case AdFormat::Rewarded: s.rewardedLoadFailed.Raise(unit, AdMediationSdk::kNoFillCode); break;
    case AdFormat::MRec: s.mrecLoadFailed.Raise(unit, AdMediationSdk::kNoFillCode); break;
  }
}

// Delivers a load's outcome after the load time. The unit id is taken by value because the
// coroutine goes on after the caller's string may be gone.
engine::Routine AnswerLoad(std::string unit, AdFormat format, int serial, AdOutcome outcome) {
  co_await engine::RealSeconds(AdMediationSdk::kLoadSeconds);
  // Looked up again after the wait, as the units may have been cleared meanwhile. A fresh entry
  // has serial 0 and loads count from 1, so an answer that finds one is dropped.
  UnitState& u = S().units[unit];
  if (u.loadSerial != serial) co_return;  // a newer load of the unit answers instead
  // The flags are settled before any event goes out: a handler that starts the next load sets
  // `loading` again, and nothing here may overwrite that afterwards.
  u.loading = false;
  u.failed = outcome == AdOutcome::NoFill;
  if (outcome == AdOutcome::NoFill) {
    u.ready = false;
    LoadFailed(unit, format);
  } else {
    u.ready = true;
    u.loadedOutcome = outcome;
    // Makes a banner that was already asked for appear before its loaded event is raised.
    Refresh();
    Loaded(unit, format);
  }
}

// Begins a load for any format. The outcome is taken from the plan now and not when the answer is
// due, so outcomes follow the order of the requests, and replacing the plan does not change loads
// under way.
void StartLoad(const std::string& unit, AdFormat format) {
  State& s = S();
  UnitState& u = Unit(unit, format);
  const AdOutcome outcome = s.plan.Next(format);
  // Outdates an earlier load of this unit that is still waiting. If load 1 is pending and load 2
  // starts, the routine of load 1 wakes with serial 1, finds 2 and stops without an event.
  const int serial = ++u.loadSerial;
  u.loading = true;
  u.failed = false;
  // The serial has gone up already, so even an older pending load stays silent, and the unit
  // remains marked as loading.
  if (outcome == AdOutcome::Timeout) return;  // never answers
  if (AdSdkHost* host = Host()) host->StartRoutine(AnswerLoad(unit, format, serial, outcome));
}

// Takes the full-screen ad off the screen: a rewarded one rewards first when it ran its time.
void EndFullScreen(bool reward) {
  State& s = S();
  // Clears the unit but keeps a copy for the events. With the field empty, Refresh hides the
  // overlay, and a handler of the events below can show the next ad at once.
  const std::string unit = std::exchange(s.fullScreenUnit, {});
  // Makes the ad's own timer void when the player closed it first. For example, an ad shown with
  // serial 1 leaves 2 behind, so its RunFullScreen wakes, sees 2 and returns without a second
  // hidden event.
  ++s.showSerial;
  Refresh();
  if (s.fullScreenFormat == AdFormat::Rewarded) {
    // Raised before the hidden event, so a listener knows about the reward by the time the ad is
    // reported gone.
    if (reward) s.rewardReceived.Raise(unit, "Reward", 1);
    s.rewardedHidden.Raise(unit);
  } else {
    s.interstitialHidden.Raise(unit);
  }
}

// Reports a failed show one frame later, so that the show call has returned before handlers run.
// The unit id is a copy for the same reason as in AnswerLoad.
engine::Routine DisplayFailure(std::string unit, AdFormat format) {
  co_await engine::NextFrame();
  if (format == AdFormat::Rewarded) {
    S().rewardedDisplayFailed.Raise(unit, AdMediationSdk::kDisplayFailedCode);
  } else {
    S().interstitialDisplayFailed.Raise(unit, AdMediationSdk::kDisplayFailedCode);
  }
}

// Holds the ad on screen for its time, then ends it. A planned Close waits 1 second and ends
// without a reward; other outcomes wait 5 seconds and pass true, which EndFullScreen uses only for
// rewarded ads.
engine::Routine RunFullScreen(int serial, AdOutcome outcome) {
  const bool early = outcome == AdOutcome::Close;
  co_await engine::RealSeconds(early ? AdMediationSdk::kEarlyCloseSeconds : AdMediationSdk::kFullScreenSeconds);
  if (S().showSerial != serial) co_return;  // closed by the player meanwhile
  EndFullScreen(!early);
}

// Puts a loaded ad on screen or starts a display failure. Either way the loaded ad is used up, so
// the unit needs a new load before its next show.
void ShowFullScreen(const std::string& unit, AdFormat format) {
  State& s = S();
  UnitState& u = Unit(unit, format);
  AdSdkHost* host = Host();
  if (!host) return;
  // Nothing loaded, another ad on screen, or a planned failure: the display fails.
  if (!u.ready || !s.fullScreenUnit.empty() || u.loadedOutcome == AdOutcome::DisplayFail) {
    u.ready = false;
    host->StartRoutine(DisplayFailure(unit, format));
    return;
  }
  u.ready = false;
  // Unit and format are set together before Refresh: the first brings up the overlay, the second
  // later picks which events EndFullScreen raises.
  s.fullScreenUnit = unit;
  s.fullScreenFormat = format;
  const int serial = ++s.showSerial;
  Refresh();
  host->StartRoutine(RunFullScreen(serial, u.loadedOutcome));
}

}  // namespace

void AdMediationSdk::SetSdkKey(const std::string& key) {
  Record("SetSdkKey");
  S().sdkKey = key;
}

// Needs a current world to run the routine in; without one the flag stays false and no event
// follows.
void AdMediationSdk::InitializeSdk() {
  Record("InitializeSdk");
  if (AdSdkHost* host = Host()) host->StartRoutine(Initialise());
}

bool AdMediationSdk::IsSdkInitialized() { return S().initialised; }

// Only loads the banner: it stays off screen until ShowBanner. The position is not used, since
// Refresh places the strip at the bottom centre.
void AdMediationSdk::CreateBanner(const std::string& unit, AdViewPosition) {
  Record("CreateBanner", unit);
  StartLoad(unit, AdFormat::Banner);
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& unit, engine::Color) {
  Record("SetBannerBackgroundColor", unit);
}

void AdMediationSdk::ShowBanner(const std::string& unit) {
  Record("ShowBanner", unit);
  Unit(unit, AdFormat::Banner).visible = true;
  // Builds the SDK's object if it does not exist yet, because Refresh has nothing to switch on
  // without it.
  Host();
  Refresh();
}

void AdMediationSdk::HideBanner(const std::string& unit) {
  Record("HideBanner", unit);
  Unit(unit, AdFormat::Banner).visible = false;
  Refresh();
}

engine::Rect AdMediationSdk::GetBannerLayout(const std::string& unit) {
  Record("GetBannerLayout", unit);
  // Centres the banner across the screen: at a width of 720 pixels, x is (720 - 320) / 2 = 200.
  const float x = (static_cast<float>(engine::Screen::width()) - kBannerWidth) * 0.5f;
  return {x, 0.0f, kBannerWidth, kBannerHeight};
}

// The width is ignored; the answer is the fixed height that the strip is drawn with.
float AdMediationSdk::GetAdaptiveBannerHeight(float) {
  Record("GetAdaptiveBannerHeight");
  return kBannerHeight;
}

void AdMediationSdk::LoadInterstitial(const std::string& unit) {
  Record("LoadInterstitial", unit);
  StartLoad(unit, AdFormat::Interstitial);
}

// Uses find and not the index operator, so asking about an unknown unit answers false without
// creating an entry that the debugger would list.
bool AdMediationSdk::IsInterstitialReady(const std::string& unit) {
  auto it = S().units.find(unit);
  return it != S().units.end() && it->second.ready;
}

void AdMediationSdk::ShowInterstitial(const std::string& unit) {
  Record("ShowInterstitial", unit);
  ShowFullScreen(unit, AdFormat::Interstitial);
}

void AdMediationSdk::LoadRewardedAd(const std::string& unit) {
  Record("LoadRewardedAd", unit);
  StartLoad(unit, AdFormat::Rewarded);
}

// Can share the interstitial query because that looks only at `ready` and not at the unit's
// format.
bool AdMediationSdk::IsRewardedAdReady(const std::string& unit) { return IsInterstitialReady(unit); }

void AdMediationSdk::ShowRewardedAd(const std::string& unit) {
  Record("ShowRewardedAd", unit);
  ShowFullScreen(unit, AdFormat::Rewarded);
}

// Medium rectangles load and raise events like banners, but have no picture: ShowMRec and HideMRec
// only change the flag that IsMRecVisible reads, and so need no Refresh.
void AdMediationSdk::CreateMRec(const std::string& unit, AdViewPosition) {
  Record("CreateMRec", unit);
  StartLoad(unit, AdFormat::MRec);
}

void AdMediationSdk::UpdateMRecPosition(const std::string& unit, float, float) { Record("UpdateMRecPosition", unit); }

void AdMediationSdk::ShowMRec(const std::string& unit) {
  Record("ShowMRec", unit);
  Unit(unit, AdFormat::MRec).visible = true;
}

void AdMediationSdk::HideMRec(const std::string& unit) {
  Record("HideMRec", unit);
  Unit(unit, AdFormat::MRec).visible = false;
}

// These accessors hand out references to the state's own events, which stay in place for the whole
// run, so handlers can be added before InitializeSdk.
SdkEvent<>& AdMediationSdk::OnSdkInitialized() { return S().sdkInitialised; }
SdkEvent<const std::string&>& AdMediationSdk::OnBannerLoaded() { return S().bannerLoaded; }
SdkEvent<const std::string&, int>& AdMediationSdk::OnBannerLoadFailed() { return S().bannerLoadFailed; }
SdkEvent<const std::string&>& AdMediationSdk::OnInterstitialLoaded() { return S().interstitialLoaded; }
SdkEvent<const std::string&, int>& AdMediationSdk::OnInterstitialLoadFailed() { return S().interstitialLoadFailed; }
SdkEvent<const std::string&, int>& AdMediationSdk::OnInterstitialDisplayFailed() { return S().interstitialDisplayFailed; }
SdkEvent<const std::string&>& AdMediationSdk::OnInterstitialHidden() { return S().interstitialHidden; }
SdkEvent<const std::string&>& AdMediationSdk::OnRewardedAdLoaded() { return S().rewardedLoaded; }
SdkEvent<const std::string&, int>& AdMediationSdk::OnRewardedAdLoadFailed() { return S().rewardedLoadFailed; }
SdkEvent<const std::string&, int>& AdMediationSdk::OnRewardedAdDisplayFailed() { return S().rewardedDisplayFailed; }
SdkEvent<const std::string&>& AdMediationSdk::OnRewardedAdHidden() { return S().rewardedHidden; }
SdkEvent<const std::string&, const std::string&, int>& AdMediationSdk::OnRewardedAdReceivedReward() {
  return S().rewardReceived;
}
SdkEvent<const std::string&>& AdMediationSdk::OnMRecLoaded() { return S().mrecLoaded; }
SdkEvent<const std::string&, int>& AdMediationSdk::OnMRecLoadFailed() { return S().mrecLoadFailed; }

void AdMediationSdk::SetPlan(AdMediationPlan plan) { S().plan = std::move(plan); }
// A reference to the plan in use, so outcomes set through it apply from the next load on.
AdMediationPlan& AdMediationSdk::Plan() { return S().plan; }
// Refers to the live list, which grows with further calls; CallsOf returns a separate copy.
const std::vector<AdMediationSdk::Call>& AdMediationSdk::Calls() { return S().calls; }

std::vector<AdMediationSdk::Call> AdMediationSdk::CallsOf(const std::string& op) {
  std::vector<Call> out;
  for (const Call& c : S().calls)
    if (c.op == op) out.push_back(c);
  return out;
}

const std::string& AdMediationSdk::SdkKey() { return S().sdkKey; }
const std::string& AdMediationSdk::FullScreenUnit() { return S().fullScreenUnit; }

bool AdMediationSdk::IsBannerVisible(const std::string& unit) {
  auto it = S().units.find(unit);
  return it != S().units.end() && it->second.visible && it->second.ready;
}

bool AdMediationSdk::IsMRecVisible(const std::string& unit) {
  auto it = S().units.find(unit);
  return it != S().units.end() && it->second.visible && it->second.ready;
}

engine::GameObject* AdMediationSdk::Root() { return S().root.get(); }

// Ends the ad without a reward, so a rewarded one raises only its hidden event. Does nothing when
// no ad is showing, and records the unit before EndFullScreen clears it.
void AdMediationSdk::CloseFullScreenEarly() {
  if (S().fullScreenUnit.empty()) return;
  Record("CloseFullScreen", S().fullScreenUnit);
  EndFullScreen(false);
}

std::string AdMediationSdk::DebuggerReport() {
  const State& s = S();
  std::string text = "Mediation Debugger\n";
  text += std::string("SDK key: ") + (s.sdkKey.empty() ? "not set" : "set") + "\n";
  text += std::string("Initialised: ") + (s.initialised ? "yes" : "no") + "\n";
  text += "Ad units:";
  if (s.units.empty()) text += " none";
  // Units by format and number (the unit ids are ids of the build and are not shown).
  std::map<AdFormat, int> numbers;
  // Counts per format in id order: a banner, an interstitial and another banner come out as banner
  // 1, interstitial 1 and banner 2.
  for (const auto& [unit, u] : s.units) {
    // `ready` is tested first, so a unit that loads again while an ad still waits reads "loaded".
    const char* state = u.ready ? "loaded" : u.loading ? "loading" : u.failed ? "no fill" : "not loaded";
    text += "\n  " + std::string(AdMediationPlan::Name(u.format)) + " " + std::to_string(++numbers[u.format]) + ": " + state;
  }
  return text;
}

// Fills in the report when the page opens. The text is a snapshot and does not follow later
// changes until this is called again.
void AdMediationSdk::ShowMediationDebugger() {
  Record("ShowMediationDebugger");
  if (!Host()) return;
  engine::GameObject* page = S().debugger.get();
  if (!page) return;
  if (engine::Transform* report = page->transform().Find("Text_MediationDebugger"))
    report->gameObject().GetComponent<engine::TextRenderer>()->SetText(DebuggerReport());
  page->SetActive(true);
  Refresh();
}

bool AdMediationSdk::IsMediationDebuggerShowing() {
  const engine::GameObject* page = S().debugger.get();
  return page && page->activeSelf();
}

// Empties the state in place and does not replace it, so event references taken earlier stay
// valid, though their handlers are gone. The root must be destroyed before its reference is reset;
// the next Host call then builds a new tree.
void AdMediationSdk::ResetForTests() {
  State& s = S();
  if (engine::GameObject* root = s.root.get()) root->world().Destroy(*root);
  s.sdkKey.clear();
  s.initialised = false;
  s.calls.clear();
  s.plan = AdMediationPlan();
  s.units.clear();
  s.fullScreenUnit.clear();
  s.showSerial = 0;
  s.root.reset();
  s.overlay.reset();
  s.banner.reset();
  s.debugger.reset();
  s.sdkInitialised.Clear();
  s.bannerLoaded.Clear();
  s.bannerLoadFailed.Clear();
  s.interstitialLoaded.Clear();
  s.interstitialLoadFailed.Clear();
  s.interstitialDisplayFailed.Clear();
  s.interstitialHidden.Clear();
  s.rewardedLoaded.Clear();
  s.rewardedLoadFailed.Clear();
  s.rewardedDisplayFailed.Clear();
  s.rewardedHidden.Clear();
  s.rewardReceived.Clear();
  s.mrecLoaded.Clear();
  s.mrecLoadFailed.Clear();
}

}  // namespace platform
