/*
 * Pans with one finger and zooms with two. While two are down, drag events just record the touch
 * count, and the frame update turns the change in finger spacing into a scale. Once a single
 * finger remains, the next drag event begins a new drag.
 */
#include "ui/widgets/scroll/scroll_rect_helper.h"

#include "engine/base/registry/describe.h"

namespace kq {

void ScrollRectHelper::OnBeginDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  if (Input::TouchCount() < 2) ScrollView::OnBeginDrag(event);
}

void ScrollRectHelper::OnDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  if (Input::TouchCount() >= 2) {
    touchNum = Input::TouchCount();
  } else if (Input::TouchCount() == 1 && touchNum >= 2) {
    // The finger that is left starts afresh, or the content would jump.
    touchNum = 1;
    ScrollView::OnBeginDrag(event);
  } else {
    ScrollView::OnDrag(event);
  }
}

void ScrollRectHelper::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (Input::TouchCount() < 2 || !content) return;
  const Touch first = Input::GetTouch(0);
  const Touch second = Input::GetTouch(1);
  const float dx = std::abs(first.position.x - second.position.x);
  const float dy = std::abs(first.position.y - second.position.y);
  const bool moved = first.phase == TouchPhase::Moved || second.phase == TouchPhase::Moved;
  // In the frame in which the second finger lands, preX and preY may be left from an earlier
  // pinch, so they are stored anew without zooming.
  if (moved && second.phase != TouchPhase::Began) ZoomBy(dx + dy - preX - preY);
  preX = dx;
  preY = dy;
}

void ScrollRectHelper::ZoomBy(float pixels) {
  KQ_PATCHABLE(void, this, pixels);
  const float scale = pixels / (0.9f * content->Size().x) + content->LocalScale().x;
  // A step that reaches or passes a limit is dropped whole, not clamped.
  if (!(scale > 1 && scale < 2.5f)) return;
  content->SetLocalScale({scale, scale, content->LocalScale().z});
  // Half of what sticks out of the view: content 1000 wide at scale 1.5 in a view of 1000 may move
  // 250 either way.
  const Vector2 reach = (content->Size() * scale - ViewRect().Size()) * 0.5f;
  Vector3 position = content->Position();
  for (const int axis : {0, 1})
    position[axis] = position[axis] > reach[axis] ? reach[axis] : std::max(position[axis], -reach[axis]);
  content->SetPosition(position);
}

KQ_DESCRIBE(ScrollRectHelper) {
  type.Base<ScrollView>();
}

}  // namespace kq
