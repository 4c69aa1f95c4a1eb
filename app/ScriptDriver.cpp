/*
 * Reads a script line by line and turns each command into calls on the game's hooks, with results
 * written as text or JSON lines. Run strips the comment and counts the line, then RunLine splits
 * it into words and finds the command's block, which returns on every path. A block checks its
 * arguments first and the presence of its hook second, so a typing mistake is reported even where
 * the hook is empty. A false result, usually straight from Fail, stops the script. Game time moves
 * only where a command asks for it through the advance hook.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <chrono>
#include <thread>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace app {
namespace {
// Splits at whitespace with no quoting, so an argument cannot contain a space. A blank line gives
// an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}
// The whole text must be a number: "1.5" passes, "1.5s" fails. The finite test is needed because
// from_chars also reads "inf" and "nan".
bool Number(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

ScriptDriver::ScriptDriver(ScriptHooks hooks, std::ostream& out, std::ostream& err)
    : h_(std::move(hooks)), out_(out), err_(err) {}

// Returns false in every case, so a command can report and stop with one return statement.
bool ScriptDriver::Fail(int number, const std::string& message) {
  err_ << "script:" << number << ": " << message << std::endl;
  return false;
}

// Blank and comment lines count too, so the number in an error matches the line in the script.
int ScriptDriver::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    // Cuts at the first '#' wherever it stands, even inside a word: "find a#b" runs as "find a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (!RunLine(line, number)) return 2;
    // Asked after each line that succeeded, so a game that ended during the line gives its own
    // exit code and the remaining lines are not run.
    if (h_.finished)
      if (std::optional<int> code = h_.finished()) return *code;
  }
  return 0;
}

bool ScriptDriver::RunLine(const std::string& line, int n) {
  std::vector<std::string> w = Words(line);
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  // Counts the words after the command.
  auto args = [&](size_t count) { return w.size() == count + 1; };
  // Reads w[1] and w[2] without a size check, so args() has to come first in each condition. A
  // null b means that one number is wanted.
  auto numbers = [&](double* a, double* b) {
    return Number(w[1], *a) && (!b || Number(w[2], *b));
  };
  auto notBuilt = [&] { return Fail(n, "'" + cmd + "' is not available: that part of the game is not built yet"); };

  if (cmd == "wait") {
    double s;
    if (!args(1) || !numbers(&s, nullptr) || s < 0) return Fail(n, "usage: wait SECONDS (a number >= 0)");
    if (!h_.advance) return notBuilt();
    h_.advance(s);
    return true;
  }
  if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "tap") {
    double x, y;
    if (!args(2) || !numbers(&x, &y)) return Fail(n, "usage: " + cmd + " X Y (numbers)");
    if (!h_.pointer) return notBuilt();
    // A frame runs between press and release so that the game sees them in separate frames, and
    // another lets it react before the next command. Without an advance hook the two follow each
    // other directly.
    if (cmd == "tap") {
      h_.pointer("press", float(x), float(y));
      if (h_.advance) h_.advance(1.0 / 60);
      h_.pointer("release", float(x), float(y));
      if (h_.advance) h_.advance(1.0 / 60);
    } else {
      h_.pointer(cmd, float(x), float(y));
    }
    return true;
  }
  if (cmd == "tap-world" || cmd == "shoot-at") {
    double x, y;
    if (!args(2) || !numbers(&x, &y)) return Fail(n, "usage: " + cmd + " X Y (world coordinates)");
    // Both commands take the same arguments, so only the hook differs; the reference avoids
    // copying it.
    auto& hook = cmd == "tap-world" ? h_.tapWorld : h_.shootAt;
    if (!hook) return notBuilt();
    hook(float(x), float(y));
    return true;
  }
  if (cmd == "find" || cmd == "tap-object") {
    if (!args(1)) return Fail(n, "usage: " + cmd + " NAME|PATH (a/b/c)");
    if (cmd == "find") {
      if (!h_.find) return notBuilt();
      out_ << h_.find(w[1]).dump() << std::endl;
      return true;
    }
    if (!h_.tapObject) return notBuilt();
    // The hook returns a text only on failure, so an empty optional is success. The other hooks
    // that return an error text work the same way.
    if (auto error = h_.tapObject(w[1])) return Fail(n, *error);
    return true;
  }
  if (cmd == "tap-cell") {
    double x, y;
    // Cells are whole numbers from 0: "3" and "3.0" pass, "2.5" and "-1" do not.
    if (!args(2) || !numbers(&x, &y) || x != std::floor(x) || y != std::floor(y) || x < 0 || y < 0)
      return Fail(n, "usage: tap-cell X Y (a board column and row)");
    if (!h_.tapCell) return notBuilt();
    if (auto error = h_.tapCell(int(x), int(y))) return Fail(n, *error);
    return true;
  }
  if (cmd == "key") {
    if (!args(1) || w[1] != "escape") return Fail(n, "usage: key escape");
    if (!h_.key) return notBuilt();
    h_.key(w[1]);
    return true;
  }
  if (cmd == "until") {
    double limit = 30;
    if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!Number(w[2], limit) || limit < 0)))
      return Fail(n, "usage: until NAME [SECONDS] (a state, scene or popup name)");
    if ((!h_.stateName && !h_.currentNames) || !h_.advance) return notBuilt();
    const std::string& want = w[1];
    // The list of names is preferred when its hook is set; the state name alone is the fallback.
    auto at = [this, &want] {
      if (h_.currentNames) {
        for (const std::string& name : h_.currentNames())
          if (name == want) return true;
        return false;
      }
      return h_.stateName() == want;
    };
    double waited = 0;
    bool reached = at();
    // The small margin absorbs the rounding of the summed 1/60 steps, so a limit of 1 runs 60
    // frames and not a 61st. A limit of 0 only looks at the names as they are now. The wait also
    // ends once the game has finished.
    while (!reached && waited + 1e-9 < limit && !(h_.finished && h_.finished())) {
      h_.advance(1.0 / 60);
      waited += 1.0 / 60;
      reached = at();
    }
    // Running out of time is no error: "reached" is false and the script goes on. "t" is the
    // game's time where that hook exists, otherwise the time waited here.
    nlohmann::json j{{"until", want}, {"reached", reached}, {"t", h_.time ? h_.time() : waited}};
    out_ << j.dump() << std::endl;
    return true;
  }
  if (cmd == "dump") {
    if (!args(0)) return Fail(n, "usage: dump");
    if (!h_.dump) return notBuilt();
    // The first dump is the hook, the second turns its JSON into text.
    out_ << h_.dump().dump() << std::endl;
    return true;
  }
  if (cmd == "screenshot") {
    if (!args(1)) return Fail(n, "usage: screenshot FILE.png");
    if (!h_.screenshot) return notBuilt();
    if (!h_.screenshot(w[1])) return Fail(n, "could not write " + w[1]);
    return true;
  }
  if (cmd == "prefs") {
    if (!args(0)) return Fail(n, "usage: prefs");
    if (!h_.prefs) return notBuilt();
    out_ << h_.prefs() << std::endl;
    return true;
  }
  if (cmd == "now") {
    if (!args(1)) return Fail(n, "usage: now YYYY-MM-DDTHH:MM:SS (local date-time)");
    if (!h_.setNow) return notBuilt();
    if (auto error = h_.setNow(w[1])) return Fail(n, *error);
    return true;
  }
  if (cmd == "ad-condition") {
    double level;
    // The upper bound keeps the later conversion to int within range.
    if (!args(1) || !numbers(&level, nullptr) || level != std::floor(level) || level < 1 || level > 1e9)
      return Fail(n, "usage: ad-condition LEVEL (a level number from 1)");
    if (!h_.adCondition) return notBuilt();
    h_.adCondition(int(level));
    return true;
  }
  if (cmd == "reward-ad") {
    if (!args(0)) return Fail(n, "usage: reward-ad");
    if (!h_.rewardAd) return notBuilt();
    h_.rewardAd();
    return true;
  }
  if (cmd == "ad-plan") {
    if (w.size() < 3) return Fail(n, "usage: ad-plan TYPE OUTCOME... (fill, nofill, timeout, displayfail, close, reward or random)");
    if (!h_.adPlan) return notBuilt();
    // Everything after the type is passed on as the list of outcomes, in the order written.
    if (auto error = h_.adPlan(w[1], std::vector<std::string>(w.begin() + 2, w.end()))) return Fail(n, *error);
    return true;
  }
  if (cmd == "net") {
    if (!args(1)) return Fail(n, "usage: net STATUS (Offline, PendingVerification, Error, Mismatch or Verified)");
    if (!h_.net) return notBuilt();
    if (std::optional<std::string> error = h_.net(w[1])) return Fail(n, *error);
    return true;
  }
  if (cmd == "set-noads") {
    if (!args(0)) return Fail(n, "usage: set-noads");
    if (!h_.setNoAds) return notBuilt();
    h_.setNoAds();
    return true;
  }
  if (cmd == "analytics-config") {
    if (!args(1)) return Fail(n, "usage: analytics-config NAME");
    if (!h_.analyticsConfig) return notBuilt();
    out_ << h_.analyticsConfig(w[1]).dump() << std::endl;
    return true;
  }
  if (cmd == "analytics-log") {
    if (w.size() < 2) return Fail(n, "usage: analytics-log NAME [KEY=VALUE]...");
    std::vector<std::pair<std::string, std::string>> params;
    for (size_t i = 2; i < w.size(); ++i) {
      const size_t eq = w[i].find('=');
      // The first '=' splits the pair, so "a=b=c" is key "a" with value "b=c", and "a=" has an
      // empty value. A word without '=' or with nothing before it is refused before any event is
      // logged.
      if (eq == std::string::npos || eq == 0) return Fail(n, "usage: analytics-log NAME [KEY=VALUE]... ('" + w[i] + "' has no KEY=)");
      params.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
    }
    if (!h_.analyticsLog) return notBuilt();
    if (auto error = h_.analyticsLog(w[1], params)) return Fail(n, *error);
    return true;
  }
  if (cmd == "sdk-calls") {
    if (!args(0)) return Fail(n, "usage: sdk-calls");
    if (!h_.sdkCalls) return notBuilt();
    out_ << nlohmann::json{{"sdk-calls", h_.sdkCalls()}}.dump() << std::endl;
    return true;
  }
  if (cmd == "net-idle") {
    double limit = 10;
    if (w.size() > 2 || (w.size() == 2 && (!Number(w[1], limit) || limit < 0)))
      return Fail(n, "usage: net-idle [SECONDS] (wall-clock seconds to wait at most)");
    if (!h_.pendingRequests || !h_.idleFrame) return notBuilt();
    // Frames without game time, so the requests finish on the network's time and not the game's.
    using Clock = std::chrono::steady_clock;
    // The limit is real time on a steady clock, which a change of the system's time does not
    // disturb.
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
    // A finished request's callback may start the next one a frame or two later, so idle means no
    // request pending over a few frames in a row.
    int quiet = 0;
    // The first frame runs before the time is looked at, so even a limit of 0 delivers what is
    // already waiting.
    for (h_.idleFrame(); Clock::now() < end; h_.idleFrame()) {
      quiet = h_.pendingRequests() == 0 ? quiet + 1 : 0;
      if (quiet >= 3) break;
      // Gives the requests real time to progress instead of spinning through empty frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Counted afresh after the loop, so a timeout reports what is really still pending. As with
    // until, that is printed and does not stop the script.
    const size_t pending = h_.pendingRequests();
    out_ << nlohmann::json{{"net-idle", pending == 0}, {"pending", pending}}.dump() << std::endl;
    return true;
  }
  if (cmd == "console") {
    // The rest of the line, as typed into the console's line.
    if (w.size() < 2) return Fail(n, "usage: console LINE (a debug console command line)");
    // Only whitespace can stand before the command, so the first match is the command itself. The
    // text is cut from the line and not rebuilt from the words, which keeps inner spacing:
    // "console  a  b" passes "a  b". The size check above guarantees something to find after it.
    const size_t at = line.find(cmd) + cmd.size();
    const std::string rest = line.substr(line.find_first_not_of(" \t", at));
    // An empty hook and a hook that answers nothing both mean there is no console. A console
    // command that ran but failed still has an answer, so its "ok" is printed and the script
    // continues.
    std::optional<nlohmann::json> answer = h_.console ? h_.console(rest) : std::nullopt;
    if (!answer) return Fail(n, "'console' needs the game started with --debug-console");
    out_ << answer->dump() << std::endl;
    return true;
  }
  return Fail(n, "unknown command '" + cmd + "'");
}

}  // namespace app
