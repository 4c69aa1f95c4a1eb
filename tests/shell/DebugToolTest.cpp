#include <gtest/gtest.h>

#include <string>

#include "board/GamePlayDatas.h"
#include "data/RecordsTestSupport.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/DebugConsole.h"
#include "platform/AdMediationSdk.h"
#include "shell/DebugTool.h"

namespace {

using Tarvello::LocalData::UserDataManager;

/// The debug tool's commands on a console, over a player record of the sandbox.
class DebugToolCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDataManager::RuntimeInit();
    DebugTool::RegisterCommands();
    console_ = engine::DebugConsole::Instance();
  }
  void TearDown() override {
    GamePlayDatas::GamePlayCount = 0;
    platform::AdMediationSdk::ResetForTests();
  }
  UserDataManager& Users() { return *UserDataManager::Instance(); }
  engine::DebugConsole::Result Run(const std::string& line) { return console_->Run(line); }
  // As the next run of the program reads the record.
  UserDataManager& AfterRestart() {
    box_.Restart();
    UserDataManager::RuntimeInit();
    return *UserDataManager::Instance();
  }

  records_test::Sandbox box_{"debug-tool"};
  engine::World world_;
  engine::DebugConsole* console_ = nullptr;
};

TEST_F(DebugToolCommands, RegistersTheSevenCommandsWithTheirDescriptions) {
  EXPECT_EQ(console_->CommandNames(), (std::vector<std::string>{"mediationtool", "addhoney", "setlevel", "banner",
                                                                 "closebanner", "bannerrect", "getplaycount"}));
  const std::string help = Run("help").out;
  EXPECT_NE(help.find("addhoney : addhoney [number]."), std::string::npos);
  EXPECT_NE(help.find("setlevel : setlevel [number]. Need restart"), std::string::npos);
}

// "addhoney" adds any number, a negative one too, and the balance is saved.
TEST_F(DebugToolCommands, AddHoneyChangesTheSavedBalanceEvenDownwards) {
  Users().Data().Honey = 10;
  Users().Save();
  EXPECT_TRUE(Run("addhoney 25").ok);
  EXPECT_EQ(Users().Data().Honey.Value(), 35);
  EXPECT_TRUE(Run("addhoney -50").ok);
  EXPECT_EQ(Users().Data().Honey.Value(), -15);
  EXPECT_EQ(AfterRestart().Data().Honey.Value(), -15);
}

// "setlevel N" makes N the highest level with levels 1 to N at 3 stars, saved; 0 clears every level.
TEST_F(DebugToolCommands, SetLevelRewritesTheLevelRecords) {
  EXPECT_TRUE(Run("setlevel 3").ok);
  UserDataManager& after = AfterRestart();
  EXPECT_EQ(after.GetLastLevel(), 3);
  for (int level : {1, 2, 3}) {
    ASSERT_NE(after.GetLevel(level), nullptr) << level;
    EXPECT_EQ(after.GetLevel(level)->star_point, 3);
  }
  EXPECT_EQ(after.GetLevel(4), nullptr);
  DebugTool::RegisterCommands();
  console_ = engine::DebugConsole::Instance();
  EXPECT_TRUE(Run("setlevel 0").ok);
  EXPECT_EQ(Users().GetLastLevel(), 0);
  for (int level : {1, 2, 3}) EXPECT_EQ(Users().GetLevel(level), nullptr);
}

// A missing, non-integer or out-of-range argument prints the usage and leaves the record alone.
TEST_F(DebugToolCommands, BadArgumentsPrintTheUsageAndChangeNothing) {
  Users().Data().Honey = 10;
  Users().SetLastLevel(2);
  for (const char* line : {"addhoney", "addhoney ten", "addhoney 1.5", "addhoney 99999999999", "setlevel",
                           "setlevel -1", "setlevel 99999", "setlevel 3 4", "setlevel x"}) {
    SCOPED_TRACE(line);
    engine::DebugConsole::Result r = Run(line);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.out.rfind("usage: ", 0), 0u) << r.out;
  }
  EXPECT_EQ(Users().Data().Honey.Value(), 10);
  EXPECT_EQ(Users().GetLastLevel(), 2);
  EXPECT_NE(Users().GetLevel(2), nullptr);
}

// The printing commands write their line as the console's output.
TEST_F(DebugToolCommands, GetPlayCountAndBannerRectPrint) {
  GamePlayDatas::GamePlayCount = 12;
  EXPECT_EQ(Run("getplaycount").out, "******GamePlayCount : 12");
  engine::DebugConsole::Result rect = Run("bannerrect");
  EXPECT_TRUE(rect.ok);
  EXPECT_EQ(rect.out.rfind("(x:", 0), 0u) << rect.out;
}

// "mediationtool" opens the mediation stand-in's debugger: its page lists the SDK's state and units,
// and a tap closes it.
TEST_F(DebugToolCommands, MediationToolOpensTheMediationDebugger) {
  platform::AdMediationSdk::SetSdkKey("key");
  platform::AdMediationSdk::LoadRewardedAd("reward-unit");
  EXPECT_TRUE(Run("mediationtool").ok);
  EXPECT_TRUE(platform::AdMediationSdk::IsMediationDebuggerShowing());
  const std::string report = platform::AdMediationSdk::DebuggerReport();
  EXPECT_NE(report.find("Initialised: no"), std::string::npos) << report;
  EXPECT_NE(report.find("reward 1: loading"), std::string::npos) << report;
  engine::GameObject* text = world_.Find("Text_MediationDebugger");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->activeInHierarchy());
}

}  // namespace
