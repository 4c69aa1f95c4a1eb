/*
 * Hands consecutive level numbers to a row's buttons; an empty slot still uses up its number.
 */
#include "shell/worldmap/MapCellView.h"

#include "engine/World.h"
#include "shell/worldmap/MapRowCellView.h"

void MapCellView::SetData(int startingIndex) {
  for (size_t i = 0; i < _rowCellViews.size(); ++i)
    if (MapRowCellView* cell = _rowCellViews[i].get()) cell->SetData(startingIndex + static_cast<int>(i) + 1);
}
