#pragma once

#include <map>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/input/input.h"
#include "support/engine_test.h"

namespace vexa {

/// Works the screen as a player does, through raw input, on a screen of 1280 x 720. It needs no GL context.
/// Every gesture runs frames until its input has been seen.
class UiTest : public EngineTest {
 protected:
  /// A screen position, given as such or as the centre of an object.
  struct Spot {
    Spot(float x, float y) : point{x, y} {}
    Spot(Vector2 point) : point(point) {}
    /// An active object by name or path, as Scenes::Find takes it. Throws if there is none.
    Spot(const char* name);
    Spot(const std::string& name) : Spot(name.c_str()) {}
    Spot(const SceneObject& object);
    Spot(const Component& component) : Spot(component.Object()) {}
    template <class T>
    Spot(const Ref<T>& object) : Spot(*object) {}

    Vector2 point;
  };

  /// An overlay canvas called "Canvas", of one pixel a unit, made at the first call.
  Canvas& DefaultCanvas();
  /// Like Spawn, under the default canvas; then runs a frame.
  Ref<SceneObject> SpawnUi(std::string_view yaml);

  /// Throws unless an active object has that name or path.
  static SceneObject& ObjectNamed(std::string_view name);
  template <class T>
  static T& Get(std::string_view name) {
    return *ObjectNamed(name).GetComponent<T>();
  }
  /// The name of the object that the pointer would hit there, or "".
  static std::string HitAt(Spot spot);

  // The mouse.
  void Hover(Spot spot);
  void Press(Spot spot);
  /// In even steps, one a frame.
  void MoveTo(Spot spot, int steps = 1);
  void Release();
  void Click(Spot spot);
  /// Lets go while still moving. A scroll view misses the first step, which begins the drag.
  void Drag(Spot from, Spot to, int steps = 10);
  void Scroll(Spot spot, Vector2 notches);

  // Fingers.
  void TouchDown(Spot spot, int finger = 0);
  void TouchMove(Spot spot, int finger = 0);
  void TouchUp(int finger = 0);
  void Tap(Spot spot);
  void Swipe(Spot from, Spot to, int steps = 10);
  /// Two fingers side by side about the centre, whose distance changes from one span to the other.
  void Pinch(Spot center, float fromSpan, float toSpan, int steps = 5);

  // The keyboard.
  void Type(std::string_view text);
  void Compose(std::string_view text);
  /// Presses and releases the key, while `modifier` is held.
  void PressKey(Key key, Key modifier = Key::None);

  /// Runs frames, at least one, until all that was fed has been seen.
  void Settle();

 private:
  Ref<Canvas> _canvas;
  std::map<int, Vector2> _fingers;
};

}  // namespace vexa
