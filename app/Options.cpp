/*
 * Turns the command line into an Options value, or into nothing plus one error text. ParseOptions
 * goes through the arguments once from left to right, and options that need a value take the
 * following argument as they are met. The first bad option ends the parse, so no half-filled
 * Options gets out. Numbers must fill their whole argument, and date-times pass through
 * ParseNowOption, which the script's clock command shares so that both accept the same forms.
 */
#include "app/Options.h"

#include <charconv>

namespace app {
namespace {
// Succeeds only when the number uses up the whole text: "12" passes, while "12x", " 12" and ""
// fail. A value too large for T fails as well, such as 4294967296 for a uint32_t, and so does a
// minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// The shortest accepted form, 2026-03-05T10:00:00, has 19 characters with the T at index 10. The
// length is tested first, so that index exists when it is read.
std::optional<DateTime> ParseNowOption(const std::string& text) {
  // At least the full date and time of day; a bare date or a partial time is refused.
  if (text.size() < 19 || text[10] != 'T') return std::nullopt;
  std::optional<DateTime> parsed = DateTime::ParseIso(text);
  // A text can have the right length and its T in place and still be no date-time.
  if (!parsed) return std::nullopt;
  // Without a zone suffix it is the machine's local time.
  if (parsed->kind() == DateTime::Kind::Unspecified) return DateTime(parsed->Ticks(), DateTime::Kind::Local);
  // A time with a zone is moved to local time, so callers get local time whichever form was typed.
  return parsed->ToLocalTime();
}

// A repeated option overwrites the earlier value, so the last one counts.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on, so the value is not read as an option in the next round. The
    // next argument is taken whatever it looks like, which lets "--script -" through. It fails
    // only when the option stands last.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug-console") {
      o.debugConsole = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--help" || a == "-h") {
      // The parse goes on after this, so a bad option later in the line still gives an error
      // instead of the help flag.
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--pulse") {
      if (!value(o.pulse)) return std::nullopt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      uint32_t s;
      if (!ParseNumber(v, s)) {
        error = "--seed takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--now") {
      if (!value(v)) return std::nullopt;
      o.now = ParseNowOption(v);
      if (!o.now) {
        error = "--now takes a local date-time such as 2026-03-05T10:00:00, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--level") {
      if (!value(v)) return std::nullopt;
      int l;
      // The range test reads l only after a successful parse. "0" and "-3" are refused here, and
      // 2147483648 already fails as too large for a 32-bit int.
      if (!ParseNumber(v, l) || l < 1) {
        error = "--level takes a level number from 1, not '" + v + "'";
        return std::nullopt;
      }
      o.level = l;
    } else {
      // Arguments without dashes land here too, since there are no positional ones.
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

// The literals join into one string and each ends its own line, so a new option needs a literal
// with its own "\n".
std::string UsageText() {
  return "usage: bubble-shooter [options]\n"
         "  --headless        run without a window or sound device on a virtual clock\n"
         "                    (without --script: 10 seconds of game time, then exit)\n"
         "  --script FILE     run the commands of FILE (- for standard input); implies an exit at its end\n"
         "  --level N         start stage N directly, skipping the splash and the world map\n"
         "  --demo            show the engine demo scene instead of the game\n"
         "  --data-dir DIR    keep preferences and saved files in DIR\n"
         "  --assets DIR      files in DIR override the packaged assets\n"
         "  --seed N          seed the random generator\n"
         "  --now DATETIME    headless: the game clock starts at DATETIME, local time as\n"
         "                    2026-03-05T10:00:00 (a \"Z\" or \"+09:00\" suffix names another zone);\n"
         "                    it then moves with the game loop (wait 600 moves it 600 s)\n"
         "  --debug-console   the debug console: the backquote key opens its line (help lists the\n"
         "                    commands); headless, the script command console LINE runs one\n"
         "  --help            this text\n"
         "script commands (one a line, # starts a comment):\n"
         "  wait SECONDS | press X Y | move X Y | release X Y | tap X Y | tap-world X Y | shoot-at X Y\n"
         "  find NAME|PATH | tap-object NAME|PATH | tap-cell X Y\n"
         "  key escape | until STATE|SCENE|POPUP [SECONDS] | dump | screenshot FILE.png | prefs\n"
         "  ad-condition LEVEL | reward-ad | ad-plan TYPE OUTCOME... | set-noads | sdk-calls\n"
         "  analytics-config NAME | analytics-log NAME [KEY=VALUE]... | net-idle [SECONDS]\n"
         "  console LINE (with --debug-console)\n";
}

}  // namespace app
