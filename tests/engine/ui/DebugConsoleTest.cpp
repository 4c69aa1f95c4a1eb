#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/DebugConsole.h"

using namespace engine;

namespace {

/// Counts the frames in which the game's key read sees Back (Escape) pressed.
struct BackReader : Component {
  int backs = 0;
  void Update() override { backs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
};

/// A console with a number command bounded to [0, 10], an unbounded one and a plain one, each
/// recording what it was given.
class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    console_ = DebugConsole::Instance();
    ASSERT_NE(console_, nullptr);
    console_->RegisterCommand("level", "level [number]. Need restart", [this](int n) { ran_.push_back("level " + std::to_string(n)); }, 0, 10);
    console_->RegisterCommand("give", "give [number].", [this](int n) { ran_.push_back("give " + std::to_string(n)); });
    console_->RegisterCommand("count", "", [this] {
      ran_.push_back("count");
      DebugConsole::Instance()->Print("count : 3");
    });
  }
  void Frame() { world_.Step(1.0 / 60); }

  World world_;
  DebugConsole* console_ = nullptr;
  std::vector<std::string> ran_;
};

// A line runs a command only with exactly the argument it takes, a whole number within its bounds;
// anything else prints the usage and runs nothing.
TEST_F(Console, RunsACommandOnlyWithAValidArgument) {
  struct Case {
    const char* line;
    bool ok;
    const char* ran;  // "" for nothing
    const char* out;  // the start of the output
  } cases[] = {
      {"level 3", true, "level 3", ""},
      {"  level   0 ", true, "level 0", ""},
      {"level 10", true, "level 10", ""},
      {"level +4", true, "level 4", ""},
      {"level", false, "", "usage: level [number]"},
      {"level x", false, "", "usage: level [number]"},
      {"level 2.5", false, "", "usage: level [number]"},
      {"level 3x", false, "", "usage: level [number]"},
      {"level 11", false, "", "usage: level [number]"},
      {"level -1", false, "", "usage: level [number]"},
      {"level 1 2", false, "", "usage: level [number]"},
      {"give -2147483648", true, "give -2147483648", ""},
      {"give 2147483648", false, "", "usage: give [number]"},
      {"give -", false, "", "usage: give [number]"},
      {"count", true, "count", "count : 3"},
      {"count 1", false, "", "usage: count"},
      {"Count", false, "", "unknown command 'Count'"},
      {"", false, "", "type a command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ran_.clear();
    DebugConsole::Result r = console_->Run(c.line);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(ran_.empty() ? std::string() : ran_.front(), c.ran);
    EXPECT_LE(ran_.size(), 1u);
    EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
  }
}

// "help" lists every command in registration order with its description (a bare name when it has
// none); registering a name again replaces the command rather than listing it twice.
TEST_F(Console, HelpListsTheCommandsWithTheirDescriptions) {
  console_->RegisterCommand("give", "give [number]. Twice", [this](int n) { ran_.push_back("twice " + std::to_string(n)); });
  DebugConsole::Result r = console_->Run("help");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.out, "level : level [number]. Need restart\ngive : give [number]. Twice\ncount");
  console_->Run("give 2");
  EXPECT_EQ(ran_, std::vector<std::string>{"twice 2"});
}

// In the window: the backquote opens the line, typed text fills it, Backspace takes a character
// off, Return runs it and Escape closes it. While the line is open the game sees no key, so the
// Escape that closes it is not also Back, and the keyboard comes back the frame after.
TEST_F(Console, TheLineTakesTypedTextAndKeepsEscapeFromTheGame) {
  // Made after the console, so it updates after it in each frame.
  auto& game = world_.CreateObject("Game").AddComponent<BackReader>();
  Input::InjectKey(KeyCode::BackQuote);
  Input::InjectText("`");  // the window also types the backquote itself
  Frame();
  EXPECT_TRUE(console_->isOpen());
  Transform* bar = console_->transform().Find("DebugConsole_Line");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject().activeInHierarchy());
  Input::InjectText("levex");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(console_->line(), "levex");
  Input::InjectKey(KeyCode::Backspace);
  Input::InjectText("l 7");
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(console_->line(), "level 7");
  Transform* shown = bar->Find("Text_ConsoleInput");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->gameObject().GetComponent<TextRenderer>()->text(), "> level 7");
  Input::InjectKey(KeyCode::Return);
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_EQ(ran_, std::vector<std::string>{"level 7"});
  EXPECT_EQ(console_->line(), "");
  EXPECT_TRUE(console_->isOpen()) << "Return keeps the line open for the next command";

  Input::InjectText("level 99");
  Frame();
  Input::InjectKey(KeyCode::Return);
  Frame();
  EXPECT_EQ(console_->lastOutput().rfind("usage: level [number]", 0), 0u);

  Input::InjectKey(KeyCode::Escape);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(console_->isOpen());
  EXPECT_EQ(game.backs, 0) << "the closing Escape is not Back";
  EXPECT_FALSE(bar->gameObject().activeInHierarchy());
  Input::InjectKey(KeyCode::Escape);
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_EQ(game.backs, 1) << "with the line closed Escape is Back again";
  EXPECT_EQ(ran_.size(), 1u);
}

}  // namespace
