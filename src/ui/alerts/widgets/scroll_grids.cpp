/*
 * Two helpers for grids in scroll views. AutoCenterChild computes a resting x for each cell when
 * it wakes, picks the nearest at the end of a drag, and moves the content there over the following
 * late frames. ScrollGridAutoSetup works out the content's length from the number of cells, at the
 * start and on request.
 */
#include "ui/alerts/widgets/scroll_grids.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/ui/layout/layout_group.h"

namespace kq {

void AutoCenterChild::OnWake() {
  KQ_PATCHABLE(void, this);
  _scrollView = Object().GetComponent<ScrollView>();
  if (!_scrollView) return Log::Error("CenterOnChild: No ScrollRect");
  _content = _scrollView->content;
  const Ref<GridLayout> grid = _content ? _content->Object().GetComponentInChildren<GridLayout>() : nullptr;
  if (!grid) return Log::Error("CenterOnChild: No GridLayoutGroup on the ScrollRect's content");

  _grid = grid->GetTransform();
  _scrollView->movement = ScrollMovement::Unrestricted;
  // The list starts with 0, and each further cell lies one step to the left: cells 100 wide with a
  // spacing of 10 give 0, -110, -220. That first entry also keeps the list from being empty, which
  // back() and FindClosestPos rely on.
  while (std::ssize(_childrenPos) < _grid->ChildCount())
    _childrenPos.push_back(_childrenPos.back() - (grid->CellSize().x + grid->Spacing().x));
}

void AutoCenterChild::OnDrag(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  // A new drag cancels the glide, which would otherwise pull against the pointer.
  _centering = false;
}

void AutoCenterChild::OnEndDrag(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  if (!_scrollView || !_grid) return;
  // Ends the scroll view's own motion, so that it does not compete with the glide.
  _scrollView->StopMovement();
  _centering = true;
  _targetPos = FindClosestPos(_content->LocalPosition().x);
}

float AutoCenterChild::FindClosestPos(float currentPos) {
  KQ_PATCHABLE(float, this, currentPos);
  const auto isNearer = [&](float a, float b) { return std::abs(a - currentPos) < std::abs(b - currentPos); };
  // With positions 0, -110, -220 and the content at -160, the distances are 160, 50 and 60, so
  // index 1 is chosen and -110 returned.
  const auto nearest = std::min_element(_childrenPos.begin(), _childrenPos.end(), isNearer);
  const int index = static_cast<int>(nearest - _childrenPos.begin());
  // The list can be longer than the grid: it has an entry even for an empty grid, and children may
  // have been removed since it was built.
  if (_grid && index < _grid->ChildCount()) onCenter.RaiseGuarded(index, Ref(_grid->Child(index).Object()));
  return *nearest;
}

void AutoCenterChild::OnLateFrame() {
  KQ_PATCHABLE(void, this);
  if (!_centering || !_content) return;
  Vector3 position = _content->LocalPosition();
  // At a speed of 9, a frame of 0.02 seconds covers 0.18 of the remaining way. The clamp stops a
  // long frame from overshooting the target.
  position.x = Lerp(position.x, _targetPos, Clamp01(centerSpeed * Time::Delta()));
  _content->SetLocalPosition(position);
  _centering = std::abs(position.x - _targetPos) >= 0.01f;
}

void ScrollGridAutoSetup::OnStart() {
  KQ_PATCHABLE(void, this);
  RefreshGrid();
}

void ScrollGridAutoSetup::OnFrame() {
  KQ_PATCHABLE(void, this);
  // The request is cleared before the work, so a refresh that fails is not repeated, and its error
  // logged, in every frame.
  if (std::exchange(refreshGrid, false)) RefreshGrid();
}

void ScrollGridAutoSetup::RefreshGrid() {
  KQ_PATCHABLE(void, this);
  const Ref<GridLayout> grid = Object().GetComponentInChildren<GridLayout>();
  if (!grid) return Log::Error("没有找到GridLayoutGroup控件！");
  // The count is a divisor below.
  if (grid->ConstraintCount() == 0) return Log::Error("Grid的constraintCount不能为0！");
  const Ref<ScrollView> view = Object().GetComponent<ScrollView>();
  if (!view) return Log::Error("没有找到ScrollRect控件！");

  const int axis = isHorizontal ? 0 : 1;
  const auto cells = static_cast<float>(grid->GetTransform().ChildCount());
  const float lines = std::ceil(cells / static_cast<float>(grid->ConstraintCount()));
  Vector2 size = view->content->SizeDelta();
  // Ten cells at three to a line need four lines; with a cell of 100, a spacing of 10 and an end
  // space of 20 that makes 20 + 110 * 4 = 460. The size along the other axis is kept.
  size[axis] = spaceEnd + (grid->CellSize()[axis] + grid->Spacing()[axis]) * lines;
  view->content->SetSizeDelta(size);
  Log::Info("RefreshGrid:自动设置：({}, {})", size.x, size.y);
}

KQ_DESCRIBE(AutoCenterChild) {
  type.Base<Component>();
  type.Field("centerSpeed", &AutoCenterChild::centerSpeed);
  type.Event("onCenter", &AutoCenterChild::onCenter);
  type.Method("FindClosestPos", &AutoCenterChild::FindClosestPos, {"currentPos"});
}

KQ_DESCRIBE(ScrollGridAutoSetup) {
  type.Base<Component>();
  type.Field("isHorizontal", &ScrollGridAutoSetup::isHorizontal);
  type.Field("spaceEnd", &ScrollGridAutoSetup::spaceEnd);
  type.Field("refreshGrid", &ScrollGridAutoSetup::refreshGrid);
  type.Method("RefreshGrid", &ScrollGridAutoSetup::RefreshGrid);
}

}  // namespace kq
