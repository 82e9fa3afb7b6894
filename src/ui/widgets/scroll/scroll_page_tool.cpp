/*
 * Moves a row of pages to whole pages after a drag and shrinks those away from the middle. Letting
 * go picks a page from the content's position and the page last aimed at, then a routine moves the
 * content there frame by frame. A new drag or target stops that routine first, so an old glide
 * cannot pull against it. The shrinking runs separately, from the pages' world positions.
 */
#include "ui/widgets/scroll/scroll_page_tool.h"

#include "engine/base/registry/describe.h"

namespace kq {

void ScrollPageTool::OnWake() {
  KQ_PATCHABLE(void, this);
  baseRectSize = basce;
  if (scrollTransformRect) SetPositionFromIndex(0, false);
}

int ScrollPageTool::AxisIndex() const {
  KQ_PATCHABLE(int, this);
  return mAxis == eAxis::Horizontal ? 0 : 1;
}

// With no pages the upper bound is -1, and the outer max still yields 0.
int ScrollPageTool::ClampIndex(int i) const {
  KQ_PATCHABLE(int, this, i);
  return std::max(0, std::min(i, scrollTransformRect->ChildCount() - 1));
}

void ScrollPageTool::SetPositionFromIndex(int i, bool animate) {
  KQ_PATCHABLE(void, this, i, animate);
  _glide.Stop();
  targetIndex = ClampIndex(i);
  if (animate) {
    _glide = StartRoutine(SnapRect());
  } else {
    scrollTransformRect->SetAnchoredPosition(GetPositionFromIndex(i));
  }
}

Vector2 ScrollPageTool::GetPositionFromIndex(int i) const {
  KQ_PATCHABLE(Vector2, this, i);
  // The content moves left or up to show later pages: with pages 300 wide and a spacing of 20,
  // page 2 needs x = -640.
  const float length = (baseRectSize[AxisIndex()] + spacing) * i;
  return mAxis == eAxis::Horizontal ? Vector2{-length, 0} : Vector2{0, length};
}

float ScrollPageTool::GetOffset() const {
  KQ_PATCHABLE(float, this);
  const float pageLength = baseRectSize[AxisIndex()] + spacing;
  return pageLength != 0 ? scrollTransformRect->AnchoredPosition()[AxisIndex()] / pageLength : 0;
}

int ScrollPageTool::GetCurrentPositionIndex() const {
  KQ_PATCHABLE(int, this);
  const float forward = mAxis == eAxis::Horizontal ? -GetOffset() : GetOffset();
  if (!(forward > 0)) return 0;
  // Capping at the page count before the cast keeps a far overscroll within the range of int.
  const float pages = std::min(forward, static_cast<float>(scrollTransformRect->ChildCount()));
  const float fraction = pages - std::floor(pages);
  // targetIndex is still the page aimed at before this drag. From page 1, a position of 1.25 turns
  // to 2 and 1.15 stays; going back, 0.65 stays at 1 and 0.55 turns to 0.
  const bool roundsUp = pages > targetIndex ? fraction > 0.2f : fraction >= 0.6f;
  return ClampIndex(static_cast<int>(pages) + roundsUp);
}

void ScrollPageTool::OnBeginDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _glide.Stop();
}

void ScrollPageTool::OnEndDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  SetPositionFromIndex(GetCurrentPositionIndex());
}

Routine ScrollPageTool::SnapRect() {
  KQ_PATCHABLE_ROUTINE(this);
  // A duration of 10 gives steps of 0.1; the floor of 0.01 limits a glide to about 100 frames, and
  // a duration of 0 becomes a single step.
  const float step = durationFrame != 0 ? std::max(0.01f, 1.0f / durationFrame) : 1;
  Vector2 start;
  start[AxisIndex()] = scrollTransformRect->AnchoredPosition()[AxisIndex()];
  const Vector2 target = GetPositionFromIndex(targetIndex);
  for (int frame = 0; frame * step < 1; ++frame) {
    scrollTransformRect->SetAnchoredPosition(Lerp(start, target, Clamp01(curve.Evaluate(frame * step))));
    co_await EndOfFrame{};
  }
  // The loop stops short of 1, at 0.9 for ten frames, so the exact end is set here.
  scrollTransformRect->SetAnchoredPosition(target);
}

void ScrollPageTool::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Measured again while the pages lie on each other, as they do until a layout has placed them.
  if (distance == 0 && scrollTransformRect && scrollTransformRect->ChildCount() >= 2) {
    const float gap = scrollTransformRect->Child(1).Position().x - scrollTransformRect->Child(0).Position().x;
    if (gap == 0) return;
    distance = gap;
    childs = scrollTransformRect->CopyChildren();
  }
  for (const Ref<Transform>& page : childs) {
    if (!page) continue;
    const float x = std::abs(page->Position().x);
    // Falls evenly from 1 in the middle to 0.9 at half the page distance and 0.8 at the full
    // distance, then stays there.
    const float scale = x > distance ? 0.8f : 1 - 0.2f * x / distance;
    page->SetLocalScale({scale, scale, page->LocalScale().z});
  }
}

KQ_DESCRIBE(ScrollPageTool::eAxis) {
  type.Values(
      {{"Horizontal", ScrollPageTool::eAxis::Horizontal}, {"Vertical", ScrollPageTool::eAxis::Vertical}});
}

KQ_DESCRIBE(ScrollPageTool) {
  type.Base<UiComponent>();
  type.Field("scrollTransformRect", &ScrollPageTool::scrollTransformRect);
  type.Field("baseRect", &ScrollPageTool::baseRect);
  type.Field("spacing", &ScrollPageTool::spacing);
  type.Field("durationFrame", &ScrollPageTool::durationFrame);
  type.Field("curve", &ScrollPageTool::curve);
  type.Field("basce", &ScrollPageTool::basce);
  type.Field("mAxis", &ScrollPageTool::mAxis);
  type.Field("mScale", &ScrollPageTool::mScale);
  // The default for animate repeats the one in the declaration, so the two must change together.
  type.Method("SetPositionFromIndex", &ScrollPageTool::SetPositionFromIndex, {"i", {"animate", true}});
  type.Method("GetPositionFromIndex", &ScrollPageTool::GetPositionFromIndex, {"i"});
  type.Method("GetCurrentPositionIndex", &ScrollPageTool::GetCurrentPositionIndex);
  type.Method("GetOffset", &ScrollPageTool::GetOffset);
}

}  // namespace kq
