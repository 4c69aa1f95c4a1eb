#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

/// Board geometry and text helpers shared by the board and the goals: cell positions, the neighbour
/// order every board search follows, the splitters of the stage record's texts, a thousands separator
/// and the screen-to-world conversion of the 2D camera. The component only computes the camera
/// divisors when it starts; everything else is static.
class GameUtils : public engine::Component {
 public:
  /// Cell width, the half-cell shift of odd rows and the row pitch of the board.
  static constexpr float kCellWidth = 0.53f;
  static constexpr float kHalfCell = 0.265f;
  static constexpr float kRowPitch = 0.45f;
  /// Cells of an even row (odd rows hold one less).
  static constexpr int kEvenRowCells = 12;

  /// The camera the conversions use; taken from the instance camera when still empty.
  static inline engine::Ref<engine::Camera> s_Camera;
  /// Horizontal and vertical divisors of the screen-to-world conversion; 1 until computed.
  static inline float m_fDivX = 1.0f;
  static inline float m_fDivY = 1.0f;
  /// The camera set in the scene.
  engine::Ref<engine::Camera> m_Camera;

  /// The local position of cell (x, y) in the bubble holder: (0.53 x, -0.45 y, 0), odd rows shifted
  /// right by 0.265.
  static engine::Vec3 GetPosXY(int _x, int _y);
  /// Cells a row holds: 12 on even rows, 11 on odd rows.
  static int RowCells(int y) { return (y & 1) ? kEvenRowCells - 1 : kEvenRowCells; }

  /// One neighbour of a cell.
  struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
  };
  /// The six cells touching (x, y) in the fixed order of every board search: left, right, the two
  /// below (on odd rows (x + 1, y + 1) then (x, y + 1), on even rows (x - 1, y + 1) then (x, y + 1)),
  /// the two above in the same pattern. Cells off the board are included; callers test the bounds.
  static std::array<Cell, 6> Neighbours(int x, int y);

  /// Splits at "/" (the rows of a map string). Empty parts are kept; no separator gives one part.
  static std::vector<std::string> Convert_Str_Y(std::string_view str);
  /// Splits at "," (the cells of a row).
  static std::vector<std::string> Convert_Str_X(std::string_view str);
  /// Splits at ",".
  static std::vector<std::string> Convert_Str_Comma(std::string_view str);
  /// Splits at ":".
  static std::vector<std::string> Convert_Str_Colon(std::string_view str);
  /// Splits at ":" (the parts of a goal string).
  static std::vector<std::string> Convert_Str_ClearCondition(std::string_view str);
  /// Splits at "_" and converts the first two parts; nothing when a part is missing or no number.
  static std::optional<std::array<int, 2>> Convert_Str_iXY(std::string_view str);
  /// Splits at "_" and converts the first three parts; nothing when a part is missing or no number.
  static std::optional<std::array<int, 3>> Convert_Str_iXYType(std::string_view str);
  /// Splits at ",", skips empty parts and converts the others; nothing when a part is no number.
  static std::optional<std::vector<int>> Convert_Str_intList(std::string_view str);
  /// Splits `str` at every `sep`, keeping empty parts.
  static std::vector<std::string> Split(std::string_view str, char sep);
  /// A whole decimal integer (optional sign, digits only); nothing otherwise or when out of range.
  static std::optional<int> ParseInt(std::string_view text);

  /// The decimal text of `count` with a "," before every group of three digits from the right; a minus
  /// sign stays in front of the first group.
  static std::string InsertComma(long long count);
  /// The same for a text: at most 3 characters come back unchanged.
  static std::string InsertComma(std::string_view text);

  /// The world point of the current pointer position.
  static engine::Vec2 GetPointerWorldPos();
  /// The world point of a screen point (pixels from the bottom-left).
  static engine::Vec2 ScreenToWorld(float x, float y);
  /// Computes the divisors from the camera's native and target (screen) sizes.
  void SetCalc_ForCameraPos();

  /// JSON text to an object of type T; nothing when the text is not JSON of that shape.
  template <class T>
  static std::optional<T> Convert_JSON_Class(std::string_view json) {
    try {
      return nlohmann::json::parse(json).get<T>();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  /// An object to JSON text; nothing when the writer fails.
  template <class T>
  static std::optional<std::string> Convet_Class_JSON(const T& value) {
    try {
      return nlohmann::json(value).dump();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

 protected:
  void Start() override { SetCalc_ForCameraPos(); }
};
