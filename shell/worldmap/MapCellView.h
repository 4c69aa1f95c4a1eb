#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class MapRowCellView;

/// One row of the world map's grid (a row view of its list view): the level buttons of the row from
/// left to right.
class MapCellView : public engine::Component {
 public:
  std::vector<engine::Ref<MapRowCellView>> _rowCellViews;

  /// Fills the row whose first level follows `startingIndex`: the i-th button (i from 0) shows level
  /// startingIndex + i + 1; empty slots are skipped.
  void SetData(int startingIndex);
};
