#pragma once

#include "engine/ui/events/ui_event.h"

namespace vexa {

class Graphic;

struct RaycastHit {
  /// Missing when nothing was hit.
  Ref<Graphic> graphic;
  Ref<Camera> camera;
};

/// Turns raw input into events for the objects under the pointers, and holds the selection. There is one,
/// and it needs no place in a scene.
class EventSystem {
 public:
  static EventSystem& Current();

  /// The object that has the keyboard. A press elsewhere takes it away.
  const Ref<SceneObject>& Selected() const { return _selected; }
  void Select(Ref<SceneObject> chosen);

  /// The topmost graphic that takes a hit at that point, leaving out those within `ignored`.
  RaycastHit Raycast(Vector2 screenPoint, const Ref<SceneObject>& ignored = nullptr) const;

  /// How many pixels a pressed pointer moves before it drags.
  float dragThreshold = 10;

 private:
  friend class UiFrame;

  struct Pointer {
    PointerEventPtr event = std::make_shared<PointerEvent>();
    /// The hovered object and all above it.
    std::vector<Ref<SceneObject>> entered;
    Ref<SceneObject> clickable;
    bool down = false;
  };

  void Update();
  void UpdateMouse();
  void UpdateTouch(const Touch& touch);
  void Move(Pointer& pointer, Vector2 position);
  void Hover(Pointer& pointer, const RaycastHit& hit);
  void Press(Pointer& pointer);
  void Drag(Pointer& pointer);
  void Release(Pointer& pointer, bool canceled);
  int CountClick(const Ref<SceneObject>& target, Vector2 position);
  void Send(const Ref<SceneObject>& object, UiEventKind kind, const UiEventPtr& event);

  Ref<SceneObject> _selected;
  Pointer _mouse;
  std::vector<Pointer> _fingers;

  struct {
    Ref<SceneObject> target;
    Vector2 position;
    double time = 0;
    int count = 0;
  } _lastPress;
};

}  // namespace vexa
