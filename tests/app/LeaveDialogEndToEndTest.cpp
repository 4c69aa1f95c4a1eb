// The world map's leave dialog through the game binary's script driver: Back on the map pops
// "Popup_Exit" in (and the same press does not close it again); its close button closes it, its
// privacy and share buttons hand their address and text to the system, and its quit button ends the
// run at once with exit code 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testrun::Dumps;

struct Session {
  fs::path dir;
  explicit Session(const std::string& name) : dir(testrun::TempDir(name)) {}
  ~Session() { fs::remove_all(dir); }
  testrun::Result Run(const std::string& script) const {
    return testrun::Run(script, "--seed 5 --data-dir '" + (dir / "data").string() + "'", dir);
  }
};

TEST(LeaveDialog, BackOnTheMapOpensItAndItsButtonsCloseShareAndOpenThePrivacyPage) {
  Session s("leave-dialog");
  auto r = s.Run(
      "until WorldMap 5\nwait 0.5\nfind Popup_Exit\n"
      // Mid pop-in: the press that opened the panel has not closed it.
      "key escape\nwait 0.1\nfind Popup_Exit\nwait 0.5\n"
      "find Popup_Exit/Btn_Quit\nfind Popup_Exit/Btn_MoreGame\nfind Popup_Exit/Btn_Privacy\n"
      "find Popup_Exit/Btn_Share\nfind Popup_Exit/Btn_Close\ndump\n"
      "tap-object Popup_Exit/Btn_Privacy\ntap-object Popup_Exit/Btn_Share\nwait 0.1\ndump\n"
      "tap-object Popup_Exit/Btn_Close\nwait 0.1\nfind Popup_Exit\n"
      // Back again once the dialog is closed opens it again.
      "key escape\nwait 0.6\nfind Popup_Exit\n"
      "key escape\nwait 0.2\nfind Popup_Exit\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto f = testrun::FindLines(r);
  auto d = Dumps(r);
  ASSERT_EQ(f.size(), 10u);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(f[0]["active"], false);
  EXPECT_EQ(f[1]["active"], true);
  for (int i = 2; i < 7; ++i) EXPECT_EQ(f[i]["active"], true) << f[i]["find"];
  EXPECT_EQ(f[2]["text"], "Quit");
  EXPECT_EQ(d[0]["scene"], "WorldMap");
  EXPECT_EQ(d[0]["busy"], 0);
  EXPECT_EQ(d[0]["leave"], (json{{"urls", 0}, {"shares", 0}, {"shareSubject", ""}}));
  EXPECT_EQ(d[1]["leave"], (json{{"urls", 1}, {"shares", 1}, {"shareSubject", "Bubble Wimbro Pop"}}));
  EXPECT_EQ(f[7]["active"], false);  // closed by its button
  EXPECT_EQ(f[8]["active"], true);   // Back opens it again
  EXPECT_EQ(f[9]["active"], false);  // and Back with it open closes it
}

TEST(LeaveDialog, QuitEndsTheRunAtOnceWithExitCodeZero) {
  Session s("leave-quit");
  auto r = s.Run("until WorldMap 5\nwait 0.5\nkey escape\nwait 0.6\ntap-object Popup_Exit/Btn_Quit\nwait 2\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Dumps(r).empty()) << "the run went on after the quit";
}

}  // namespace
