/*
 * Compares the event tokens handed out by AdjustLogEvent with the build settings, and checks what
 * LogEvent passes on to the attribution SDK. The chosen token set is static state that outlives a
 * platform change, so a test puts its platform or settings file in place before the first Token()
 * call, or calls SetAdjustTokens to choose again. Each test opens with a Sandbox, which forgets
 * the token set, settings and tracked events and puts the platform back to android. GoogleGetters
 * drives the loops, pairing a getter with its setting so that a mismatch is traced to one key.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrameworkTestSupport.h"

using framework_test::Sandbox;
using platform::AttributionSdk;
using Zorvane::Analytics::EventParam;

namespace {
using Getter = std::string (IAdjustEventTokens::*)() const;
// Every getter with the build setting of its Google Play token.
const std::vector<std::pair<Getter, const char*>>& GoogleGetters() {
  // Built on the first call and shared by reference afterwards. A new token needs a row here to be
  // covered, and the row count also feeds the error count expected in
  // ABadTokenSettingIsReportedWithoutItsValue.
  static const std::vector<std::pair<Getter, const char*>> getters = {
      {&IAdjustEventTokens::Revenue, "GoogleAdjustTokens.Revenue"},
      {&IAdjustEventTokens::InterstitialAdImpression, "GoogleAdjustTokens.InterstitialAdImpression"},
      {&IAdjustEventTokens::RewardAdImpression, "GoogleAdjustTokens.RewardAdImpression"},
      {&IAdjustEventTokens::Level_1_Clear, "GoogleAdjustTokens.Level_1_Clear"},
      {&IAdjustEventTokens::Level_10_Clear, "GoogleAdjustTokens.Level_10_Clear"},
      {&IAdjustEventTokens::Level_20_Clear, "GoogleAdjustTokens.Level_20_Clear"},
      {&IAdjustEventTokens::Level_30_Clear, "GoogleAdjustTokens.Level_30_Clear"},
      {&IAdjustEventTokens::Level_40_Clear, "GoogleAdjustTokens.Level_40_Clear"},
      {&IAdjustEventTokens::Level_50_Clear, "GoogleAdjustTokens.Level_50_Clear"},
      {&IAdjustEventTokens::Level_60_Clear, "GoogleAdjustTokens.Level_60_Clear"},
      {&IAdjustEventTokens::Level_80_Clear, "GoogleAdjustTokens.Level_80_Clear"},
      {&IAdjustEventTokens::Level_100_Clear, "GoogleAdjustTokens.Level_100_Clear"},
      {&IAdjustEventTokens::Level_150_Clear, "GoogleAdjustTokens.Level_150_Clear"},
      {&IAdjustEventTokens::Level_200_Clear, "GoogleAdjustTokens.Level_200_Clear"},
      {&IAdjustEventTokens::LevelStart, "GoogleAdjustTokens.LevelStart"},
      {&IAdjustEventTokens::Purchase_Initiated, "GoogleAdjustTokens.Purchase_Initiated"},
      {&IAdjustEventTokens::SessionStart, "GoogleAdjustTokens.SessionStart"},
  };
  return getters;
}

// Accepts exactly six characters from a-z and 0-9: "ok1234" passes, "AB12CD" fails on its
// capitals, "abc12" on its length, and an empty string on its length too.
bool IsTokenForm(const std::string& t) {
  if (t.size() != 6) return false;
  for (char c : t)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}
}  // namespace

// The packaged settings give the Google Play build a well-formed token of its own for every moment, each
// from its own setting.
TEST(AdjustLogEvent, GoogleBuildHasATokenForEveryMoment) {
  Sandbox box("adjust-google");
  // Capturing starts before Token(), so errors logged while the set is being chosen are counted as
  // well.
  engine::LogCapture log;
  const IAdjustEventTokens& tokens = AdjustLogEvent::Token();
  std::vector<std::string> seen;
  for (const auto& [getter, key] : GoogleGetters()) {
    SCOPED_TRACE(key);
    const std::string token = (tokens.*getter)();
    EXPECT_TRUE(IsTokenForm(token));
    // The fallback differs from an empty token on purpose of the comparison: with the setting
    // absent, "" against "<missing>" still fails.
    EXPECT_EQ(token, BuildSettings::GetString(key).value_or("<missing>"));
    // Looks only at the tokens of earlier rows, since this one is added afterwards; two settings
    // sharing a token fail at the second.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), token), 0);
    seen.push_back(token);
  }
  EXPECT_EQ(log.CountErrors(), 0);
}

// The Amazon build has a Revenue token only, so every game moment ends in "Token is Null".
TEST(AdjustLogEvent, AmazonBuildHasOnlyARevenueToken) {
  Sandbox box("adjust-amazon");
  // Has to follow the Sandbox, whose constructor sets android, and precede Token(), which keeps
  // the set it first chooses.
  BuildSet::CurrentPlatformType = BuildSet::PlatformType::amazon;
  const IAdjustEventTokens& tokens = AdjustLogEvent::Token();
  EXPECT_EQ(tokens.Revenue(), BuildSettings::GetString("AmazonAdjustTokens.Revenue").value_or("<missing>"));
  EXPECT_TRUE(IsTokenForm(tokens.Revenue()));
  for (const auto& [getter, key] : GoogleGetters()) {
    if (getter == &IAdjustEventTokens::Revenue) continue;
    SCOPED_TRACE(key);
    EXPECT_EQ((tokens.*getter)(), "");
  }
  // Opened only now, so the two lines counted below come from the two LogEvent calls alone.
  engine::LogCapture log;
  AdjustLogEvent::LogEvent(tokens.LevelStart());
  // Parameters make no difference without a token: the call logs the same line and tracks nothing.
  AdjustLogEvent::LogEvent(tokens.Level_80_Clear(), {EventParam("level", 80)});
  EXPECT_TRUE(AttributionSdk::TrackedEvents().empty());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "Token is Null");
  EXPECT_EQ(log.lines()[1].text, "Token is Null");
}

// The set is chosen on first use and kept; choosing again follows the platform of that moment.
TEST(AdjustLogEvent, TheTokenSetIsChosenOnce) {
  Sandbox box("adjust-once");
  const std::string google = AdjustLogEvent::Token().LevelStart();
  BuildSet::CurrentPlatformType = BuildSet::PlatformType::amazon;
  // The platform is already amazon here; a set chosen afresh would give "", as the check after
  // SetAdjustTokens shows.
  EXPECT_EQ(AdjustLogEvent::Token().LevelStart(), google);
  AdjustLogEvent::SetAdjustTokens();
  EXPECT_EQ(AdjustLogEvent::Token().LevelStart(), "");
  BuildSet::CurrentPlatformType = BuildSet::PlatformType::ios;
  AdjustLogEvent::SetAdjustTokens();
  // The ios platform yields the same LevelStart token as android.
  EXPECT_EQ(AdjustLogEvent::Token().LevelStart(), google);
}

// One event per call with the token; each parameter's value is its text, else its number's text,
// else empty. The token itself never reaches the log.
TEST(AdjustLogEvent, ParametersBecomeCallbackParameters) {
  Sandbox box("adjust-params");
  engine::LogCapture log;
  const std::string token = AdjustLogEvent::Token().Level_80_Clear();
  AdjustLogEvent::LogEvent(token);
  // Text that is present but empty gives way to the number, so this parameter is sent as "2.5".
  EventParam emptyText("price", std::string());
  emptyText.NumericValue = 2.5;
  // Text that is not empty wins over a number, so the 4 is dropped and "boss" is sent.
  EventParam textOverNumber("mode", std::string("boss"));
  textOverNumber.NumericValue = 4;
  AdjustLogEvent::LogEvent(token, {EventParam("level", 80), EventParam("ratio", 0.1f), emptyText, textOverNumber,
                                   EventParam("name", std::string("")), EventParam("big", 1e20)});

  const auto& events = AttributionSdk::TrackedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].token(), token);
  EXPECT_TRUE(events[0].callbackParameters().empty());
  EXPECT_EQ(events[1].token(), token);
  using P = std::pair<std::string, std::string>;
  // Compared as a vector, so the pairs must also keep the order in which they were passed. The
  // float 0.1f appears as "0.1" because EventParam has already rounded it to six decimals.
  EXPECT_EQ(events[1].callbackParameters(), (std::vector<P>{{"level", "80"},
                                                            {"ratio", "0.1"},
                                                            {"price", "2.5"},
                                                            {"mode", "boss"},
                                                            {"name", ""},
                                                            {"big", "1e+20"}}));
  for (const auto& l : log.lines()) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
}

// A missing or malformed token setting gives no token, and the error names the setting but not its value.
TEST(AdjustLogEvent, ABadTokenSettingIsReportedWithoutItsValue) {
  Sandbox box("adjust-bad");
  // This file hides the packaged one completely, so settings it doesn't list are missing rather
  // than taken from the package.
  box.WriteAsset("Settings/build_settings.json",
                 R"({"GoogleAdjustTokens.LevelStart": "AB12CD", "GoogleAdjustTokens.Revenue": "abc12",)"
                 R"( "GoogleAdjustTokens.SessionStart": "ok1234"})");
  // Drops settings already read, so that the next lookup uses the file just written; this must
  // come before Token() chooses the set.
  BuildSettings::Reset();
  engine::LogCapture log;
  const IAdjustEventTokens& tokens = AdjustLogEvent::Token();
  EXPECT_EQ(tokens.LevelStart(), "");
  EXPECT_EQ(tokens.Revenue(), "");
  EXPECT_EQ(tokens.SessionStart(), "ok1234");
  EXPECT_EQ(tokens.InterstitialAdImpression(), "");
  // Of the 17 settings in GoogleGetters only SessionStart is good: 14 are missing and 2 malformed,
  // which makes 16. Only four getters are called here, so the errors don't depend on each token
  // being asked for.
  EXPECT_EQ(log.CountErrors(), 16);
  EXPECT_TRUE(log.Contains("\"GoogleAdjustTokens.LevelStart\""));
  EXPECT_FALSE(log.Contains("AB12CD"));
  EXPECT_FALSE(log.Contains("abc12"));
}
