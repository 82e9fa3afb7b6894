#pragma once

#include "engine/ui/events/event_system.h"

namespace vexa {

class Canvas;

/// The toolkit's part of each frame. Internal to this layer.
///
///     Phase::Input    raw input advances, canvases fit the screen, events are sent
///     Phase::Layout   canvases fit again, layouts run, meshes are rebuilt, canvases submit their draws
class UiFrame {
 public:
  /// Takes part in the frames from now on.
  static void Join();

  static void Add(Canvas& canvas);
  static void Remove(Canvas& canvas);
  static void QueueRebuild(Graphic& graphic);

  static void Update();
  static RaycastHit Raycast(Vector2 screenPoint, const SceneObject* ignored);

 private:
  static void AdvanceInput();
  static void FitCanvases();
  static void RebuildMeshes();
  static void Submit();
};

}  // namespace vexa
