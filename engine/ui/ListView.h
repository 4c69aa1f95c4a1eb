#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class ListView;

/// What a list view asks of the code that fills it.
class ListViewDelegate {
 public:
  virtual ~ListViewDelegate() = default;
  /// How many rows the list holds.
  virtual int GetNumberOfCells(ListView& view) = 0;
  /// The height of row `dataIndex`, in the list's local units.
  virtual float GetCellViewSize(ListView& view, int dataIndex) = 0;
  /// The object that shows row `dataIndex`, usually taken from ListView::GetCellView(templateName) and
  /// filled for that row. `cellIndex` is the row's place in the list (the list does not loop, so it is
  /// the data index). nullptr leaves the row's slot empty.
  virtual GameObject* GetCellView(ListView& view, int dataIndex, int cellIndex) = 0;
};

/// A vertical scrolling list of rows over a viewport (a box in the object's local units). Rows are laid
/// out from the top of the content, `spacing` apart; the scroll position is how far the content's top
/// lies above the viewport's top, kept within [0, content height - viewport height]. Only the rows that
/// overlap the viewport are active: a row that leaves it is deactivated and kept, and the next row that
/// comes into view is filled from the kept rows of its template before a new one is built. The renderer
/// has no per-object clipping, so a row that overlaps the viewport's edge is drawn whole.
///
/// A press inside the viewport followed by a move drags the content; once the pointer has moved more
/// than `kDragThresholdPixels` from the press the press is a drag and clicks no control under it.
/// Row objects are children of the list's object with their origin at the middle of their slot.
class ListView : public Component {
 public:
  /// Screen pixels a press may move and still click.
  static constexpr float kDragThresholdPixels = 10.0f;
  /// A notch of the mouse wheel over the viewport scrolls this many screen pixels (away from the user
  /// shows rows further up).
  static constexpr float kWheelStepPixels = 60.0f;
  using CellFactory = std::function<GameObject&(World&)>;

  ListView() = default;
  explicit ListView(Vec2 viewportSize, Vec2 viewportCentre = {}) { SetViewport(viewportSize, viewportCentre); }

  void SetViewport(Vec2 size, Vec2 centre = {});
  Vec2 viewportSize() const { return viewSize_; }
  Vec2 viewportCentre() const { return viewCentre_; }

  /// The delegate (not owned); setting it reloads the rows.
  ListViewDelegate* delegate() const { return delegate_; }
  void SetDelegate(ListViewDelegate* d);

  /// Space between consecutive rows, counted in the content height.
  float spacing() const { return spacing_; }
  void SetSpacing(float s);

  /// The layer (0..31) of the UI cameras through which the list takes drags.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer; }

  /// Asks the delegate again for the number of rows and their sizes and refills the visible rows (every
  /// active row is recycled first). The scroll position is kept, clamped to the new content.
  void ReloadData();

  int numberOfCells() const { return static_cast<int>(sizes_.size()); }
  /// Sum of the row heights and of the spacing between them.
  float contentHeight() const { return content_; }
  float maxScrollPosition() const;
  float scrollPosition() const { return scroll_; }
  /// Moves the content at once (clamped) and lays the rows out again.
  void SetScrollPosition(float position);
  /// Distance from the content's top to the top of row `dataIndex` (spacing included).
  float CellTop(int dataIndex) const;

  /// Scrolls at once so that the point `cellOffset` (a fraction of the row's height: 0 its top, 0.5 its
  /// middle) of row `dataIndex` lies at `scrollerOffset` of the viewport (0 its top, 0.5 its middle),
  /// clamped to the ends of the content. An index out of range is taken as the nearest row.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0);

  /// Registers how to build a row of a template.
  void RegisterCellTemplate(std::string name, CellFactory factory);
  /// A row of the template, active and parented to the list: a kept row that left the view when there
  /// is one, else a newly built one (nullptr for an unknown template).
  GameObject* GetCellView(std::string_view templateName);

  /// The active row showing `dataIndex`, nullptr when that row is not in view.
  GameObject* ActiveCellView(int dataIndex) const;
  /// The data indices of the active rows, top to bottom.
  std::vector<int> ActiveDataIndices() const;
  int activeCount() const { return static_cast<int>(active_.size()); }
  /// Rows kept for reuse (inactive).
  int recycledCount() const { return static_cast<int>(recycled_.size()); }
  /// The list is being dragged.
  bool isDragging() const { return dragging_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Row {
    ObjectRef object;
    std::string templateName;
    int dataIndex = -1;
  };
  struct Template {
    std::string name;
    CellFactory factory;
  };
  void Layout();
  void RecycleAll();
  bool ViewContains(Vec2 worldPoint) const;
  float LocalY(Vec2 worldPoint) const;

  ListViewDelegate* delegate_ = nullptr;
  Vec2 viewSize_{1, 1};
  Vec2 viewCentre_{};
  float spacing_ = 0;
  int layer_ = 0;
  std::vector<float> sizes_;
  std::vector<float> tops_;
  float content_ = 0;
  float scroll_ = 0;
  std::vector<Template> templates_;
  std::vector<Row> active_;    // sorted by data index
  std::vector<Row> recycled_;  // inactive rows ready for reuse
  std::vector<Row> handedOut_; // rows given by GetCellView and not yet placed
  // Drag.
  bool tracking_ = false;
  bool dragging_ = false;
  Vec2 pressScreen_{};
  float pressLocalY_ = 0;
  float pressScroll_ = 0;
};

}  // namespace engine
