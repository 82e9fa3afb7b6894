/*
 * Turns a scroll view into a carousel that centres one item at a time. Init measures the row and
 * stores each item's centre, from which selection, scale, fade and layer order follow through the
 * content's distance to the position that centres the item. After a drag the snap waits for the
 * view to slow down and then glides to the nearest item, while AutoScrollToIndex glides to a given
 * one. OnFrame advances the glides first and refreshes the looks only if the content has changed.
 * Reset must come before another Init.
 */
#include "ui/widgets/scroll/kq_scroll_view_extras.h"

#include "core/platform/kq_util_platform.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/canvas/canvas_group.h"

namespace kq {

void KQScrollViewExtras::Init(Action<> onDragStart, Action<int> onDragEnd, Action<int> onSelectGridChanged,
                              Action<float, Ref<Transform>, int, float> onSelectShow,
                              Action<float, Ref<Transform>> changeItemAlpha, int centerIndex) {
  KQ_PATCHABLE(void, this, onDragStart, onDragEnd, onSelectGridChanged, onSelectShow, changeItemAlpha,
               centerIndex);
  _onScrollStartDrag = std::move(onDragStart);
  _onScrollEndDrag = std::move(onDragEnd);
  _onSelectGridChanged = std::move(onSelectGridChanged);
  _onSelectShow = std::move(onSelectShow);
  _changeItemAlpha = std::move(changeItemAlpha);
  _scrollRect = Object().GetComponent<ScrollView>();
  if (!_scrollRect || !_scrollRect->content)
    throw MissingObjectError(fmt::format("\"{}\" has no scroll view with a content", Name()));
  _contentRectTrans = _scrollRect->content;
  // The positions are counted from the left edge along x, so another direction or pivot does not
  // fit them. Only the editor reports this, and the setup goes on.
  for (const bool unsupported : {!_scrollRect->horizontal, _contentRectTrans->Pivot().x > 0}) {
    if (unsupported && KQUtilPlatform::IsEditor()) Log::Error("目前只支持横向从左往右列表");
  }

  _scrollHalfSize = _scrollRect->ViewRect().Size() * 0.5f;
  _snapDecelerate = _scrollRect->decelerationRate;
  for (const Ref<Transform>& child : _contentRectTrans->CopyChildren()) {
    // The count before the item is added is the item's index, so the list starts as 0, 1, 2 and so
    // on.
    _gridIndexLayerList.push_back(ItemCount());
    _gridList.emplace_back(child->Object().RequireRectTransform());
  }
  // Without items _isInited stays false, and OnFrame does nothing.
  if (_gridList.empty()) return;
  LayOutItems();

  // CheckIndex looks at the list of centres, so LayOutItems has to run first. An index out of
  // range is logged and replaced by the first item.
  _curSelectIndex = CheckIndex(centerIndex) ? centerIndex : 0;
  _contentRectTrans->SetAnchoredPosition(CenteringPos(_curSelectIndex));
  _onScrollEndDrag(_curSelectIndex);
  UpdateVisuals();
  // UpdateVisuals does not order the layers. With the version set back, the next frame takes any
  // content whose version is not 0 as changed and does that too.
  _shownVersion = 0;
  _isInited = !_gridList.empty();
}

void KQScrollViewExtras::LayOutItems() {
  KQ_PATCHABLE(void, this);
  // The first item's size stands for all of them.
  _gridSize = _gridList.front()->Size();
  const float step = _gridSize.x + gridSpace;
  const Vector2 first{_scrollHalfSize.x - _gridSize.x * 0.5f, _gridList.front()->AnchoredPosition().y};
  // Wide enough to centre the first and the last item. In a view 600 wide, three items of 200 with
  // a gap of 50 have a step of 250, start at 300 - 100 = 200 and need 600 + 2 * 250 = 1100.
  _contentRectTrans->SetSize({2 * _scrollHalfSize.x + step * (ItemCount() - 1), _contentRectTrans->Size().y});
  _gridCenterList.clear();
  for (int i = 0; i < ItemCount(); ++i) {
    RectTransform& item = *_gridList[i];
    item.SetAnchoredPosition(first + Vector2{step * i, 0});
    item.SetAnchorMin({0, 1});
    item.SetAnchorMax({0, 1});
    item.SetPivot({0, 1});
    // x is the item's centre. y lies half a height above the top edge, which the -1 in UpdateScale
    // makes up for: at a scale of 1 it subtracts half the size on both axes and gives back the
    // position set here.
    _gridCenterList.push_back(item.AnchoredPosition() + _gridSize * 0.5f);
  }
}

void KQScrollViewExtras::Reset() {
  KQ_PATCHABLE(void, this);
  // Init appends to these lists, so items left in them would be there twice.
  _gridList.clear();
  _gridCenterList.clear();
  _gridIndexLayerList.clear();
  _isInited = false;
  // A glide that went on after the next Init would head for an item of the old row.
  _autoScrolling = false;
  BreakSnap();
  _onScrollStartDrag = nullptr;
  _onScrollEndDrag = nullptr;
  _onSelectGridChanged = nullptr;
}

void KQScrollViewExtras::AutoScrollToIndex(int targetIndex) {
  KQ_PATCHABLE(void, this, targetIndex);
  // Asking for the selected item does nothing, not even a callback.
  if (targetIndex == _curSelectIndex || !CheckIndex(targetIndex)) return;
  // A snap under way would pull the content towards another target in the same frames.
  BreakSnap();
  _autoScrollTargetPos = CenteringPos(targetIndex);
  // The selection changes at once, before the content moves. The end of the glide is reported
  // later by EndAutoScroll.
  _curSelectIndex = targetIndex;
  _autoScrolling = true;
  _onSelectGridChanged(targetIndex);
  _onScrollStartDrag();
}

int KQScrollViewExtras::SortByOffset(int a, int b) const {
  KQ_PATCHABLE(int, this, a, b);
  // The farther item comes first: offsets of 500 and 250 give -1. Equal offsets give 1 both ways,
  // which the sort reads as "not before" and so keeps their order.
  return CheckIndex(a) && CheckIndex(b) && Offset(a) > Offset(b) ? -1 : 1;
}

void KQScrollViewExtras::OnBeginDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _isDragging = true;
  _onScrollStartDrag();
  BreakSnap();
}

void KQScrollViewExtras::OnEndDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _isDragging = false;
  // Only starts the wait for the view to slow down. The target is chosen later, where the content
  // has drifted to.
  if (isSnap && ItemCount() > 0) StartSnap();
}

void KQScrollViewExtras::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!_isInited) return;
  // At most one state is handled in a frame, so a snap that turns from Inertia to Reverse begins
  // to glide in the next one.
  if (_snapState == SnapState::Reverse) {
    UpdateSnapReverse();
  } else if (_snapState == SnapState::Inertia) {
    UpdateSnapInertia();
  }
  if (_autoScrolling) UpdateContentPos();

  // Still content needs no new scale, fade or order. The version is stored before the refresh.
  if (_contentRectTrans->Version() == _shownVersion) return;
  _shownVersion = _contentRectTrans->Version();
  UpdateVisuals();
  RefreshGridLayer();
}

bool KQScrollViewExtras::CheckIndex(int index) const {
  KQ_PATCHABLE(bool, this, index);
  if (index >= 0 && index < static_cast<int>(_gridCenterList.size())) return true;
  Log::Error("the carousel \"{}\" has no item {}", Name(), index);
  return false;
}

int KQScrollViewExtras::ItemCount() const {
  KQ_PATCHABLE(int, this);
  return static_cast<int>(_gridList.size());
}

bool KQScrollViewExtras::IsActiveItem(int index) const {
  KQ_PATCHABLE(bool, this, index);
  return index < ItemCount() && _gridList[index] && _gridList[index]->Object().ActiveSelf();
}

bool KQScrollViewExtras::IsShownItem(int index) const {
  KQ_PATCHABLE(bool, this, index);
  // One item width beyond the edge of the view still counts. With a view of 600 and items of 200,
  // the limit is an offset of 500.
  return IsActiveItem(index) && Offset(index) <= _scrollHalfSize.x + _gridSize.x;
}

float KQScrollViewExtras::SignedOffset(int index) const {
  KQ_PATCHABLE(float, this, index);
  // Positive when the item is right of the middle. With centres at 300 and 550 in a view 600 wide,
  // the second item has 0 - (300 - 550) = 250 while the first is centred.
  return _contentRectTrans->AnchoredPosition().x - CenteringPos(index).x;
}

float KQScrollViewExtras::Offset(int index) const {
  KQ_PATCHABLE(float, this, index);
  return std::abs(SignedOffset(index));
}

Vector2 KQScrollViewExtras::CenteringPos(int index) const {
  KQ_PATCHABLE(Vector2, this, index);
  // Keeps the present y, so a glide moves the content sideways only.
  return {_scrollHalfSize.x - _gridCenterList.at(index).x, _contentRectTrans->AnchoredPosition().y};
}

int KQScrollViewExtras::NearestItem(bool shownOnly) const {
  KQ_PATCHABLE(int, this, shownOnly);
  int nearest = -1;
  for (int i = 0; i < ItemCount(); ++i) {
    const bool counts = shownOnly ? IsShownItem(i) : IsActiveItem(i);
    // Of two items equally far away the one with the lower index wins. With no item that counts,
    // the result is -1.
    if (counts && (nearest < 0 || Offset(i) < Offset(nearest))) nearest = i;
  }
  return nearest;
}

void KQScrollViewExtras::StartSnap() {
  KQ_PATCHABLE(void, this);
  _snapState = SnapState::Inertia;
}

void KQScrollViewExtras::UpdateSnapInertia() {
  KQ_PATCHABLE(void, this);
  // Until the speed falls below this limit, the scroll view carries the content on by itself.
  if (std::abs(_scrollRect->velocity.x) < _snapReverseSpeed) StartSnapReverse();
}

void KQScrollViewExtras::StartSnapReverse() {
  KQ_PATCHABLE(void, this);
  // Speed that is left in the scroll view would work against the glide.
  _scrollRect->StopMovement();
  const int nearest = NearestItem(false);
  // With no active item the content is its own target, so the next frame counts as arrived and
  // ends the snap.
  _snapTargetPos = nearest >= 0 ? CenteringPos(nearest) : _contentRectTrans->AnchoredPosition();
  _snapState = SnapState::Reverse;
}

void KQScrollViewExtras::UpdateSnapReverse() {
  KQ_PATCHABLE(void, this);
  if (GlideTowards(_snapTargetPos, _snapDecelerate)) EndSnap();
}

void KQScrollViewExtras::EndSnap() {
  KQ_PATCHABLE(void, this);
  if (_snapState == SnapState::None) return;
  _scrollRect->StopMovement();
  _snapState = SnapState::None;
  // Comes before the report, since with isScale it can still change the selected index.
  UpdateVisuals();
  _onScrollEndDrag(_curSelectIndex);
}

void KQScrollViewExtras::BreakSnap() {
  KQ_PATCHABLE(void, this);
  _snapState = SnapState::None;
}

void KQScrollViewExtras::UpdateContentPos() {
  KQ_PATCHABLE(void, this);
  if (GlideTowards(_autoScrollTargetPos, 0.3f)) EndAutoScroll();
}

void KQScrollViewExtras::EndAutoScroll() {
  KQ_PATCHABLE(void, this);
  _scrollRect->StopMovement();
  _autoScrolling = false;
  _onScrollEndDrag(_curSelectIndex);
}

bool KQScrollViewExtras::GlideTowards(Vector2 target, float share) {
  KQ_PATCHABLE(bool, this, target, share);
  const Vector2 position = _contentRectTrans->AnchoredPosition();
  // Covers a share of the remaining way in each frame: with 0.3, a distance of 100 shrinks to 70
  // and then 49. That alone would only come near, so within 1 unit the target is set exactly.
  const bool arrived = std::abs(position.x - target.x) < 1;
  _contentRectTrans->SetAnchoredPosition(arrived ? target : Lerp(position, target, Clamp01(share)));
  return arrived;
}

void KQScrollViewExtras::UpdateVisuals() {
  KQ_PATCHABLE(void, this);
  if (isScale) {
    UpdateScale();
  } else {
    UpdateSelectGrid();
  }
  if (isFade) UpdateAlpha();
  UpdateRoleAlpha();
}

void KQScrollViewExtras::UpdateScale() {
  KQ_PATCHABLE(void, this);
  for (int i = 0; i < ItemCount(); ++i) {
    if (!IsShownItem(i)) continue;
    // The curve is read at 0 for the centred item and at 1 for one half a view away. Items near
    // the edge can go beyond 1. A view without width reads it at 0.
    const float scale = scaleCurve.Evaluate(_scrollHalfSize.x > 0 ? Offset(i) / _scrollHalfSize.x : 0);
    _gridList[i]->SetLocalScale({scale, scale, 1});
    // The pivot is a corner, so the item must move to stay centred on its slot.
    _gridList[i]->SetAnchoredPosition(_gridCenterList[i] +
                                      _gridSize * Vector2{-0.5f * scale, 0.5f * scale - 1});
  }
  SelectNearest();
}

void KQScrollViewExtras::UpdateSelectGrid() {
  KQ_PATCHABLE(void, this);
  // Without scaling only a drag changes the selection, so a glide keeps the one that
  // AutoScrollToIndex set.
  if (_isDragging) SelectNearest();
}

void KQScrollViewExtras::SelectNearest() {
  KQ_PATCHABLE(void, this);
  const int nearest = NearestItem(true);
  // Stores the new index before the callback runs, and calls it only if the index differs. With
  // nothing shown, the old selection stays.
  if (nearest >= 0 && std::exchange(_curSelectIndex, nearest) != nearest) _onSelectGridChanged(nearest);
}

void KQScrollViewExtras::UpdateAlpha() {
  KQ_PATCHABLE(void, this);
  for (int i = 0; i < ItemCount(); ++i) {
    if (!IsShownItem(i)) continue;
    // 1 in the middle, and 0.5 at a distance of one item width: 200 / (200 + 200). The separate
    // case for 0 also avoids 0 / 0 for an item without width.
    const float alpha = Offset(i) > 0 ? _gridSize.x / (_gridSize.x + Offset(i)) : 1;
    _gridList[i]->Object().GetOrAddComponent<CanvasGroup>()->SetAlpha(alpha);
    _changeItemAlpha(alpha, _gridList[i]);
  }
}

void KQScrollViewExtras::UpdateRoleAlpha() {
  KQ_PATCHABLE(void, this);
  const int index = _curSelectIndex;
  if (!_onSelectShow || !IsShownItem(index)) return;
  // Half the way from the content's left edge to the item. For an unscaled item at 450 the reach
  // is 225: an offset of 45 gives a ratio of 0.8, and one beyond 225 a negative ratio.
  const float reach = _gridList[index]->AnchoredPosition().x * 0.5f;
  // The first item has no reach when it is as wide as the view.
  const float ratio = reach != 0 ? (reach - Offset(index)) / reach : Offset(index) == 0;
  _onSelectShow(ratio, _gridList[index], index, SignedOffset(index));
}

void KQScrollViewExtras::RefreshGridLayer() {
  KQ_PATCHABLE(void, this);
  if (ItemCount() < 2) return;
  // Runs from the farthest item to the nearest, so the nearest is placed last. The list is kept
  // between calls and the sort is stable, so items equally far away do not swap places.
  std::stable_sort(_gridIndexLayerList.begin(), _gridIndexLayerList.end(),
                   [this](int a, int b) { return SortByOffset(a, b) < 0; });
  for (const int index : _gridIndexLayerList) {
    if (_gridList[index]) _gridList[index]->SetSiblingIndex(-1);
  }
}

KQ_DESCRIBE(KQScrollViewExtras) {
  type.Base<Component>();
  type.Field("gridSpace", &KQScrollViewExtras::gridSpace);
  type.Field("isSnap", &KQScrollViewExtras::isSnap);
  type.Field("isScale", &KQScrollViewExtras::isScale);
  type.Field("isFade", &KQScrollViewExtras::isFade);
  type.Field("scaleCurve", &KQScrollViewExtras::scaleCurve);
  type.Method("Init", &KQScrollViewExtras::Init,
              {"onDragStart",
               "onDragEnd",
               "onSelectGridChanged",
               "onSelectShow",
               "changeItemAlpha",
               {"centerIndex", 0}});
  type.Method("Reset", &KQScrollViewExtras::Reset);
  type.Method("AutoScrollToIndex", &KQScrollViewExtras::AutoScrollToIndex, {"targetIndex"});
  type.Method("SortByOffset", &KQScrollViewExtras::SortByOffset, {"a", "b"});
}

}  // namespace kq
