#pragma once

#include "core/kq.h"
#include "engine/gfx/camera.h"

namespace kq {

/// Logs the way of its position to the main camera's screen and back.
class MatrixTest final : public Component {
  void OnStart() override;
};

/// Logs how Euler angles beyond half a turn read back.
class RotationTest final : public Component {
  void OnStart() override;
  void OnFrame() override;
};

/// Keeps a cube at one size on the screen.
class Test final : public Component {
 public:
  Ref<Camera> cam;
  Ref<Transform> cube;

 private:
  void OnStart() override;
  void OnFrame() override;

  float Depth() const;

  float _originalDepth = 0;
};

/// Shows in the scene view the main camera's right, the same on the ground, and the way ahead from that.
class SceneDrawTest final : public Component {
  void OnWake() override;
  void DrawInSceneView();
};

/// Shows in the scene view how a camera's reach on two floors grows with its height and its angle.
class TriangleTest final : public Component {
 public:
  float angle = 0;
  float distance = 0;
  float angleAdd = 0;
  float distanceAdd = 0;

 private:
  void OnWake() override;
  void DrawInSceneView();
};

}  // namespace kq
