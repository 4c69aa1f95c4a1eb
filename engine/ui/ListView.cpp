/*
 * Shows a long vertical list with objects only for the rows that overlap the viewport. ReloadData
 * asks the delegate for count and heights and fills the parallel arrays tops_ and sizes_; changes
 * of scroll or viewport then end in Layout, which recycles rows that left, asks the delegate for
 * rows that came in and places the active ones. During that pass the delegate calls back into
 * GetCellView, and handedOut_ records what it took. Update turns the wheel and drags into scroll
 * positions.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/Input.h"

namespace engine {

void ListView::SetViewport(Vec2 size, Vec2 centre) {
  viewSize_ = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  viewCentre_ = centre;
  // A taller viewport lowers the maximum, so the old position may now lie past the end.
  scroll_ = std::clamp(scroll_, 0.0f, maxScrollPosition());
  Layout();
}

void ListView::SetDelegate(ListViewDelegate* d) {
  delegate_ = d;
  ReloadData();
}

void ListView::SetSpacing(float s) {
  spacing_ = std::max(s, 0.0f);
  ReloadData();
}

// Content shorter than the viewport gives 0, never a negative maximum, which std::clamp needs as
// its upper bound.
float ListView::maxScrollPosition() const { return std::max(content_ - viewSize_.y, 0.0f); }

float ListView::CellTop(int dataIndex) const {
  if (tops_.empty()) return 0;
  return tops_[static_cast<size_t>(std::clamp(dataIndex, 0, numberOfCells() - 1))];
}

void ListView::ReloadData() {
  // Layout leaves rows alone that are already active, so they must all be released here to be
  // filled again with the new data.
  RecycleAll();
  sizes_.clear();
  tops_.clear();
  content_ = 0;
  int n = delegate_ ? std::max(delegate_->GetNumberOfCells(*this), 0) : 0;
  float y = 0;
  for (int i = 0; i < n; ++i) {
    float h = std::max(delegate_->GetCellViewSize(*this, i), 0.0f);
    // Spacing goes only between rows: heights 100, 50 and 80 with spacing 10 give tops 0, 110 and
    // 170 and a content height of 250.
    if (i > 0) y += spacing_;
    tops_.push_back(y);
    sizes_.push_back(h);
    y += h;
  }
  content_ = y;
  scroll_ = std::clamp(scroll_, 0.0f, maxScrollPosition());
  Layout();
}

void ListView::SetScrollPosition(float position) {
  float clamped = std::clamp(position, 0.0f, maxScrollPosition());
  // Pulling further past an end clamps to the same value and costs no layout.
  if (clamped == scroll_) return;
  scroll_ = clamped;
  Layout();
}

void ListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset) {
  if (sizes_.empty()) return SetScrollPosition(0);
  size_t i = static_cast<size_t>(std::clamp(dataIndex, 0, numberOfCells() - 1));
  // For a row with top 170 and height 80, offsets of 0.5 and 0.5 in a viewport 200 high give 170 +
  // 40 - 100 = 110; with content 250 the maximum is 50, so the list stops there.
  SetScrollPosition(tops_[i] + cellOffset * sizes_[i] - scrollerOffset * viewSize_.y);
}

void ListView::RegisterCellTemplate(std::string name, CellFactory factory) {
  for (auto& t : templates_)
    if (t.name == name) {
      t.factory = std::move(factory);
      return;
    }
  templates_.push_back({std::move(name), std::move(factory)});
}

GameObject* ListView::GetCellView(std::string_view templateName) {
  for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
    GameObject* obj = it->object.get();
    if (!obj || it->templateName != templateName) continue;
    // The row is moved out first because erase destroys the element and invalidates the iterator.
    Row row = std::move(*it);
    recycled_.erase(it);
    obj->SetActive(true);
    handedOut_.push_back(std::move(row));
    return obj;
  }
  for (auto& t : templates_) {
    if (t.name != templateName || !t.factory) continue;
    GameObject& obj = t.factory(world());
    obj.transform().SetParent(&transform(), false);
    obj.SetActive(true);
    handedOut_.push_back({ObjectRef(obj), t.name, -1});
    return &obj;
  }
  return nullptr;
}

GameObject* ListView::ActiveCellView(int dataIndex) const {
  for (auto& r : active_)
    if (r.dataIndex == dataIndex) return r.object.get();
  return nullptr;
}

std::vector<int> ListView::ActiveDataIndices() const {
  std::vector<int> out;
  for (auto& r : active_) out.push_back(r.dataIndex);
  return out;
}

// Rows whose object no longer exists are dropped by the final clear instead of being kept.
void ListView::RecycleAll() {
  for (auto& r : active_) {
    if (GameObject* obj = r.object.get()) {
      obj->SetActive(false);
      r.dataIndex = -1;
      recycled_.push_back(std::move(r));
    }
  }
  active_.clear();
}

void ListView::Layout() {
  // Entries whose object is gone leave both lists first, as the recycling loop below uses
  // it->object unchecked.
  std::erase_if(recycled_, [](const Row& r) { return !r.object.get(); });
  std::erase_if(active_, [](const Row& r) { return !r.object.get(); });
  const float viewTop = scroll_, viewBottom = scroll_ + viewSize_.y;
  auto visible = [&](int i) {
    size_t k = static_cast<size_t>(i);
    // Both comparisons are strict: with the scroll at 100, a row spanning 0 to 100 only touches
    // the edge and counts as hidden.
    return tops_[k] < viewBottom && tops_[k] + sizes_[k] > viewTop;
  };

  // Rows that left the view are kept for the rows coming into it.
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->dataIndex < numberOfCells() && visible(it->dataIndex)) {
      ++it;
      continue;
    }
    it->object->SetActive(false);
    it->dataIndex = -1;
    recycled_.push_back(std::move(*it));
    it = active_.erase(it);
  }

  // The visible rows are a run of consecutive indices: find its first one.
  int n = numberOfCells();
  // Takes the last row starting at or above the view's top. With tops 0, 110, 170 and viewTop 165
  // that is row 1; if it is 50 high it ends at 160, so the loop below steps on to row 2.
  int first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end(), viewTop) - tops_.begin()) - 1;
  // An empty list gives -1 here.
  first = std::max(first, 0);
  while (first < n && !visible(first) && tops_[static_cast<size_t>(first)] < viewBottom) ++first;
  for (int i = first; i < n && tops_[static_cast<size_t>(i)] < viewBottom; ++i) {
    if (!visible(i) || ActiveCellView(i)) continue;
    handedOut_.clear();
    GameObject* obj = delegate_ ? delegate_->GetCellView(*this, i, i) : nullptr;
    // An object that did not come from GetCellView keeps an empty template name, so later requests
    // for a named template pass it over.
    Row row{ObjectRef(obj), std::string(), i};
    for (auto& h : handedOut_)
      if (h.object.get() == obj) row.templateName = h.templateName;
    // Rows taken but not returned go back to the kept ones.
    for (auto& h : handedOut_) {
      GameObject* other = h.object.get();
      if (!other || other == obj) continue;
      other->SetActive(false);
      recycled_.push_back(std::move(h));
    }
    handedOut_.clear();
    // The slot stays empty, and since no active row holds this index the delegate is asked again
    // at the next Layout.
    if (!obj) continue;
    // The delegate may return an object it remembered itself that is lying among the kept rows; it
    // must not be in both lists.
    std::erase_if(recycled_, [obj](const Row& r) { return r.object.get() == obj; });
    if (obj->transform().parent() != &transform()) obj->transform().SetParent(&transform(), false);
    obj->SetActive(true);
    // Scrolling up brings in lower indices, so appending would break the order by data index.
    auto at = std::lower_bound(active_.begin(), active_.end(), i,
                               [](const Row& r, int idx) { return r.dataIndex < idx; });
    active_.insert(at, std::move(row));
  }

  // Place every active row: its origin at the middle of its slot.
  const float topLocal = viewCentre_.y + viewSize_.y * 0.5f;
  for (auto& r : active_) {
    Transform& t = r.object->transform();
    size_t k = static_cast<size_t>(r.dataIndex);
    // With the viewport's top at 100, scroll 50, and a row of top 110 and height 50, y is 100 - 60
    // - 25 = 15.
    float y = topLocal - (tops_[k] - scroll_) - sizes_[k] * 0.5f;
    t.SetLocalPosition({viewCentre_.x, y, t.localPosition().z});
  }
}

bool ListView::ViewContains(Vec2 worldPoint) const {
  Vec3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z});
  return std::fabs(local.x - viewCentre_.x) <= viewSize_.x * 0.5f &&
         std::fabs(local.y - viewCentre_.y) <= viewSize_.y * 0.5f;
}

float ListView::LocalY(Vec2 worldPoint) const {
  return transform().InverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z}).y;
}

void ListView::Update() {
  auto& in = InputSystem::Of(world());
  Vec2 screen = in.pointerPosition();
  if (const float wheel = in.wheelThisFrame(); wheel != 0 && !dragging_ && in.uiEnabled() &&
                                               ViewContains(in.ScreenToUIWorld(screen, layer_))) {
    // Converting two screen points 60 pixels apart measures the step in local units, whatever the
    // camera or the list's scale.
    const float step = LocalY(in.ScreenToUIWorld({screen.x, screen.y + kWheelStepPixels}, layer_)) -
                       LocalY(in.ScreenToUIWorld(screen, layer_));
    SetScrollPosition(scroll_ - wheel * step);
  }
  if (in.pointerPressedThisFrame()) {
    tracking_ = dragging_ = false;
    Vec2 w = in.ScreenToUIWorld(screen, layer_);
    if (in.uiEnabled() && ViewContains(w)) {
      tracking_ = true;
      pressScreen_ = screen;
      pressLocalY_ = LocalY(w);
      pressScroll_ = scroll_;
    }
  }
  if (!tracking_) return;
  float dx = screen.x - pressScreen_.x, dy = screen.y - pressScreen_.y;
  // Compares squares: a move of (6, 8) gives exactly 100 and can still click, while (7, 8) gives
  // 113 and drags.
  if (!dragging_ && dx * dx + dy * dy > kDragThresholdPixels * kDragThresholdPixels) {
    dragging_ = true;
    in.CancelClick();
  }
  // Content follows the pointer: moving up shows rows further down.
  if (dragging_) SetScrollPosition(pressScroll_ + LocalY(in.ScreenToUIWorld(screen, layer_)) - pressLocalY_);
  // Release is handled after scrolling so that the last frame's movement still counts.
  if (!in.pointerHeld()) tracking_ = dragging_ = false;
}

// A list disabled during a drag does not see the release; without this it could resume from the
// old press.
void ListView::OnDisable() { tracking_ = dragging_ = false; }

}  // namespace engine
