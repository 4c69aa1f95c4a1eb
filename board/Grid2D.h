#pragma once
#include <vector>

#include "engine/Log.h"

/// A two-dimensional array indexed [column, row], row 0 at the top. A default-built grid is "nothing"
/// (0 by 0). Reads and writes outside the grid are refused at the boundary: At() answers nullptr and
/// operator() logs an error and hands out a scratch cell.
template <class T>
class Grid2D {
 public:
  Grid2D() = default;
  /// A grid of `width` columns by `height` rows of default cells (negative sizes count as 0).
  Grid2D(int width, int height)
      : width_(width > 0 && height > 0 ? width : 0),
        height_(width > 0 && height > 0 ? height : 0),
        cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  /// No cells: the grid is "nothing".
  bool empty() const { return cells_.empty(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  /// The cell, or nullptr outside the grid.
  T* At(int x, int y) { return Contains(x, y) ? &cells_[Index(x, y)] : nullptr; }
  const T* At(int x, int y) const { return Contains(x, y) ? &cells_[Index(x, y)] : nullptr; }
  /// The cell; outside the grid an error is logged and a scratch cell (reset to default) is returned.
  T& operator()(int x, int y) {
    if (T* c = At(x, y)) return *c;
    engine::Log::Error("grid cell [" + std::to_string(x) + ", " + std::to_string(y) + "] is outside the " +
                       std::to_string(width_) + " x " + std::to_string(height_) + " grid");
    scratch_ = T{};
    return scratch_;
  }
  /// Every cell back to its default value.
  void Fill(const T& value) {
    for (auto& c : cells_) c = value;
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
  T scratch_{};
};
