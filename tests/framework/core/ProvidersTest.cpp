/*
 * Checks the providers of user ids, the device identifier, advertisement identifiers and language
 * codes, in their default and Android forms. The default ones are driven through a data folder and
 * the locale environment variables. The Android ones run against AndroidBridge: a responder set by
 * the test plays the Java side, the bridge records each call, and the test takes the callback
 * proxy out of the recorded arguments to deliver the plug-in's answer by hand. Folder, environment
 * and bridge are process-wide, so small guard structs set them up on entry and restore them on
 * exit; declare the guard before using the provider that depends on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "framework/core/AdId.h"
#include "framework/core/AndroidAdvertisementIdentifier.h"
#include "framework/core/AndroidLanguageCode.h"
#include "framework/core/DefaultAdvertisementIdentifier.h"
#include "framework/core/DefaultLanguageCode.h"
#include "framework/core/DefaultUserInformation.h"
#include "framework/core/UserInformation.h"
#include "platform/AndroidBridge.h"
#include "platform/AndroidException.h"
#include "platform/DeviceId.h"
#include "platform/SystemLocale.h"

using platform::AndroidBridge;

namespace {

// A data folder of its own for the device identifier.
struct DataFolder {
  // The process id in the name keeps test processes that run at the same time apart. Leftovers are
  // removed first, because an old device_id file would be read back instead of a new identifier
  // being made.
  DataFolder() {
    dir = std::filesystem::temp_directory_path() / ("fwcore_data_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDir(dir);
  }
  // The path is reset before the folder is deleted, so the engine is not left pointing at a folder
  // that is gone.
  ~DataFolder() {
    engine::Paths::Reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// Sets the locale variables for the test and puts them back afterwards.
struct LocaleEnv {
  // A null argument unsets the variable, while "" sets it to an empty text; the tests need both.
  // All three old values are saved before the first change, in the order of kNames, so saved[i]
  // belongs to kNames[i].
  LocaleEnv(const char* all, const char* messages, const char* lang) {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // The text is copied because a later setenv may invalidate the pointer getenv returned. The
      // nullopt keeps "was not set" apart from "was set but empty".
      saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    Set("LC_ALL", all);
    Set("LC_MESSAGES", messages);
    Set("LANG", lang);
  }
  ~LocaleEnv() {
    // The bound has to match the length of kNames and saved.
    for (size_t i = 0; i < 3; ++i) Set(kNames[i], saved[i] ? saved[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
};

// Clears the bridge on both sides of a test, so that indices into Calls() start at 0 and no
// recorded call or responder leaks into the next test.
struct BridgeReset {
  BridgeReset() { AndroidBridge::ResetForTests(); }
  ~BridgeReset() { AndroidBridge::ResetForTests(); }
};

}  // namespace

TEST(UserInformation, AnIdIsValidWhenPresentAndNotEmpty) {
  struct Case {
    std::optional<std::string> userId, pUserId;
    bool userValid, pUserValid;
  };
  // Absent and empty ids are both invalid. A single blank is valid, so nothing is trimmed, and
  // each of the two ids is judged without regard to the other.
  const Case cases[] = {
      {std::nullopt, std::nullopt, false, false},
      {"", "", false, false},
      {"TestUser", std::nullopt, true, false},
      {std::nullopt, "p-1", false, true},
      {" ", "x", true, true},
  };
  for (const Case& c : cases) {
    Zorvane::UserId::UserInformation info(c.userId, c.pUserId);
    EXPECT_EQ(info.IsUserIdValid(), c.userValid) << c.userId.value_or("<none>");
    EXPECT_EQ(info.IsPUserIdValid(), c.pUserValid) << c.pUserId.value_or("<none>");
  }
  Zorvane::UserId::UserInformation empty;
  EXPECT_FALSE(empty.UserId().has_value());
  // Validity follows the current value: an object built without ids becomes valid once a setter
  // supplies a text that is not empty.
  empty.SetUserId("later");
  empty.SetPUserId("");
  EXPECT_TRUE(empty.IsUserIdValid());
  EXPECT_FALSE(empty.IsPUserIdValid());
}

TEST(DeviceId, IsThirtyTwoLowerCaseHexDigitsMadeOnceAndKeptInTheDataFolder) {
  DataFolder folder;
  const std::string id = platform::DeviceId::UniqueIdentifier();
  EXPECT_TRUE(platform::DeviceId::IsWellFormed(id)) << id;
  EXPECT_EQ(platform::DeviceId::UniqueIdentifier(), id);
  // The whole file is compared, so it has to hold the bare identifier without a trailing newline.
  EXPECT_EQ(engine::ReadFileText(folder.dir / "device_id").value_or(""), id);

  // Both default providers use it.
  Zorvane::UserId::DefaultUserInformation user;
  EXPECT_EQ(user.UserId(), id);
  EXPECT_EQ(user.PUserId(), id);
  std::vector<std::string> answers;
  Zorvane::DefaultAdvertisementIdentifier ads;
  // The default provider answers inside the call with the device identifier and a true flag. The
  // null callback below has to be accepted and adds no answer.
  ads.GetAdId([&](const std::string& adId, bool flag) { answers.push_back(adId + (flag ? " true" : " false")); });
  ads.GetAdId(nullptr);
  EXPECT_EQ(answers, std::vector<std::string>{id + " true"});

  // A damaged file is replaced by a fresh identifier.
  std::ofstream(folder.dir / "device_id") << "NOT-AN-ID";
  const std::string fresh = platform::DeviceId::UniqueIdentifier();
  EXPECT_TRUE(platform::DeviceId::IsWellFormed(fresh));
  EXPECT_EQ(platform::DeviceId::UniqueIdentifier(), fresh);
  // One rule is broken per text: empty, 31 digits, upper-case digits, 33 digits, and a letter
  // outside a to f.
  for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789abcdef",
                          "0123456789abcdef0123456789abcdefa", "g123456789abcdef0123456789abcdef"})
    EXPECT_FALSE(platform::DeviceId::IsWellFormed(bad)) << bad;
}

TEST(SystemLocale, ParsesTheLanguageAndRegionOfASetting) {
  struct Case {
    const char* setting;
    const char* language;
    const char* region;
    const char* name;
  };
  // Encoding and modifier are dropped, so "de_AT.ISO-8859-1@euro" gives de and AT. Either "_" or
  // "-" separates the region, which is raised to upper case. Without a region the name has no
  // hyphen. "C" and "POSIX" stand for en-US, also when an encoding follows, as in "C.UTF-8".
  const Case cases[] = {
      {"pt_BR.UTF-8", "pt", "BR", "pt-BR"}, {"de_AT.ISO-8859-1@euro", "de", "AT", "de-AT"},
      {"en-us", "en", "US", "en-US"},       {"fr", "fr", "", "fr"},
      {"C", "en", "US", "en-US"},           {"POSIX", "en", "US", "en-US"},
      {"C.UTF-8", "en", "US", "en-US"},     {"sr_RS@latin", "sr", "RS", "sr-RS"},
  };
  for (const Case& c : cases) {
    const auto locale = platform::SystemLocale::Parse(c.setting);
    EXPECT_EQ(locale.language, c.language) << c.setting;
    EXPECT_EQ(locale.region, c.region) << c.setting;
    EXPECT_EQ(locale.Name(), c.name) << c.setting;
  }
}

// Each case has its own block so that one LocaleEnv restores the variables before the next one
// saves them.
TEST(SystemLocale, TakesTheFirstVariableSetOfLcAllLcMessagesAndLang) {
  {
    LocaleEnv env(nullptr, nullptr, "pt_BR.UTF-8");
    Zorvane::Language::DefaultLanguageCode language;
    EXPECT_EQ(language.GetLanguageCode(), "pt");
    EXPECT_EQ(language.GetCountryCode(), "BR");
    EXPECT_EQ(language.GetLanguageAndCountryCode(), "pt-BR");
  }
  {
    LocaleEnv env("ja_JP.UTF-8", "de_DE", "pt_BR");
    EXPECT_EQ(platform::SystemLocale::Current().Name(), "ja-JP");
  }
  {
    // An empty LC_ALL counts as not set, so the search moves on to LC_MESSAGES.
    LocaleEnv env("", "de_DE", "pt_BR");
    EXPECT_EQ(platform::SystemLocale::Current().Name(), "de-DE");
  }
  {
    LocaleEnv env(nullptr, nullptr, nullptr);
    EXPECT_EQ(platform::SystemLocale::Current().Name(), "en-US");
  }
}

namespace {
using Proxy = std::shared_ptr<Zorvane::AndroidAdvertisementIdentifier::AdvertisementIdentifierCallback>;
// Searches backwards, so after two requests it yields the proxy of the second. The any_cast needs
// exactly the stored type, or it throws std::bad_any_cast. The result is null when no request was
// recorded, and the callers use it unchecked, so make the request first.
Proxy ProxyOfLastRequest() {
  for (auto it = AndroidBridge::Calls().rbegin(); it != AndroidBridge::Calls().rend(); ++it)
    if (it->method == "GetAdvertisingIdentifier" && it->args.size() == 1) return std::any_cast<Proxy>(it->args[0]);
  return nullptr;
}
std::vector<std::string> Methods() {
  std::vector<std::string> methods;
  for (const auto& call : AndroidBridge::Calls()) methods.push_back(call.className + "." + call.method);
  return methods;
}
}  // namespace

TEST(AndroidAdvertisementIdentifier, PassesThePluginsAnswerOnAsReceived) {
  BridgeReset reset;
  // Only "Instance" is answered. The object id 7 it hands out shows up again on the second call,
  // which proves that the request went to the object the plug-in returned and not to the class.
  AndroidBridge::SetResponderForTests([](const AndroidBridge::Call& call) -> std::any {
    if (call.method == "Instance") return platform::AndroidObject{call.className, 7};
    return {};
  });
  Zorvane::AndroidAdvertisementIdentifier provider;
  std::vector<std::string> answers;
  provider.GetAdId([&](const std::string& id, bool flag) { answers.push_back(id + (flag ? " 1" : " 0")); });
  ASSERT_EQ(AndroidBridge::Calls().size(), 2u);
  EXPECT_EQ(AndroidBridge::Calls()[0].className, "com.zorvane.plugin.AdvertisingIdentifier");
  // Id 0 marks a call on the class itself, before there is an object.
  EXPECT_EQ(AndroidBridge::Calls()[0].objectId, 0);
  EXPECT_EQ(AndroidBridge::Calls()[1].objectId, 7);
  EXPECT_TRUE(answers.empty());  // the answer comes later
  ProxyOfLastRequest()->OnSuccess("ad-1", true);
  EXPECT_EQ(answers, std::vector<std::string>{"ad-1 1"});

  // A request without callback is still made; its answer is dropped.
  provider.GetAdId(nullptr);
  // This is the proxy of the second request, so the first request's callback must not see "ad-2".
  // The error that follows must also pass without a callback to report to.
  ProxyOfLastRequest()->OnSuccess("ad-2", false);
  ProxyOfLastRequest()->OnError("late");
  EXPECT_EQ(answers.size(), 1u);
}

TEST(AndroidAdvertisementIdentifier, APluginErrorFallsBackToTheVendorClient) {
  struct Case {
    const char* raisingMethod;  // the vendor-client method that raises; "" for none
    bool limited;               // what "isLimitAdTrackingEnabled" answers
    const char* expected;
  };
  // The flag passed on is the opposite of the limit: false gives "gaid-9 1", true gives "gaid-9
  // 0". If only the limit can't be read, the id is kept with a false flag. If the info object or
  // the id can't be had, the answer is an empty id with a false flag, and the callback still gets
  // it.
  const Case cases[] = {
      {"", false, "gaid-9 1"},
      {"", true, "gaid-9 0"},
      {"isLimitAdTrackingEnabled", false, "gaid-9 0"},
      {"getId", false, " 0"},
      {"getAdvertisingIdInfo", false, " 0"},
  };
  for (const Case& c : cases) {
    BridgeReset reset;
    const std::string raising = c.raisingMethod;
    const bool limited = c.limited;
    // The values are captured by copy because the bridge keeps the responder beyond this
    // statement. The raising check comes first, so it wins over the normal answer for the same
    // method.
    AndroidBridge::SetResponderForTests([raising, limited](const AndroidBridge::Call& call) -> std::any {
      if (call.method == raising) throw platform::AndroidException("no " + raising);
      if (call.method == "getAdvertisingIdInfo") return platform::AndroidObject{"AdvertisingIdClient$Info", 3};
      if (call.method == "getId") return std::string("gaid-9");
      if (call.method == "isLimitAdTrackingEnabled") return limited;
      return {};
    });
    Zorvane::AndroidAdvertisementIdentifier provider;
    std::vector<std::string> answers;
    provider.GetAdId([&](const std::string& id, bool flag) { answers.push_back(id + (flag ? " 1" : " 0")); });
    ProxyOfLastRequest()->OnError("plug-in failed");
    EXPECT_EQ(answers, std::vector<std::string>{c.expected}) << raising;
    const auto methods = Methods();
    // The calls come as "Instance", the request, then the vendor client, hence index 2. ASSERT
    // stops the test here, before a short list is read out of range.
    ASSERT_GE(methods.size(), 3u);
    EXPECT_EQ(methods[2], "com.google.android.gms.ads.identifier.AdvertisingIdClient.getAdvertisingIdInfo");
    EXPECT_EQ(std::any_cast<platform::AndroidObject>(AndroidBridge::Calls()[2].args.at(0)).className,
              "android.app.Activity");
  }
}

TEST(AndroidAdvertisementIdentifier, TheProcessProviderAsksThePlugin) {
  BridgeReset reset;
  Zorvane::AdId::GetAdId(nullptr);
  Zorvane::AdId::GetAdId(nullptr);
  // Made once, at first use (its "Instance" call may have come with an earlier test), then one request
  // per call; the stand-in answers nothing, so the plug-in object is none.
  std::vector<std::string> requests;
  // The process-wide provider outlives the bridge reset, so whether "Instance" is recorded depends
  // on which tests ran before. It is filtered out here, and the limit of 3 below leaves room for
  // it beside the two requests.
  for (const auto& call : AndroidBridge::Calls())
    if (call.method != "Instance") requests.push_back(call.method);
  EXPECT_EQ(requests, (std::vector<std::string>{"GetAdvertisingIdentifier", "GetAdvertisingIdentifier"}));
  EXPECT_LE(AndroidBridge::Calls().size(), 3u);
}

TEST(AndroidLanguageCode, AsksThePluginByMethodName) {
  BridgeReset reset;
  AndroidBridge::SetResponderForTests([](const AndroidBridge::Call& call) -> std::any {
    if (call.method == "Instance") return platform::AndroidObject{call.className, 5};
    if (call.method == "getLanguageCode") return std::string("pt");
    if (call.method == "getCountryCode") return std::string("BR");
    if (call.method == "getLanguageAndCountryCode") return std::string("pt-BR");
    return {};
  });
  Zorvane::Language::AndroidLanguageCode language;
  EXPECT_EQ(language.GetLanguageCode(), "pt");
  EXPECT_EQ(language.GetCountryCode(), "BR");
  EXPECT_EQ(language.GetLanguageAndCountryCode(), "pt-BR");
  // Starts at 1 because call 0 is "Instance" on the class, which has no object yet.
  for (size_t i = 1; i < AndroidBridge::Calls().size(); ++i) EXPECT_EQ(AndroidBridge::Calls()[i].objectId, 5);
  EXPECT_EQ(AndroidBridge::Calls()[0].className, "com.zorvane.plugin.SystemLanguage");

  // Without an Android side nothing answers: empty texts.
  AndroidBridge::SetResponderForTests(nullptr);
  // A new provider is needed, since the earlier one already holds object 5 from the responder.
  Zorvane::Language::AndroidLanguageCode unanswered;
  EXPECT_EQ(unanswered.GetLanguageCode(), "");
}
