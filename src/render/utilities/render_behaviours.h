#pragma once

#include "core/kq.h"
#include "engine/gfx/material.h"

// Small behaviours that designers put on presentation objects.
namespace kq {

/// Scales its object, once, as the outermost canvas around it differs from 1920 x 1080.
class ParticleSizeScaler final : public Component {
 public:
  Vector2 GetCurCanvasSize() const;
  void Adapter();

  bool X = false;
  bool Y = false;

 private:
  void OnStart() override;

  float _defaultX = 1920;
  float _defaultY = 1080;
  Vector3 _originScale;
};

/// Looks the way the main camera looks.
class BillboardForQuad final : public Component {
  void OnFrame() override;

  Ref<Transform> _cameraTransform;
};

/// Has the camera of its object keep a depth texture.
class CameraSettings final : public Component {
  void OnStart() override;
};

/// Keeps a probe at the main camera's mirror image in a horizontal plane.
class ProbeCtrl final : public Component {
 public:
  /// Whatever captures the reflection, such as a camera with a target.
  Ref<Component> probe;
  Ref<Transform> mirrorPlaneTransform;

 private:
  void OnFrame() override;
};

class RotatedSelf final : public Component {
 public:
  /// In the object's own space.
  Vector3 axis = Vector3::Up();
  /// Degrees a second.
  float speed = 20;

 private:
  void OnFrame() override;
};

/// Grows or shrinks its object from a scale of 1, once.
class Scale final : public Component {
 public:
  float scale = 1;
  float durarion = 1;

 private:
  void OnStart() override;
};

/// Gives the renderer of its object a strong highlight.
class ShaderArg final : public Component {
  void OnStart() override;
};

class KeepRotation final : public Component {
 public:
  /// Euler angles in the world.
  Vector3 rotation;

 private:
  void OnFrame() override;
};

/// Feeds the second material a walk from one random place to the next: (from, to, progress, 0).
class NoiseLine final : public Component {
 public:
  void UpdatePos();

  static inline const PropertyId input = "_Input";

  std::vector<Ref<Material>> mats;
  float speed = 1;

 private:
  void OnFrame() override;

  float _fromPos = 0;
  float _toPos = 0;
  float _tick = 0;
  Vector4 _inputVector;
};

}  // namespace kq
