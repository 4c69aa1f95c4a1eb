#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

/// What a script can ask of the running game. The game fills each hook; an empty hook means the
/// game part behind the command is not built yet, and the command stops the script with an error.
struct ScriptHooks {
  std::function<void(double seconds)> advance;                 ///< frames of 1/60 s
  std::function<void(const std::string& kind, float x, float y)> pointer;  ///< press/move/release, play-area px
  std::function<void(const std::string& key)> key;             ///< "escape"
  std::function<void(float x, float y)> tapWorld;              ///< world coordinates
  std::function<void(float x, float y)> shootAt;               ///< aim at a world point and fire
  /// A named object: {"find", "active", "x", "y"} (centre in play-area px; null fields when absent).
  std::function<nlohmann::json(const std::string& name)> find;
  /// Taps a named object's centre; an error text when it is absent or inactive.
  std::function<std::optional<std::string>(const std::string& name)> tapObject;
  /// Taps board cell (x, y) where it stands now; an error text when there is no board.
  std::function<std::optional<std::string>(int x, int y)> tapCell;
  std::function<std::optional<std::string>()> stateName;       ///< the in-game state's name
  /// The names `until` waits for: the in-game state's, the shown scene's and the current popup's.
  std::function<std::vector<std::string>()> currentNames;
  /// True once the game has asked to end (its exit code then ends the script).
  std::function<std::optional<int>()> finished;
  std::function<double()> time;                                ///< game time, seconds
  std::function<nlohmann::json()> dump;
  std::function<bool(const std::string& file)> screenshot;
  std::function<std::string()> prefs;                          ///< the preferences as JSON text

  // Ads and analytics.
  /// Starts `level` as a world-map level button does (play count + 1, the interstitial decision); its
  /// action prints {"action", "t"} instead of loading the stage.
  std::function<void(int level)> adCondition;
  /// Asks for a rewarded ad; its reward prints {"action": "reward", "t"}.
  std::function<void()> rewardAd;
  /// The mediation stand-in's outcomes for an ad type ("Banner", "Interstitial", "Reward", "MREC");
  /// outcomes as the plan names them, or "random". An error text for an unknown type or outcome.
  std::function<std::optional<std::string>(const std::string& type, const std::vector<std::string>& outcomes)> adPlan;
  /// Turns the stored no-ads flag on and saves the record.
  std::function<void()> setNoAds;
  /// Configures the analytics collector from the named config: {"analytics-config", "configured"}.
  std::function<nlohmann::json(const std::string& name)> analyticsConfig;
  /// Logs an event with its parameters (KEY=VALUE texts); an error text when there is no collector.
  std::function<std::optional<std::string>(const std::string& name,
                                           const std::vector<std::pair<std::string, std::string>>& params)>
      analyticsLog;
  /// The stand-in SDK calls made since the last time it was asked, as "<sdk>:<op>:<detail>" tokens.
  std::function<std::vector<std::string>()> sdkCalls;
  /// How many web requests are pending now.
  std::function<size_t()> pendingRequests;
  /// Runs one frame in which no game time passes (callbacks of finished requests are delivered).
  std::function<void()> idleFrame;

  // The game clock.
  /// Sets the game's local date-time to TEXT ("YYYY-MM-DDTHH:MM:SS"), from where it runs on; an error
  /// text when TEXT is no such date-time.
  std::function<std::optional<std::string>(const std::string& text)> setNow;
  /// The network state the reachability stand-in reports from now on ("Offline", "Verified", ...); it
  /// reports it at once. An error text for an unknown name.
  std::function<std::optional<std::string>(const std::string& status)> net;
  /// Runs a debug console line: {"console", "ok", "out"}; nothing when the game runs without the console.
  std::function<std::optional<nlohmann::json>(const std::string& line)> console;
};

/// Runs a headless script: one command a line, '#' starts a comment. Output lines (dump, until,
/// prefs) go to `out`; errors go to `err` as "script:LINE: message".
class ScriptDriver {
 public:
  ScriptDriver(ScriptHooks hooks, std::ostream& out, std::ostream& err);
  /// 0 when every command ran; 2 at the first bad line (unknown command, bad number, a command whose
  /// game part is not built yet, a screenshot that could not be written). When the game ends itself
  /// (its quit), the script stops there with the game's exit code.
  int Run(std::istream& script);

 private:
  bool RunLine(const std::string& line, int number);
  bool Fail(int number, const std::string& message);
  ScriptHooks h_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace app
