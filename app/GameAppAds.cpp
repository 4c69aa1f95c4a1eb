// The ad and analytics commands of the script driver, and their dump fields.
#include <charconv>
#include <climits>
#include <cmath>
#include <ostream>

#include "app/GameApp.h"
#include "board/GamePlayDatas.h"
#include "data/DateTime.h"
#include "data/UserDataManager.h"
#include "engine/audio/Audio.h"
#include "engine/MessageBroker.h"
#include "engine/net/Http.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "framework/analytics/AnalyticsTestPersistentManagerComponent.h"
#include "framework/analytics/EventParam.h"
#include "framework/analytics/IZorvaneAnalyticsManager.h"
#include "framework/analytics/ZorvaneAnalyticsManager.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/Manager.h"
#include "platform/AdMediationPlan.h"
#include "platform/AdMediationSdk.h"
#include "platform/Toast.h"
#include "platform/AttributionSdk.h"
#include "platform/GameAnalyticsSdk.h"
#include "platform/HeaderBiddingSdk.h"
#include "platform/InstallAttributionSdk.h"
#include "platform/MobileAnalyticsSdk.h"
#include "platform/SocialAnalyticsSdk.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace app {
namespace {
// This name doubles as the mark that analytics-config has run: the hook looks for it before making
// the object, and DumpAds before reporting the collector.
constexpr const char* kAnalyticsObject = "AnalyticsTestManagers";

// Six decimals, as for the dump's own time, hide the noise of adding up frames: one frame of 1/60
// s reads 0.016667.
double Rounded(double t) { return std::round(t * 1e6) / 1e6; }

// The ad type a mediation call is about, by the call's name; "" for the SDK's own set-up calls.
std::string TypeOfCall(const std::string& op) {
  if (op.find("Banner") != std::string::npos) return "Banner";
  if (op.find("Interstitial") != std::string::npos) return "Interstitial";
  // The label is "Reward", not "Rewarded", because the ad-plan command and the dump's "shown"
  // counters use that spelling.
  if (op.find("Rewarded") != std::string::npos) return "Reward";
  if (op.find("MRec") != std::string::npos) return "MREC";
  return {};
}

// "ShowInterstitial" -> "show", "SetBannerBackgroundColor" -> "setbackgroundcolor": the call's verb with
// its ad type taken out, in lower case.
std::string VerbOfCall(const std::string& op) {
  std::string verb = op;
  // "RewardedAd" is taken out whole, so that "ShowRewardedAd" leaves "show" and not "showad". For
  // each type the first occurrence is removed.
  for (const char* type : {"RewardedAd", "Interstitial", "Banner", "MRec"})
    if (size_t at = verb.find(type); at != std::string::npos) verb.erase(at, std::string(type).size());
  // The cast matters: std::tolower is undefined for a negative char value.
  for (char& c : verb) c = char(std::tolower(static_cast<unsigned char>(c)));
  return verb;
}

// The name of an attribution token in the game's token table; never the token itself.
std::string TokenName(const std::string& token) {
  const IAdjustEventTokens& t = AdjustLogEvent::Token();
  const std::pair<const char*, std::string> names[] = {
      {"Revenue", t.Revenue()},
      {"InterstitialAdImpression", t.InterstitialAdImpression()},
      {"RewardAdImpression", t.RewardAdImpression()},
      {"Level_1_Clear", t.Level_1_Clear()},
      {"Level_10_Clear", t.Level_10_Clear()},
      {"Level_20_Clear", t.Level_20_Clear()},
      {"Level_30_Clear", t.Level_30_Clear()},
      {"Level_40_Clear", t.Level_40_Clear()},
      {"Level_50_Clear", t.Level_50_Clear()},
      {"Level_60_Clear", t.Level_60_Clear()},
      {"Level_80_Clear", t.Level_80_Clear()},
      {"Level_100_Clear", t.Level_100_Clear()},
      {"Level_150_Clear", t.Level_150_Clear()},
      {"Level_200_Clear", t.Level_200_Clear()},
      {"LevelStart", t.LevelStart()},
      {"Purchase_Initiated", t.Purchase_Initiated()},
      {"SessionStart", t.SessionStart()},
  };
  // Entries without a value are skipped, or an empty token would be given the name of the first
  // unset entry. When two entries share a value, the earlier one in the table names it.
  for (const auto& [name, value] : names)
    if (!value.empty() && value == token) return name;
  return "unknown";
}

// The match is exact, capitals included, and uses the same four labels as TypeOfCall. Anything
// else gives nullopt, which the ad-plan hook turns into its error text.
std::optional<platform::AdFormat> FormatOfType(const std::string& type) {
  if (type == "Banner") return platform::AdFormat::Banner;
  if (type == "Interstitial") return platform::AdFormat::Interstitial;
  if (type == "Reward") return platform::AdFormat::Rewarded;
  if (type == "MREC") return platform::AdFormat::MRec;
  return std::nullopt;
}

// A parameter value: a whole number when it reads as one (32-bit), else a number, else the text.
Zorvane::Analytics::EventParam ParamOf(const std::string& key, const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  int32_t whole;
  // The p == end test demands that the whole text is used: "12" becomes the integer 12, while
  // "12abc" falls through and stays text. "3000000000" does not fit 32 bits, so it fails here and
  // becomes a double below.
  if (auto [p, ec] = std::from_chars(begin, end, whole); ec == std::errc() && p == end && !text.empty())
    return {key, whole};
  double number;
  // from_chars also accepts "inf" and "nan"; the isfinite test sends those on as text.
  if (auto [p, ec] = std::from_chars(begin, end, number); ec == std::errc() && p == end && !text.empty() &&
                                                         std::isfinite(number))
    return {key, number};
  return {key, text};
}

// Null when there is no locator, or when what it holds for the interface is absent or of another
// class. Callers have to test the result.
std::shared_ptr<Zorvane::Analytics::ZorvaneAnalyticsManager> Collector() {
  Zorvane::Manager* locator = Zorvane::Manager::Instance();
  if (!locator) return nullptr;
  return std::dynamic_pointer_cast<Zorvane::Analytics::ZorvaneAnalyticsManager>(
      locator->Get<Zorvane::Analytics::IZorvaneAnalyticsManager>());
}
}  // namespace

void GameApp::Emit(const nlohmann::json& line) {
  // scriptOut_ is set when RunHeadless starts a script. Before that, and in a window, the line is
  // dropped, so callers need no test of their own.
  if (scriptOut_) *scriptOut_ << line.dump() << std::endl;
}

// Most of these hooks capture this, so the ScriptHooks must not be used after the app is gone.
void GameApp::AddAdHooks(ScriptHooks& h) {
  h.adCondition = [this](int level) {
    // As a world-map level button does, with an action that reports instead of loading the stage.
    GamePlayDatas::GamePlayCount += 1;
    // The line is printed when the receiver of the message runs the action, which may be later
    // than the command. The time is therefore read inside the action and not here.
    engine::MessageBroker::Default().Publish(Advertisement::Msg::ConditionInterstitial(level, [this] {
      Emit({{"action", "ad-condition"}, {"t", Rounded(world_->clock().time())}});
    }));
  };
  h.rewardAd = [this] {
    // Without an ad manager the command does nothing and prints nothing.
    if (AdNetworkManager* ads = AdNetworkManager::Instance())
      ads->ShowRewardAd([this] { Emit({{"action", "reward"}, {"t", Rounded(world_->clock().time())}}); });
  };
  h.adPlan = [](const std::string& type, const std::vector<std::string>& outcomes) -> std::optional<std::string> {
    // The type is checked first, so a wrong one is refused even when the outcome is "random".
    std::optional<platform::AdFormat> format = FormatOfType(type);
    if (!format) return "ad-plan: unknown ad type '" + type + "' (Banner, Interstitial, Reward or MREC)";
    // "random" is recognised here when it stands alone. It replaces the whole plan, not just the
    // part for the given type.
    if (outcomes.size() == 1 && outcomes[0] == "random") {
      platform::AdMediationSdk::SetPlan(platform::AdMediationPlan::Random(1));
      return std::nullopt;
    }
    // The list is completed before the plan is touched, so one unknown outcome leaves the earlier
    // plan as it was.
    std::vector<platform::AdOutcome> list;
    for (const std::string& name : outcomes) {
      std::optional<platform::AdOutcome> outcome = platform::AdMediationPlan::ParseOutcome(name);
      if (!outcome)
        return "ad-plan: unknown outcome '" + name + "' (fill, nofill, timeout, displayfail, close, reward or random)";
      list.push_back(*outcome);
    }
    platform::AdMediationSdk::Plan().Set(*format, std::move(list));
    return std::nullopt;
  };
  h.setNoAds = [] {
    if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) {
      // This changes the record in memory; the Save after it writes the change out, so the order
      // matters.
      users->Data().PurchaseNoads = true;
      users->Save();
    }
  };
  h.analyticsConfig = [this](const std::string& name) {
    // The collector's test component, made once for the run and kept across scene loads.
    if (!world_->Find(kAnalyticsObject)) {
      engine::GameObject& managers = world_->CreateObject(kAnalyticsObject);
      world_->DontDestroyOnLoad(managers);
      Zorvane::Util::CoroutineManager::Instance();  // the run's routine host (the ads may have made it)
      managers.AddComponent<Zorvane::Analytics::AnalyticsTestPersistentManagerComponent>();
    }
    auto collector = Collector();
    // A missing collector is reported as not configured instead of as an error, so the script
    // still gets its line.
    if (!collector) return nlohmann::json{{"analytics-config", name}, {"configured", false}};
    bool loaded = false;
    collector->LoadConfig(name, [&loaded] { loaded = true; });
    // The settings load may answer a frame later; no game time passes meanwhile.
    for (int frame = 0; !loaded && frame < 600; ++frame) world_->Step(0);
    // Reached once the settings have answered or after 600 frames without an answer. The script
    // learns which from "configured" in the result.
    collector->Initialize();
    return nlohmann::json{{"analytics-config", name}, {"configured", collector->IsConfigured()}};
  };
  h.analyticsLog = [](const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& params) -> std::optional<std::string> {
    auto collector = Collector();
    if (!collector) return std::string("analytics-log: no analytics collector (run analytics-config first)");
    std::vector<Zorvane::Analytics::EventParam> list;
    // Order and repeated keys are kept as the script gave them. The type of each value is worked
    // out by ParamOf.
    for (const auto& [key, value] : params) list.push_back(ParamOf(key, value));
    // Without parameters a default-made EventParams is passed, not one built from an empty list.
    collector->LogEvent(name, params.empty() ? Zorvane::Analytics::EventParams{} : Zorvane::Analytics::EventParams{list});
    return std::nullopt;
  };
  // Returns what the SDKs recorded since the last call, with sdkCursor_ remembering how far each
  // record was read. Tokens read "sdk:verb:detail", so ShowInterstitial gives
  // "mediation:show:Interstitial"; the last part stays empty where there is no detail. They are
  // grouped by SDK, so their order does not show which SDK was called first.
  h.sdkCalls = [this] {
    std::vector<std::string> tokens;
    SdkCursor& c = sdkCursor_;
    const auto& calls = platform::AdMediationSdk::Calls();
    // A record shorter than the cursor has been cleared, so reading starts over: with the cursor
    // at 5 and 2 entries left, both are reported. The other event lists below follow the same
    // rule.
    if (c.mediation > calls.size()) c.mediation = 0;
    for (; c.mediation < calls.size(); ++c.mediation) {
      const auto& call = calls[c.mediation];
      tokens.push_back("mediation:" + VerbOfCall(call.op) + ":" + TypeOfCall(call.op));
    }
    const auto& tracked = platform::AttributionSdk::TrackedEvents();
    if (c.attribution > tracked.size()) c.attribution = 0;
    for (; c.attribution < tracked.size(); ++c.attribution)
      tokens.push_back("attribution:track:" + TokenName(tracked[c.attribution].token()));
    // Reported on the change from not started to started. Storing the present state afterwards
    // keeps the next call from repeating it.
    if (platform::InstallAttributionSdk::Started() && !c.installStarted) tokens.push_back("install-attribution:start:");
    c.installStarted = platform::InstallAttributionSdk::Started();
    // This SDK gives a count and no list, so one token is added for each step the count is ahead:
    // a cursor of 1 and a count of 3 give two tokens.
    for (; c.socialInit < platform::SocialAnalyticsSdk::InitCount(); ++c.socialInit) tokens.push_back("social:init:");
    for (; c.socialActivation < platform::SocialAnalyticsSdk::ActivationCount(); ++c.socialActivation)
      tokens.push_back("social:activate:");
    const auto& social = platform::SocialAnalyticsSdk::AppEvents();
    if (c.social > social.size()) c.social = 0;
    for (; c.social < social.size(); ++c.social) tokens.push_back("social:log:" + social[c.social].name);
    const auto& mobile = platform::MobileAnalyticsSdk::Events();
    if (c.mobile > mobile.size()) c.mobile = 0;
    for (; c.mobile < mobile.size(); ++c.mobile) tokens.push_back("mobile:log:" + mobile[c.mobile].name);
    for (; c.gameAnalytics < platform::GameAnalyticsSdk::InitializeCount(); ++c.gameAnalytics)
      tokens.push_back("game-analytics:initialize:");
    // Just the number of parameters is used; their contents are not printed.
    const size_t extras = platform::HeaderBiddingSdk::ExtraParameters().size();
    for (; c.extras < extras; ++c.extras) tokens.push_back("header-bidding:extra-parameter:");
    return tokens;
  };
  h.pendingRequests = [] { return engine::Http::pendingCount(); };
  h.idleFrame = [this] {
    // The wait comes before the frame, so that an answer arriving during it can be handled in that
    // frame. The step of 0 keeps game time still.
    engine::Http::Wait(1);
    world_->Step(0);
  };
}

void GameApp::DumpAds(nlohmann::json& j) {
  // Set first so that the key is there, as null, when no ad manager exists. "analytics" below is
  // treated the same way.
  j["ads"] = nullptr;
  if (AdNetworkManager* ads = AdNetworkManager::Instance()) {
    const Zorvane::Ads::AdRect banner = ads->GetBannerRect();
    // Whole seconds since the cool-down started, as the interstitial rule counts them.
    const double elapsed =
        double((DateTime::Now().Ticks() - GamePlayDatas::InterstitialTimeStart.Ticks()) / DateTime::kTicksPerSecond);
    // Tick division has already dropped the fraction, so 2.9 s counts as 2. The cap of 2147483647
    // takes effect when the start lies more than about 68 years back.
    const int64_t coolTime = elapsed > double(INT32_MAX) ? INT32_MAX : int64_t(elapsed);
    // Starting each type at 0 makes all four appear in the dump, and gives the counting loop a
    // number to read, since get<int>() throws on null. The counts cover the SDK's whole call
    // record and do not depend on the sdk-calls cursor.
    nlohmann::json shown = nlohmann::json::object();
    for (const char* type : {"Banner", "Interstitial", "Reward", "MREC"}) shown[type] = 0;
    // Shows of an ad type only (the SDK's own pages, such as its debugger, are none).
    for (const auto& call : platform::AdMediationSdk::Calls())
      if (call.op.rfind("Show", 0) == 0 && !TypeOfCall(call.op).empty())
        shown[TypeOfCall(call.op)] = shown[TypeOfCall(call.op)].get<int>() + 1;
    // The music tracks playing now, to see the full-screen gate stop them and let them go on after.
    nlohmann::json music = nlohmann::json::array();
    for (const char* id : {"wb2_bgm_loader", "wb2_LobbyBGM", "wb2_InGame_BGM", "wb2_BGM_Fever_1", "wb2_BGM_Fever_2"})
      if (engine::Audio::IsPlaying(id)) music.push_back(id);
    j["ads"] = {{"enabled", ads->EnableAds()},
                {"fullscreen", ads->IsFullScreenShowing()},
                {"muted", AudioPlay_Manager::IsFullScreenMuted()},
                {"playCount", GamePlayDatas::GamePlayCount},
                {"coolTime", coolTime},
                {"banner", {banner.x, banner.y, banner.width, banner.height}},
                {"shown", shown},
                {"music", music}};
  }
  // The OS toast on screen now, null when none shows.
  const std::string toast = platform::Toast::Current();
  j["toast"] = toast.empty() ? nlohmann::json() : nlohmann::json(toast);
  j["analytics"] = nullptr;
  // Until analytics-config has made its object the field stays null, even if a collector exists.
  if (world_->Find(kAnalyticsObject)) {
    if (auto collector = Collector()) {
      nlohmann::json queue = nlohmann::json::array();
      // Event names alone are listed, in queue order; their parameters are left out.
      for (const auto& item : collector->queue()) queue.push_back(item.EventData.EventName);
      j["analytics"] = {{"configured", collector->IsConfigured()},
                        {"queue", queue},
                        {"sending", collector->sending()},
                        {"retries", collector->retryCount()},
                        {"index", collector->eventIndex()}};
    }
  }
}

}  // namespace app
