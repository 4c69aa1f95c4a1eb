/*
 * Feeds a list view with rows of level buttons and scrolls it to a chosen level. The list calls
 * back for the row count, height and content once Start has made this component its delegate.
 * Every jump goes through JumpToDataLevel, which turns the level into a row and waits one frame
 * before moving the list.
 */
#include "shell/worldmap/MapScrollerController.h"

#include <cmath>

#include "board/GamePlayDatas.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RxStream.h"
#include "shell/SceneManager.h"
#include "shell/worldmap/MapCellView.h"

using Tarvello::LocalData::MapDataManager;
using Tarvello::LocalData::UserDataManager;

namespace {
// Where a jump puts the row: its top (cell offset 0) at the middle of the view (scroller offset 0.5).
constexpr float kJumpScrollerOffset = 0.5f;
constexpr float kJumpCellOffset = 0.0f;
}  // namespace

int MapScrollerController::GetNumberOfCells(engine::ListView&) {
  if (numberOfCellsPerRow <= 0) return 0;
  MapDataManager* maps = MapDataManager::Instance();
  const int maxLevel = maps ? maps->MaxLevel() : 0;
  // Dividing as double keeps the fraction for ceil: 45 levels at 4 per row give 11.25, so 12 rows.
  return static_cast<int>(std::ceil(static_cast<double>(maxLevel) / numberOfCellsPerRow));
}

float MapScrollerController::GetCellViewSize(engine::ListView&, int) { return kRowHeight; }

engine::GameObject* MapScrollerController::GetCellView(engine::ListView& view, int dataIndex, int) {
  engine::GameObject* row = view.GetCellView(cellViewPrefab);
  if (!row) return nullptr;
  // Row 2 at 4 per row passes 8, so its buttons show levels 9 to 12.
  if (auto* cells = row->GetComponent<MapCellView>()) cells->SetData(dataIndex * numberOfCellsPerRow);
  return row;
}

void MapScrollerController::Start() {
  engine::ListView* list = scroller.get();
  if (!list) {
    engine::Log::Error("MapScrollerController: no list view to fill");
    return;
  }
  // Must come before the first jump, which is dropped while the list has no delegate.
  list->SetDelegate(this);
  JumpLastLevel();
  if (auto* sm = Wimbro2::GameStart::SceneManager::FindInstance())
    sm->ObsWorldMapSceneLoad()
        .Subscribe([this](const engine::rx::Unit&) { JumpToDataLevel(GamePlayDatas::currentPlayLevel); })
        .AddTo(*this);
}

void MapScrollerController::OnDestroy() { jump_.Dispose(); }

void MapScrollerController::JumpLastLevel() {
  if (const UserDataManager* user = UserDataManager::Instance()) JumpToDataLevel(user->GetLastLevel());
}

void MapScrollerController::JumpToDataLevel(int level) {
  engine::ListView* list = scroller.get();
  if (!list || !list->delegate() || numberOfCellsPerRow <= 0) return;
  const int row = (level - 1) / numberOfCellsPerRow;  // truncates toward zero: level 0 gives row 0
  // Held in jump_ so that OnDestroy can cancel a waiting jump, whose callback uses this component.
  jump_ = engine::rx::NextFrame().Subscribe([this, row](const engine::rx::Unit&) {
    if (engine::ListView* l = scroller.get()) l->JumpToDataIndex(row, kJumpScrollerOffset, kJumpCellOffset);
  });
}
