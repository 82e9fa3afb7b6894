/*
 * Turns gestures into raw events on InputFeed and runs frames until the feed is drained. Targets
 * arrive as a Spot, which is resolved to a screen point when it is made, so an object that moves
 * later is not followed. Compound gestures such as Click, Drag and Swipe are built from the single
 * steps, each of which settles before the next begins.
 */
#include "support/ui/ui_test.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas/rect_space.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/graphic.h"

namespace vexa {

UiTest::Spot::Spot(const char* name) : Spot(ObjectNamed(name)) {}

UiTest::Spot::Spot(const SceneObject& object) {
  // Canvases are updated first, so that the position reflects changes made since the last frame.
  Canvas::UpdateAll();
  const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
  // A RectTransform is aimed at by the centre of its rectangle, which need not be its origin.
  // Other objects are aimed at by their origin.
  const Vector3 center =
      object.GetTransform().TransformPoint(rect ? WithZ(rect->GetRect().Center()) : Vector3());
  const Canvas* canvas = Canvas::Around(object);
  point = RectSpace::WorldToScreen(center, canvas ? canvas->ViewCamera() : nullptr);
}

Canvas& UiTest::DefaultCanvas() {
  if (!_canvas)
    _canvas = Spawn("{name: Canvas, components: [Canvas, GraphicRaycaster]}")->GetComponent<Canvas>();
  return *_canvas;
}

Ref<SceneObject> UiTest::SpawnUi(std::string_view yaml) {
  Ref<SceneObject> object = Spawn(yaml, DefaultCanvas().GetTransform());
  Step();
  return object;
}

SceneObject& UiTest::ObjectNamed(std::string_view name) {
  const Ref<SceneObject> object = Scenes::Find(name);
  if (!object) throw Error(fmt::format("no active object is called \"{}\"", name));
  return *object;
}

std::string UiTest::HitAt(Spot spot) {
  const Ref<Graphic> graphic = EventSystem::Current().Raycast(spot.point).graphic;
  return graphic ? graphic->Name() : "";
}

void UiTest::Settle() {
  // The step comes before the test, so a frame runs even when nothing is waiting.
  do {
    Step();
  } while (!InputFeed::IsDrained());
}

void UiTest::Hover(Spot spot) {
  InputFeed::MoveMouse(spot.point);
  Settle();
}

void UiTest::Press(Spot spot) {
  InputFeed::MoveMouse(spot.point);
  InputFeed::SetButton(MouseButton::Left, true);
  Settle();
}

void UiTest::MoveTo(Spot spot, int steps) {
  // Read once, because each Hover moves the mouse. From x = 0 to 100 in 2 steps, the stops are 50
  // and 100.
  const Vector2 from = Input::MousePosition();
  for (int step = 1; step <= steps; ++step) Hover(from + (spot.point - from) * step / steps);
}

void UiTest::Release() {
  InputFeed::SetButton(MouseButton::Left, false);
  Settle();
}

void UiTest::Click(Spot spot) {
  Press(spot);
  Release();
}

void UiTest::Drag(Spot from, Spot to, int steps) {
  Press(from);
  MoveTo(to, steps);
  Release();
}

void UiTest::Scroll(Spot spot, Vector2 notches) {
  InputFeed::MoveMouse(spot.point);
  InputFeed::TurnWheel(notches);
  Settle();
}

void UiTest::TouchDown(Spot spot, int finger) {
  // The position is remembered by finger, because TouchUp is given none and ends the touch where
  // it last was.
  InputFeed::SetTouch(finger, TouchPhase::Began, _fingers[finger] = spot.point);
  Settle();
}

void UiTest::TouchMove(Spot spot, int finger) {
  InputFeed::SetTouch(finger, TouchPhase::Moved, _fingers[finger] = spot.point);
  Settle();
}

void UiTest::TouchUp(int finger) {
  InputFeed::SetTouch(finger, TouchPhase::Ended, _fingers[finger]);
  Settle();
}

void UiTest::Tap(Spot spot) {
  TouchDown(spot);
  TouchUp();
}

void UiTest::Swipe(Spot from, Spot to, int steps) {
  TouchDown(from);
  // Step 0 is left out, since TouchDown has already put the finger at `from`.
  for (int step = 1; step <= steps; ++step) TouchMove(from.point + (to.point - from.point) * step / steps);
  TouchUp();
}

void UiTest::Pinch(Spot center, float fromSpan, float toSpan, int steps) {
  // Feeds both fingers before settling, so that the span changes as one movement. From a span of
  // 100 to 200 in 5 steps, the first move gives 120, with the fingers 60 to either side of the
  // centre.
  const auto both = [&](TouchPhase phase, float span) {
    InputFeed::SetTouch(0, phase, center.point - Vector2{span / 2, 0});
    InputFeed::SetTouch(1, phase, center.point + Vector2{span / 2, 0});
    Settle();
  };
  both(TouchPhase::Began, fromSpan);
  for (int step = 1; step <= steps; ++step)
    both(TouchPhase::Moved, fromSpan + (toSpan - fromSpan) * step / steps);
  both(TouchPhase::Ended, toSpan);
}

void UiTest::Type(std::string_view text) {
  InputFeed::EnterText(std::string(text));
  Settle();
}

void UiTest::Compose(std::string_view text) {
  InputFeed::Compose(std::string(text));
  Settle();
}

void UiTest::PressKey(Key key, Key modifier) {
  // The modifier goes down before the key and up after it, so the key's own events fall while it
  // is held.
  InputFeed::SetKey(modifier, true);
  InputFeed::SetKey(key, true);
  Settle();
  InputFeed::SetKey(key, false);
  InputFeed::SetKey(modifier, false);
  Settle();
}

}  // namespace vexa
