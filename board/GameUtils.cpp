/*
 * Turns cell coordinates into board positions, level texts into numbers and lists, and screen
 * points into world points. The text converters all rest on Split, and those that yield numbers
 * pass each part through ParseInt, so one bad number makes the whole result empty. The screen
 * conversion depends on shared static divisors: SetCalc_ForCameraPos has to run before
 * ScreenToWorld, and again if the screen size changes, or the points are scaled by old values.
 */
#include "board/GameUtils.h"

#include <charconv>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using engine::Vec2;
using engine::Vec3;

// Cell (2, 3) lies on an odd row: x is 2 * 0.53 + 0.265 = 1.325 and y is -3 * 0.45 = -1.35.
Vec3 GameUtils::GetPosXY(int _x, int _y) {
  float x = kCellWidth * static_cast<float>(_x);
  if (_y & 1) x += kHalfCell;
  return {x, -kRowPitch * static_cast<float>(_y), 0.0f};
}

// Odd rows sit half a cell to the right, so their diagonal neighbours are in columns x and x + 1,
// and those of even rows in x - 1 and x. For (4, 2) the diagonals are in columns 3 and 4.
std::array<GameUtils::Cell, 6> GameUtils::Neighbours(int x, int y) {
  if (y & 1) return {{{x - 1, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x + 1, y - 1}, {x, y - 1}}};
  return {{{x - 1, y}, {x + 1, y}, {x - 1, y + 1}, {x, y + 1}, {x - 1, y - 1}, {x, y - 1}}};
}

// "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so the result has at least
// one element.
std::vector<std::string> GameUtils::Split(std::string_view str, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = str.find(sep, start);
    if (at == std::string_view::npos) {
      out.emplace_back(str.substr(start));
      return out;
    }
    out.emplace_back(str.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::string> GameUtils::Convert_Str_Y(std::string_view str) { return Split(str, '/'); }
std::vector<std::string> GameUtils::Convert_Str_X(std::string_view str) { return Split(str, ','); }
std::vector<std::string> GameUtils::Convert_Str_Comma(std::string_view str) { return Split(str, ','); }
std::vector<std::string> GameUtils::Convert_Str_Colon(std::string_view str) { return Split(str, ':'); }
std::vector<std::string> GameUtils::Convert_Str_ClearCondition(std::string_view str) { return Split(str, ':'); }

std::optional<int> GameUtils::ParseInt(std::string_view text) {
  // std::from_chars accepts a minus sign but no plus sign, so a leading plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing characters, as in "12a"; a number too large for int sets ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

namespace {
template <size_t N>
std::optional<std::array<int, N>> FirstInts(std::string_view str) {
  auto parts = GameUtils::Split(str, '_');
  // Extra parts are ignored: "3_4_7" read with N = 2 gives 3 and 4.
  if (parts.size() < N) return std::nullopt;
  std::array<int, N> out{};
  for (size_t i = 0; i < N; ++i) {
    auto v = GameUtils::ParseInt(parts[i]);
    if (!v) return std::nullopt;
    out[i] = *v;
  }
  return out;
}
}  // namespace

std::optional<std::array<int, 2>> GameUtils::Convert_Str_iXY(std::string_view str) { return FirstInts<2>(str); }
std::optional<std::array<int, 3>> GameUtils::Convert_Str_iXYType(std::string_view str) { return FirstInts<3>(str); }

std::optional<std::vector<int>> GameUtils::Convert_Str_intList(std::string_view str) {
  std::vector<int> out;
  for (const auto& part : Split(str, ',')) {
    // "1,,2," gives 1 and 2. An empty text gives an empty list, which differs from the nullopt of
    // a bad number.
    if (part.empty()) continue;
    auto v = ParseInt(part);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

std::string GameUtils::InsertComma(std::string_view text) {
  if (text.size() <= 3) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 3);
  // Copied from the last character to the first, a "," before every full group of three.
  size_t count = 0;
  for (size_t i = text.size(); i-- > 0;) {
    if (count > 0 && count % 3 == 0) out.push_back(',');
    out.push_back(text[i]);
    ++count;
  }
  // "1234567" was collected as "765,432,1", and reading it backwards gives "1,234,567".
  return std::string(out.rbegin(), out.rend());
}

std::string GameUtils::InsertComma(long long count) {
  // The sign stays in front of the digits instead of taking part in a group ("-1,234", not "-,123").
  std::string digits = std::to_string(count);
  if (count >= 0) return InsertComma(std::string_view(digits));
  // The sign is cut from the text instead of negating count, which would overflow for the smallest
  // long long.
  return "-" + InsertComma(std::string_view(digits).substr(1));
}

// Fits the native picture into the screen at one scale, the smaller of the two ratios. Native 720
// x 1280 on a 1080 x 2400 screen gives 1.5 and 1.875; the second becomes 1.875 * 1920 / 2400 =
// 1.5. Without a camera or with a zero size the divisors keep their values.
void GameUtils::SetCalc_ForCameraPos() {
  if (!s_Camera) s_Camera = m_Camera;
  engine::Camera* cam = s_Camera.get();
  if (!cam) return;
  Vec2 native = cam->nativeResolution();
  float targetW = static_cast<float>(engine::Screen::width());
  float targetH = static_cast<float>(engine::Screen::height());
  if (native.x <= 0 || native.y <= 0 || targetW <= 0 || targetH <= 0) return;
  m_fDivX = targetW / native.x;
  m_fDivY = targetH / native.y;
  // Rounding to the nearest integer, halves to the even neighbour (the default rounding mode).
  if (m_fDivY < m_fDivX)
    m_fDivX = m_fDivX * static_cast<float>(std::nearbyint(native.x * m_fDivY)) / targetW;
  else
    m_fDivY = m_fDivY * static_cast<float>(std::nearbyint(native.y * m_fDivX)) / targetH;
}

Vec2 GameUtils::ScreenToWorld(float x, float y) {
  engine::Camera* cam = s_Camera.get();
  float p = cam ? cam->pixelsPerUnit() : engine::Camera::kDefaultPixelsPerUnit;
  if (p <= 0) p = engine::Camera::kDefaultPixelsPerUnit;
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Measured from the screen centre: on a 1080 wide screen with divisor 1.5 and 100 pixels per
  // unit, x = 1080 gives 540 / 1.5 / 100 = 3.6.
  return {(x - w / 2) / m_fDivX / p, (y - h / 2) / m_fDivY / p};
}

Vec2 GameUtils::GetPointerWorldPos() {
  Vec3 m = engine::Input::mousePosition();
  return ScreenToWorld(m.x, m.y);
}
