#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/RecordsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "platform/AndroidBridge.h"
#include "platform/AndroidException.h"
#include "shell/AndroidNativeManager.h"
#include "shell/GameStart.h"

namespace {

using platform::AndroidBridge;
using platform::AndroidObject;
using Type = AndroidNativeManager::AndroidNativeDataType;
using Values = std::vector<std::string>;

/// A world with the bridge stand-in; `WithActivity` gives the engine's player class an activity, as
/// on a device, before the bridge object is made.
class AndroidNative : public ::testing::Test {
 protected:
  void SetUp() override { AndroidBridge::ResetForTests(); }
  void TearDown() override {
    AndroidBridge::ResetForTests();
    AndroidNativeManager::RequestPermissionsCB = nullptr;
  }
  AndroidNativeManager& Make(bool withActivity) {
    if (withActivity) AndroidBridge::SetPlayerActivityForTests(activity_);
    AndroidNativeManager* m = AndroidNativeManager::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  // The calls made on the permission plug-in class: "<init>" and its methods.
  std::vector<std::string> RequesterCalls() const {
    std::vector<std::string> calls;
    for (const auto& c : AndroidBridge::Calls())
      if (c.className == AndroidNativeManager::kRequesterClass) calls.push_back(c.method);
    return calls;
  }
  // The plug-in's reply, sent by name to the object "AndroidNativeManager".
  void Reply(const std::string& text) {
    engine::GameObject* o = world_.Find(AndroidNativeManager::kObjectName);
    ASSERT_NE(o, nullptr);
    o->SendMessage("CallGameFunc", std::string(text));
  }

  records_test::Sandbox box_{"android-native"};
  engine::World world_;
  AndroidObject activity_{"android.app.Activity", 77};
};

// On the desktop there is no activity: the bridge logs why and every call does nothing at all.
TEST_F(AndroidNative, WithoutAnActivityEveryCallDoesNothing) {
  engine::LogCapture log;
  AndroidNativeManager& m = Make(false);
  EXPECT_FALSE(m.isSet);
  EXPECT_TRUE(log.Contains("[AndroidNativeManager] Awake error : ")) ;
  int heard = 0;
  for (Type t : {Type::Permissions, Type::RequestPermissions})
    m.CallJavaFunc(t, [&heard](const Values&) { ++heard; }, "", "");
  Reply("Permissions\ntrue\ntrue\ntrue");
  Reply("RequestPermissions\ntrue");
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(RequesterCalls().empty());
  EXPECT_EQ(m.gameObject().name(), "AndroidNativeManager");
  EXPECT_EQ(AndroidNativeManager::Instance(), &m) << "one bridge for the run";
}

// With an activity: the query constructs the plug-in class with the activity and calls GetPermissions
// at once; the request does the same with GetRequestPermissions on the UI thread; the other types
// call nothing. Each reply reaches its waiting callback once, with its values in order.
TEST_F(AndroidNative, QueriesAndRequestsReachThePlugInAndTheirRepliesTheCallbacks) {
  AndroidNativeManager& m = Make(true);
  ASSERT_TRUE(m.isSet);
  EXPECT_EQ(m.currentActivity.id, activity_.id);
  EXPECT_TRUE(bool(m.currentContext));

  for (Type t : {Type::EssentialData, Type::AdditionalData, Type::RegistGCMID, Type::RegistAccountIdxWithGCM, Type::LogoutGCM})
    m.CallJavaFunc(t, [](const Values&) { ADD_FAILURE() << "an ignored type waits for nothing"; });
  EXPECT_TRUE(RequesterCalls().empty());

  std::vector<Values> queries, requests;
  m.CallJavaFunc(Type::Permissions, [&queries](const Values& v) { queries.push_back(v); });
  EXPECT_EQ(RequesterCalls(), (std::vector<std::string>{"<init>", "GetPermissions"}));
  const auto& init = AndroidBridge::Calls()[AndroidBridge::Calls().size() - 2];
  ASSERT_EQ(init.args.size(), 1u);
  EXPECT_EQ(std::any_cast<AndroidObject>(init.args[0]).id, activity_.id) << "constructed with the activity";

  const size_t before = AndroidBridge::Calls().size();
  m.CallJavaFunc(Type::RequestPermissions, [&requests](const Values& v) { requests.push_back(v); });
  ASSERT_EQ(AndroidBridge::Calls().size(), before + 3);
  EXPECT_EQ(AndroidBridge::Calls()[before].method, "runOnUiThread");
  EXPECT_EQ(AndroidBridge::Calls()[before + 2].method, "GetRequestPermissions");

  Reply("Permissions\ntrue\nfalse\n\ntrue\n");
  Reply("Permissions\ntrue\nfalse\ntrue");
  EXPECT_EQ(queries, (std::vector<Values>{{"true", "false", "true"}})) << "once, empty lines dropped";
  Reply("Unknown\ntrue");
  Reply("");
  Reply("\n\n");
  EXPECT_TRUE(requests.empty());
  Reply("RequestPermissions");
  Reply("RequestPermissions\ntrue");
  EXPECT_EQ(requests, (std::vector<Values>{Values{}})) << "the kind alone: an empty array, once";
}

// A newer query replaces the callback still waiting; a failure on the Android side is logged and the
// callback still waits for a reply.
TEST_F(AndroidNative, ANewQueryReplacesTheWaitingOneAndFailuresAreLogged) {
  AndroidNativeManager& m = Make(true);
  std::vector<std::string> heard;
  m.CallJavaFunc(Type::Permissions, [&heard](const Values&) { heard.push_back("first"); });
  m.CallJavaFunc(Type::Permissions, [&heard](const Values&) { heard.push_back("second"); });
  Reply("Permissions\ntrue");
  EXPECT_EQ(heard, std::vector<std::string>{"second"});

  AndroidBridge::SetResponderForTests([](const AndroidBridge::Call& c) -> std::any {
    if (c.method == "GetPermissions" || c.method == "GetRequestPermissions") throw platform::AndroidException("no plug-in");
    return {};
  });
  engine::LogCapture log;
  m.CallJavaFunc(Type::Permissions, [&heard](const Values&) { heard.push_back("third"); });
  m.CallJavaFunc(Type::RequestPermissions, [](const Values&) {});
  int errors = 0;
  for (const auto& line : log.lines()) errors += line.text == "[AndroidNativeManager] CallJavaFunc error : no plug-in";
  EXPECT_EQ(errors, 2);
  Reply("Permissions");
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "third"}));
}

// The asked flag lives in the preferences under its key.
TEST_F(AndroidNative, TheAskedFlagIsAPreference) {
  EXPECT_FALSE(AndroidNativeManager::HaveAskedPermission());
  engine::Prefs::SetInt("Have_Asked_Permission_Key", 2);
  EXPECT_FALSE(AndroidNativeManager::HaveAskedPermission()) << "only 1 counts";
  AndroidNativeManager::SetAskedPermission();
  EXPECT_EQ(engine::Prefs::GetInt("Have_Asked_Permission_Key"), 1);
  EXPECT_TRUE(AndroidNativeManager::HaveAskedPermission());
}

// The start-up object's permission check: the query's three values (phone state, network state,
// storage; a missing one reads "false") and whether the user was asked before decide between
// answering at once with no value and requesting the permissions (the request's reply then goes to
// the check's callback, and the user counts as asked).
TEST_F(AndroidNative, PermissionCheckAnswersAtOnceOrRequests) {
  struct Case {
    const char* reply;
    bool askedBefore;
    bool requests;
  } cases[] = {
      {"Permissions\ntrue\nfalse\ntrue", false, false},
      {"Permissions\ntrue\ntrue\ntrue", false, true},
      {"Permissions\nfalse\nfalse\nfalse", false, true},
      {"Permissions\ntrue\nfalse\nfalse", false, true},
      {"Permissions\ntrue\ntrue\ntrue", true, false},
      {"Permissions\nfalse", true, false},
      {"Permissions\ntrue\nfalse", false, true},  // storage missing: not granted
      {"Permissions", false, true},
  };
  engine::GameObject& start = world_.CreateObject("GameStart");
  auto& gameStart = start.AddComponent<Wimbro2::GameStart::GameStart>();
  AndroidNativeManager& m = Make(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reply) + (c.askedBefore ? " asked" : " not asked"));
    engine::Prefs::DeleteKey("Have_Asked_Permission_Key");
    if (c.askedBefore) AndroidNativeManager::SetAskedPermission();
    std::vector<Values> answers;
    gameStart.PermissionCheck([&answers](const Values& v) { answers.push_back(v); });
    ASSERT_EQ(RequesterCalls().back(), "GetPermissions");
    Reply(c.reply);
    EXPECT_EQ(RequesterCalls().back(), c.requests ? "GetRequestPermissions" : "GetPermissions");
    EXPECT_TRUE(AndroidNativeManager::HaveAskedPermission() == (c.requests || c.askedBefore));
    if (c.requests) {
      EXPECT_TRUE(answers.empty()) << "the callback waits for the request";
      Reply("RequestPermissions\ntrue\ntrue\ntrue");
      EXPECT_EQ(answers, (std::vector<Values>{{"true", "true", "true"}}));
    } else {
      EXPECT_EQ(answers, (std::vector<Values>{Values{}}));
    }
    Reply("RequestPermissions\nfalse");
    EXPECT_EQ(answers.size(), 1u);
  }
  (void)m;
}

}  // namespace
