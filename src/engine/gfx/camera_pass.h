#pragma once

#include "engine/gfx/draw.h"

namespace vexa {

/// Everything that has been submitted for one frame.
struct DrawList {
  struct Group {
    DrawOrder order;
    bool opaque;
    std::uint32_t firstDraw;
    std::uint32_t drawCount;
    std::uint32_t firstInstance;
    std::uint32_t instanceCount;
  };

  /// A group's place in one view.
  struct Place {
    const Group* group;
    float distance;
  };

  std::span<const Draw> DrawsOf(const Group& group) const {
    return std::span(draws).subspan(group.firstDraw, group.drawCount);
  }
  std::span<const Matrix4> InstancesOf(const Group& group) const {
    return std::span(instances).subspan(group.firstInstance, group.instanceCount);
  }

  /// The opaque or the transparent groups that the camera draws, in order; without a camera, the overlays.
  /// Valid until the next call or submission.
  std::span<const Place> Sorted(const Camera* camera, bool opaque);

  std::vector<Group> groups;
  std::vector<Draw> draws;
  std::vector<Matrix4> instances;

 private:
  std::vector<Place> _sorted;
};

/// One camera's work in one frame.
class CameraPass {
 public:
  CameraPass(Camera& camera, DrawList& list);
  CameraPass(const CameraPass&) = delete;
  ~CameraPass();

  /// Null outside a camera's work.
  static const CameraPass* Current();
  /// Whether the camera's picture depends on nothing but its fields and what is submitted.
  static bool IsPlain(const Camera& camera);

  void Run();

  /// What is being drawn into: the camera's target, or a stand-in with the depth or the range that it lacks.
  RenderTexture& Picture() const { return *_picture; }
  const Matrix4& WorldToClip() const { return _worldToClip; }

 private:
  void Begin();
  void DrawGroups(bool opaque);
  bool IsShown(const Draw& draw) const;
  void KeepDepth();
  void RunBuffers(CameraEvent event);
  void Resolve();

  Camera& _camera;
  DrawList& _list;
  RenderTexture& _target;
  RenderTexture* _picture;
  Matrix4 _worldToClip;
  Ref<RenderTexture> _standIn;
  Ref<RenderTexture> _depth;
  Ref<RenderTexture> _activeBefore;
};

}  // namespace vexa
