#pragma once

#include "core/kq.h"
#include "engine/gfx/command_buffer.h"

namespace kq {

/// Draws a thousand instances on a sphere about `target`: anew in every frame, or from a command buffer
/// that a button fills again.
class G1 final : public Component {
 public:
  void BuildCommandBuffer();

  Ref<Material> material;
  Ref<Mesh> mesh;
  Ref<Transform> target;
  bool useCommandBuffer = false;
  Ref<Camera> m_Camera;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void Place();

  std::vector<Matrix4> m_atrix4x4s = std::vector<Matrix4>(1023);
  Vector3 originalPos;
  Ref<CommandBuffer> m_buff;
};

/// Draws a mesh that has no renderer, on the layer "Story".
class DrawCoffee final : public Component {
 public:
  // For the scene's buttons; they do nothing.
  void CreatePatterns();
  void Pattern(Vector3 position);
  void BtnCallback();

  Ref<Camera> cam;
  Ref<Mesh> mesh;
  Ref<Material> mat;
  Ref<Transform> target;

 private:
  void OnStart() override;
  void OnFrame() override;

  int _layer = 0;
};

/// Stamps a texture into a render texture.
class GraphicsTest final : public Component {
 public:
  void Reset();
  void DoRecord();

  Ref<RenderTexture> rt;
  Ref<Texture> st;

 private:
  void OnStart() override;

  Ref<CommandBuffer> _clearBuffer;
};

/// Builds hills of 10 x 10 cubes.
class PerlinNoiseTest final : public Component {
  void OnStart() override;
};

/// Grows its rectangle by the "_Edge" of its raw image's material.
class TestNoiseEdge final : public Component {
 public:
  Vector2 originSize{936, 1060};

 private:
  void OnFrame() override;
};

// These only mark their scenes.
class TestFogOfWar final : public Component {
 public:
  void BtnCallback1();
  void BtnCallback2();

  std::vector<Vector2> fogBlocks;
};

class PracticeTest final : public Component {};
class SkillTest final : public Component {};

}  // namespace kq
