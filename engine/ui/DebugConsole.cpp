/*
 * Runs typed commands from a text line at the bottom of the screen. Update opens the line on a
 * backquote, gathers the frame's text and hands the finished line to Run, which looks up the
 * command and returns the joined output for ShowLine to display. While the line is open the
 * keyboard is captured; closing it only marks the capture for release, which LateUpdate carries
 * out. One shared instance is found or created on demand and outlives scene loads.
 */
#include "engine/ui/DebugConsole.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {
constexpr const char* kArea = "console";
constexpr float kBarHeight = 0.9f;

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Runs of spaces and tabs count as one separator, so "give   5" yields two words. The results are
// views into `s`, which must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// from_chars takes a minus sign but no plus, hence the skip. The whole text must be consumed:
// "+12" gives 12, while "12x", an empty text and a value too large for int give nothing.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  if (!text.empty() && text.front() == '+') ++begin;
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
  return value;
}

// Takes the last UTF-8 character off a text.
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes have the form 10xxxxxx, so the loop goes on until it has removed a byte
    // that isn't one. For "é" (C3 A9) it drops A9, then C3, and stops.
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

// Tries the cached reference, then an existing object of that name, and only then creates one.
// Returns null when there is no current world, so callers must check.
DebugConsole* DebugConsole::Instance() {
  if (DebugConsole* c = instance_.get()) return c;
  World* w = World::Current();
  if (!w) return nullptr;
  if (GameObject* o = w->Find(kObjectName))
    if (auto* c = o->GetComponent<DebugConsole>()) {
      instance_ = Ref<DebugConsole>(c);
      return c;
    }
  GameObject& obj = w->CreateObject(kObjectName);
  w->DontDestroyOnLoad(obj);
  auto& c = obj.AddComponent<DebugConsole>();
  instance_ = Ref<DebugConsole>(&c);
  return &c;
}

void DebugConsole::Awake() {
  if (!instance_.get()) instance_ = Ref<DebugConsole>(this);
  // The line at the bottom: a dark bar with the typed text and, above it, the last output.
  GameObject& bar = world().CreateObject("DebugConsole_Line", &gameObject());
  bar.AddComponent<SpriteRenderer>("Panel_DebugConsole").SetDrawSize({6.4f, kBarHeight});
  // ShowLine finds both texts by these object names; a rename has to be made there too.
  GameObject& input = world().CreateObject("Text_ConsoleInput", &bar);
  input.transform().SetLocalPosition({-3.05f, -0.22f, -1});
  auto& inputText = input.AddComponent<TextRenderer>("> ", 0.28f, Color::White());
  inputText.SetAnchor(TextAnchor::MiddleLeft);
  GameObject& output = world().CreateObject("Text_ConsoleOutput", &bar);
  output.transform().SetLocalPosition({-3.05f, 0.42f, -1});
  auto& outputText = output.AddComponent<TextRenderer>("", 0.22f, Color{0.8f, 0.95f, 0.8f, 1});
  outputText.SetAnchor(TextAnchor::LowerLeft);
  outputText.SetAlignment(TextAlignment::Left);
  bar.SetActive(false);
  bar_ = ObjectRef(&bar);
}

void DebugConsole::OnDestroy() {
  // Another console may hold the shared reference, so it is cleared only when it points here.
  if (instance_.get() == this) instance_ = {};
  if (World* w = World::Current())
    if (auto* in = w->GetSystem<InputSystem>(); in && (open_ || releaseKeys_)) in->SetKeysCaptured(false);
}

void DebugConsole::RegisterCommand(std::string name, std::string description, std::function<void()> action) {
  Command c{std::move(name), std::move(description), std::move(action), nullptr, 0, 0};
  // A command registered under a known name replaces the old one in place and keeps its position
  // in the help list.
  if (Command* same = FindCommand(c.name)) *same = std::move(c);
  else commands_.push_back(std::move(c));
}

void DebugConsole::RegisterCommand(std::string name, std::string description, std::function<void(int)> action,
                                   int minimum, int maximum) {
  Command c{std::move(name), std::move(description), nullptr, std::move(action), minimum, maximum};
  if (Command* same = FindCommand(c.name)) *same = std::move(c);
  else commands_.push_back(std::move(c));
}

DebugConsole::Command* DebugConsole::FindCommand(std::string_view name) {
  for (Command& c : commands_)
    if (c.name == name) return &c;
  return nullptr;
}

bool DebugConsole::HasCommand(std::string_view name) const {
  for (const Command& c : commands_)
    if (c.name == name) return true;
  return false;
}

std::vector<std::string> DebugConsole::CommandNames() const {
  std::vector<std::string> names;
  for (const Command& c : commands_) names.push_back(c.name);
  return names;
}

std::string DebugConsole::Usage(const Command& c) {
  if (!c.numberAction) return "usage: " + c.name;
  return "usage: " + c.name + " [number] (a whole number from " + std::to_string(c.minimum) + " to " +
         std::to_string(c.maximum) + ")";
}

// Inside a command's action the text becomes part of that command's result. Text printed between
// runs reaches only the log, since Run clears the list first.
void DebugConsole::Print(std::string_view text) {
  output_.emplace_back(text);
  Log::Info(kArea, text);
}

DebugConsole::Result DebugConsole::Run(std::string_view line) {
  output_.clear();
  const std::vector<std::string_view> words = Words(Trim(line));
  bool ok = false;
  if (words.empty()) {
    output_.emplace_back("type a command; help lists them");
  } else if (words[0] == "help") {
    for (const Command& c : commands_) output_.push_back(c.description.empty() ? c.name : c.name + " : " + c.description);
    // "help" with extra words still prints the list but is reported as not ok.
    ok = words.size() == 1;
  } else if (Command* c = FindCommand(words[0])) {
    // The action may register commands: it runs on a copy.
    const Command command = *c;
    if (command.numberAction) {
      // Anything but exactly one argument leaves `n` empty and leads to the usage text. Both
      // bounds are inclusive: with 1 to 10, "10" runs the action and "11" does not.
      std::optional<int> n = words.size() == 2 ? WholeNumber(words[1]) : std::nullopt;
      if (!n || *n < command.minimum || *n > command.maximum) {
        output_.push_back(Usage(command));
      } else {
        command.numberAction(*n);
        ok = true;
      }
    } else if (words.size() != 1) {
      output_.push_back(Usage(command));
    } else {
      if (command.action) command.action();
      ok = true;
    }
  } else {
    output_.push_back("unknown command '" + std::string(words[0]) + "'; help lists the commands");
  }
  Result r{ok, {}};
  // Line breaks go between entries only: "a" and "b" become "a\nb".
  for (size_t i = 0; i < output_.size(); ++i) r.out += (i ? "\n" : "") + output_[i];
  output_.clear();
  return r;
}

void DebugConsole::Open() {
  if (open_) return;
  open_ = true;
  // Reopening before LateUpdate has run cancels the pending release; otherwise the open line would
  // lose the keyboard.
  releaseKeys_ = false;
  line_.clear();
  InputSystem::Get().SetKeysCaptured(true);
  if (GameObject* bar = bar_.get()) bar->SetActive(true);
  ShowLine();
}

void DebugConsole::Close() {
  if (!open_) return;
  open_ = false;
  line_.clear();
  // The keyboard goes back to the game after this frame's updates, so the Escape that closed the line
  // is not read as Back by a component updating after the console.
  releaseKeys_ = true;
  if (GameObject* bar = bar_.get()) bar->SetActive(false);
}

void DebugConsole::Update() {
  InputSystem& in = InputSystem::Get();
  const std::string& typed = in.textThisFrame();
  if (!open_) {
    if (in.capturedKeyDown(KeyCode::BackQuote) || typed.find('`') != std::string::npos) Open();
    // Returning here keeps the text of the opening frame, backquote included, out of the line.
    return;
  }
  if (in.capturedKeyDown(KeyCode::Escape)) {
    Close();
    return;
  }
  for (char ch : typed)
    if (ch != '`' && ch != '\n' && ch != '\r') line_ += ch;
  // Backspace and Return are handled after the typed text, so characters arriving in the same
  // frame are already in the line when it is shortened or run.
  if (in.capturedKeyDown(KeyCode::Backspace)) PopCharacter(line_);
  if (in.capturedKeyDown(KeyCode::Return)) {
    Result r = Run(line_);
    // The output stays stored when the line closes, so the next Open shows it again.
    lastOutput_ = r.out;
    line_.clear();
  }
  ShowLine();
}

void DebugConsole::ShowLine() {
  GameObject* bar = bar_.get();
  if (!bar) return;
  if (Transform* t = bar->transform().Find("Text_ConsoleInput"))
    if (auto* text = t->gameObject().GetComponent<TextRenderer>()) text->SetText("> " + line_);
  if (Transform* t = bar->transform().Find("Text_ConsoleOutput"))
    if (auto* text = t->gameObject().GetComponent<TextRenderer>()) text->SetText(lastOutput_);
}

void DebugConsole::LateUpdate() {
  // The line stays at the bottom of the screen, in front of everything the camera sees.
  if (releaseKeys_) {
    // This comes before the early return below because the line is already closed when a release
    // is pending.
    releaseKeys_ = false;
    InputSystem::Get().SetKeysCaptured(false);
  }
  GameObject* bar = bar_.get();
  if (!bar || !open_) return;
  Vec3 at{0, 0, -1000};
  float ppu = Camera::kDefaultPixelsPerUnit;
  if (Camera* cam = Camera::main()) {
    at = cam->transform().position();
    ppu = cam->screenPixelsPerUnit();
  }
  const float halfHeight = static_cast<float>(Screen::height()) * 0.5f / ppu;
  // Puts the bar's lower edge on the bottom of the view. With a screen height of 720 and 100
  // pixels per unit, half the height is 3.6, so the bar's centre sits 3.6 - 0.45 = 3.15 units
  // below the camera.
  bar->transform().SetPosition({at.x, at.y - halfHeight + kBarHeight * 0.5f, at.z + 50});
}

}  // namespace engine
