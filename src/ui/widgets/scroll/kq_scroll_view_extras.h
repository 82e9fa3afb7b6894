#pragma once

#include "core/kq.h"
#include "engine/base/math/curve.h"
#include "engine/ui/controls/scroll_view.h"

namespace kq {

/// Turns the horizontal scroll view on its object into a carousel. The item nearest to the centre is the
/// selected one and is drawn on top; the others may shrink and fade with their distance.
class KQScrollViewExtras : public Component, public DragHandler {
 public:
  enum class SnapState {
    None,
    /// The view's own inertia runs until it is slow enough.
    Inertia,
    /// The row glides to the nearest item.
    Reverse,
  };

  /// Lays the content's children out as the items. Call Reset before calling it again.
  ///
  /// `onSelectShow` gets how near the selected item is to the centre (1 there), its transform, its index and
  /// its signed distance. `changeItemAlpha` gets each visible item's alpha and transform.
  void Init(Action<> onDragStart, Action<int> onDragEnd, Action<int> onSelectGridChanged,
            Action<float, Ref<Transform>, int, float> onSelectShow,
            Action<float, Ref<Transform>> changeItemAlpha, int centerIndex = 0);
  void Reset();
  /// An index that names no item is logged and ignored.
  void AutoScrollToIndex(int targetIndex);
  /// -1 when item `a` is further from the centre than `b`, and so is drawn first; else 1.
  int SortByOffset(int a, int b) const;

  void OnBeginDrag(const PointerEventPtr& event) override;
  void OnEndDrag(const PointerEventPtr& event) override;

  float gridSpace = 20;
  bool isSnap = false;
  bool isScale = false;
  bool isFade = false;
  /// The scale by the distance from the centre, which is 1 at the view's edge.
  Curve scaleCurve{{{0, 1}, {1, 0.5f}}};

 private:
  static constexpr float _snapReverseSpeed = 500;

  void OnFrame() override;

  void LayOutItems();
  bool CheckIndex(int index) const;
  int ItemCount() const;
  bool IsActiveItem(int index) const;
  bool IsShownItem(int index) const;
  float SignedOffset(int index) const;
  float Offset(int index) const;
  /// The position of the content at which the item is in the centre.
  Vector2 CenteringPos(int index) const;
  /// Of the active items, or of those in sight; -1 when there is none.
  int NearestItem(bool shownOnly) const;

  void StartSnap();
  void UpdateSnapInertia();
  void StartSnapReverse();
  void UpdateSnapReverse();
  void EndSnap();
  void BreakSnap();
  void UpdateContentPos();
  void EndAutoScroll();
  /// Covers that share of the way, or the last unit of it, and tells whether the content has arrived.
  bool GlideTowards(Vector2 target, float share);

  void UpdateVisuals();
  void UpdateScale();
  void UpdateSelectGrid();
  void SelectNearest();
  void UpdateAlpha();
  void UpdateRoleAlpha();
  void RefreshGridLayer();

  Action<float, Ref<Transform>> _changeItemAlpha;
  Action<> _onScrollStartDrag;
  Action<int> _onScrollEndDrag;
  Action<int> _onSelectGridChanged;
  Action<float, Ref<Transform>, int, float> _onSelectShow;

  Ref<ScrollView> _scrollRect;
  Ref<RectTransform> _contentRectTrans;
  Vector2 _scrollHalfSize;
  Vector2 _gridSize;
  std::vector<Ref<RectTransform>> _gridList;
  /// Indices of the items, in drawing order.
  std::vector<int> _gridIndexLayerList;
  std::vector<Vector2> _gridCenterList;

  float _snapDecelerate = 0;
  bool _isInited = false;
  SnapState _snapState = SnapState::None;
  int _curSelectIndex = 0;
  bool _isDragging = false;
  Vector2 _snapTargetPos;
  Vector2 _autoScrollTargetPos;
  bool _autoScrolling = false;
  /// Of the content's transform, when the items were last brought up to date.
  std::uint64_t _shownVersion = 0;
};

}  // namespace kq
