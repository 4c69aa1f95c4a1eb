#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/ui/ListView.h"

/// The delegate of the world map's list view: a grid of level buttons, `numberOfCellsPerRow` to a row
/// (MapCellView rows of MapRowCellView buttons), covering every stage. When the world map is first
/// shown it becomes the list's delegate and opens at the row of the highest cleared level (GID); on
/// every later switch to the world map it jumps to the row of the level last set for play. A jump puts
/// the row's top at the middle of the view, on the next frame, without animation.
///
/// The list view's units are screen pixels (its object is scaled to 1/100 of a world unit), so a row
/// is 170 high.
class MapScrollerController : public engine::Component, public engine::ListViewDelegate {
 public:
  /// The height of every row, in the list's units.
  static constexpr float kRowHeight = 170.0f;

  engine::Ref<engine::ListView> scroller;
  /// The row template registered with the list view; each row carries a MapCellView.
  std::string cellViewPrefab = "MapCellView";
  int numberOfCellsPerRow = 4;

  /// Rows: MapDataManager::MaxLevel / numberOfCellsPerRow, rounded up.
  int GetNumberOfCells(engine::ListView& view) override;
  /// kRowHeight for every row.
  float GetCellViewSize(engine::ListView& view, int dataIndex) override;
  /// A row view from the list (a recycled one when there is one), filled for row `dataIndex`.
  engine::GameObject* GetCellView(engine::ListView& view, int dataIndex, int cellIndex) override;

  /// JumpToDataLevel(GID).
  void JumpLastLevel();
  /// Nothing while the list has no delegate; otherwise, on the next frame, jumps to the row of `level`
  /// ((level - 1) / numberOfCellsPerRow, truncated; level 0 gives row 0) with the row's top at the
  /// middle of the view.
  void JumpToDataLevel(int level);

 protected:
  /// The grid's set-up, once: delegate, the jump to GID, the subscription to the scene manager's
  /// switches to the world map (ended with the component).
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription jump_;
};
