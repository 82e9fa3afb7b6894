#pragma once

#include "engine/base/callback.h"
#include "engine/gfx/mesh.h"

namespace vexa {

/// Lines and shapes for developers, over the picture of the main camera (or the first one that draws to
/// the screen). Each call lasts one frame.
class DebugDraw {
 public:
  /// Whether scene-view drawings are made at all; the player sets it in an editor build.
  static inline bool sceneView = false;
  /// For the calls that follow. White at the beginning of each scene-view drawing.
  static inline Color color = Color::White();

  /// Has `draw` called in every frame while `sceneView` is on and `owner` is on an active object, until
  /// the owner is destroyed. Call it once, from OnWake.
  static void InSceneView(Component& owner, Action<> draw);

  static void Line(Vector3 from, Vector3 to);
  static void Shape(const Ref<Mesh>& mesh, Vector3 position, Quaternion rotation, Vector3 scale);
};

}  // namespace vexa
