/*
 * Scrolls by changing the content's anchored position, with all limits worked out in the view's
 * space. Drag and wheel handlers move the content directly; OnLateFrame then coasts if no pointer
 * is dragging, measures how far the content has come since the last frame, and raises the event.
 * During a drag that measured movement also feeds the velocity, which Coast uses up after the
 * release. Overshoot is the common judge of the ends for dragging, wheel and coasting.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/base/error.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/ui/canvas/rect_space.h"

namespace vexa {
namespace {

/// Slower than this, in units a second, is at rest.
constexpr float kRestingSpeed = 1;

/// How far the content follows a pointer that pulls it `pull` past its end: ever less, never a whole view.
float Stretch(float pull, float viewLength) {
  // Begins at half the pull and flattens towards the view's length. In a view of 200, a pull of
  // 100 gives 100 * 200 / 500 = 40, and a pull of 400 gives 100. The sign is kept, and a view
  // without length gives 0.
  return viewLength > 0 ? pull * viewLength / (2 * viewLength + std::abs(pull)) : 0;
}

/// Hot code can call the drag handlers itself, with anything.
const PointerEvent& Given(const PointerEventPtr& event) {
  if (!event) throw ArgumentError("a scroll view cannot follow a pointer event that is null");
  return *event;
}

/// One step of a critically damped spring whose rest is at 0.
void Spring(float& offset, float& speed, float settleSeconds, float seconds) {
  // The lower bound avoids a division by zero when the settle time is 0. The formula is the exact
  // solution and not a small step, so a long frame cannot make it swing out. With 0.1 seconds the
  // rate is 20, and an offset of 10 at rest falls to (10 + 10) * e^-1, about 7.4, after 0.05
  // seconds.
  const float rate = 2 / std::max(settleSeconds, 1e-3f);
  // Taken before either value changes, because both results depend on the old offset and speed.
  const float drift = (speed + rate * offset) * seconds;
  const float decay = std::exp(-rate * seconds);
  offset = (offset + drift) * decay;
  speed = (speed - rate * drift) * decay;
}

}  // namespace

RectTransform& ScrollView::ViewRect() const {
  return viewport ? *viewport : GetRectTransform();
}

/// In the view's space. Content that is smaller than the view counts as grown to it, about its pivot.
Rect ScrollView::ContentArea() const {
  const Bounds bounds = RectSpace::BoundsIn(ViewRect(), *content);
  Vector2 min = bounds.min.XY();
  Vector2 max = bounds.max.XY();
  for (const int axis : {0, 1}) {
    // Content of 60 in a view of 100 lacks 40; with a pivot of 0.25 it grows by 10 below and 30
    // above. The area is thus at least as long as the view, and small content has just one place
    // of rest, set by its pivot.
    const float lack = std::max(ViewRect().Size()[axis] - (max - min)[axis], 0.0f);
    min[axis] -= lack * content->Pivot()[axis];
    max[axis] += lack * (1 - content->Pivot()[axis]);
  }
  return Rect::Between(min, max);
}

/// How far the content would be past its ends at that anchored position.
Vector2 ScrollView::Overshoot(Vector2 position) const {
  // The result is signed so that subtracting it from the position brings the content back to its
  // end. For a view from 0 to 100 and content from -20 to 180, a shift of 50 leaves a gap of 30
  // below and gives 30, and a shift of -100 leaves a gap of 20 above and gives -20. Axes that do
  // not scroll give 0, and so does unrestricted movement.
  if (movement == ScrollMovement::Unrestricted) return {};
  const Rect view = ViewRect().GetRect();
  const Rect area = ContentArea();
  const Vector2 shift = position - content->AnchoredPosition();
  Vector2 past;
  for (const int axis : {0, 1}) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float gapBelow = (area.Min() + shift - view.Min())[axis];
    const float gapAbove = (view.Max() - area.Max() - shift)[axis];
    // Rounding in the conversions must not count.
    constexpr float kSlack = 0.01f;
    past[axis] = gapBelow > kSlack ? gapBelow : gapAbove > kSlack ? -gapAbove : 0;
  }
  return past;
}

// An axis that is switched off keeps its coordinate, whatever the caller worked out for it.
void ScrollView::MoveContent(Vector2 position) {
  const Vector2 now = content->AnchoredPosition();
  content->SetAnchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
}

// If the content is 200 longer than the view and 50 of that lies below the view's lower edge, the
// result is 0.25. An axis with nothing hidden gives 0, which also avoids dividing by almost
// nothing. Content pulled past an end gives values outside 0 to 1.
Vector2 ScrollView::NormalizedPosition() const {
  if (!content) return {};
  const Rect view = ViewRect().GetRect();
  const Rect area = ContentArea();
  const Vector2 hidden = area.Size() - view.Size();
  const Vector2 scrolled = view.Min() - area.Min();
  return {hidden.x > 0.01f ? scrolled.x / hidden.x : 0, hidden.y > 0.01f ? scrolled.y / hidden.y : 0};
}

// The inverse of NormalizedPosition, with no limit on the input, so 1.5 goes past the end. The
// speed is dropped so that coasting does not carry the content away again. The event follows from
// OnLateFrame, when it notices the move.
void ScrollView::SetNormalizedPosition(Vector2 position) {
  if (!content) return;
  const Rect view = ViewRect().GetRect();
  const Rect area = ContentArea();
  MoveContent(content->AnchoredPosition() + view.Min() - (area.Size() - view.Size()) * position - area.Min());
  StopMovement();
}

void ScrollView::OnPrepareDrag(const PointerEventPtr&) {
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEventPtr& pointerEvent) {
  const PointerEvent& event = Given(pointerEvent);
  if (!IsRunning() || !content) return;
  const std::optional<Vector2> point =
      RectSpace::ScreenToLocal(ViewRect(), event.position, event.pressCamera);
  // The drag is recorded only once the point is known, so _pointerStart and _contentStart always
  // belong to the pointer in _dragger. A second pointer that begins takes the drag over, and
  // OnDrag then ignores the first.
  if (!point) return;
  _dragger = event.pointerId;
  _pointerStart = *point;
  _contentStart = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEventPtr& pointerEvent) {
  const PointerEvent& event = Given(pointerEvent);
  // An empty _dragger equals no id, so this also turns away moves without a drag.
  if (_dragger != event.pointerId || !content) return;
  const std::optional<Vector2> point =
      RectSpace::ScreenToLocal(ViewRect(), event.position, event.pressCamera);
  if (!point) return;
  // Reckoned from the start of the drag and not from the last event, so the stretch below does not
  // add up from one event to the next.
  Vector2 position = _contentStart + *point - _pointerStart;
  const Vector2 past = Overshoot(position);
  position -= past;
  if (movement == ScrollMovement::Elastic) {
    const Vector2 view = ViewRect().Size();
    position += Vector2{Stretch(past.x, view.x), Stretch(past.y, view.y)};
  }
  MoveContent(position);
}

void ScrollView::OnEndDrag(const PointerEventPtr& event) {
  // The velocity is left as it is, since the next OnLateFrame coasts with it.
  if (_dragger == Given(event).pointerId) _dragger.reset();
}

void ScrollView::OnWheel(const PointerEventPtr& event) {
  if (!content) return;
  Vector2 notches = event->wheel;
  // Most mice have only the one wheel.
  if (!vertical && notches.x == 0) notches.x = -notches.y;
  const Vector2 position = content->AnchoredPosition() - notches * wheelStep;
  MoveContent(position - Overshoot(position));
  StopMovement();
}

void ScrollView::OnDisable() {
  _dragger.reset();
  // Otherwise a move made while the view was disabled would count as movement in the first frame
  // after it returns.
  _lastPosition.reset();
  StopMovement();
}

void ScrollView::Coast(float seconds) {
  Vector2 position = content->AnchoredPosition();
  const Vector2 past = Overshoot(position);
  // Both must be zero: content without speed may still be past its end, for example after it has
  // shrunk.
  if (past == Vector2() && velocity == Vector2()) return;
  for (const int axis : {0, 1}) {
    float& speed = velocity[axis];
    if (movement == ScrollMovement::Elastic && past[axis] != 0) {
      float offset = past[axis];
      Spring(offset, speed, elasticity, seconds);
      // Ends the spring's endless approach by putting the content exactly on its end.
      if (std::abs(offset) < 0.1f) offset = speed = 0;
      position[axis] += offset - past[axis];
    } else {
      // The power makes the slowing independent of the frame rate: two half seconds at 0.135 leave
      // the same speed as one whole second. Without inertia the speed becomes 0 at once, though
      // the spring above still works.
      speed *= inertia ? std::pow(Clamp01(decelerationRate), seconds) : 0;
      if (std::abs(speed) < kRestingSpeed) speed = 0;
      position[axis] += speed * seconds;
    }
  }
  if (movement == ScrollMovement::Clamped) {
    const Vector2 blocked = Overshoot(position);
    position -= blocked;
    // Only the blocked axis loses its speed, so content can go on sliding along an edge.
    velocity = {blocked.x == 0 ? velocity.x : 0, blocked.y == 0 ? velocity.y : 0};
  }
  MoveContent(position);
}

void ScrollView::OnLateFrame() {
  if (!content) return;
  const float seconds = std::min(Time::UnscaledDelta(), static_cast<float>(Time::kLongestFrame));
  // Coasting comes before the measurement below, so that the same frame reports its movement.
  if (seconds > 0 && !_dragger) Coast(seconds);
  const Vector2 position = content->AnchoredPosition();
  // With no last position the movement counts as 0, so the first frame raises no event.
  const Vector2 moved = position - _lastPosition.value_or(position);
  _lastPosition = position;
  // Averaged over the last few frames, so that neither one jerk nor one still frame decides the throw.
  if (seconds > 0 && _dragger && inertia)
    velocity = Lerp(velocity, moved / seconds, 1 - std::exp(-seconds / 0.05f));
  if (moved != Vector2()) onValueChanged.RaiseGuarded(NormalizedPosition());
}

VEXA_DESCRIBE(ScrollMovement) {
  using enum ScrollMovement;
  type.Values({{"Unrestricted", Unrestricted}, {"Elastic", Elastic}, {"Clamped", Clamped}});
}

VEXA_DESCRIBE(ScrollView) {
  type.Base<UiComponent>();
  type.Field("content", &ScrollView::content);
  type.Field("viewport", &ScrollView::viewport);
  type.Field("horizontal", &ScrollView::horizontal);
  type.Field("vertical", &ScrollView::vertical);
  type.Field("movement", &ScrollView::movement);
  type.Field("elasticity", &ScrollView::elasticity);
  type.Field("inertia", &ScrollView::inertia);
  type.Field("decelerationRate", &ScrollView::decelerationRate);
  type.Field("wheelStep", &ScrollView::wheelStep);
  type.Property("velocity", &ScrollView::velocity);
  type.Property("isDragging", &ScrollView::IsDragging);
  type.Property("normalizedPosition", &ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition);
  type.Event("onValueChanged", &ScrollView::onValueChanged);
  type.Method("StopMovement", &ScrollView::StopMovement);
  type.Method("OnBeginDrag", &ScrollView::OnBeginDrag, {"pointerEvent"});
  type.Method("OnDrag", &ScrollView::OnDrag, {"pointerEvent"});
  type.Method("OnEndDrag", &ScrollView::OnEndDrag, {"pointerEvent"});
}

}  // namespace vexa
