/*
 * Gathers the draws submitted during a frame into flat lists and renders them at the end, cameras
 * first and overlays on top. Submit and SubmitMesh both end in FrameRenderer::Add, which records a
 * group as ranges of those lists. Render lets the renderers submit theirs, may skip a frame that
 * matches the last one, and empties the lists in either case.
 */
#include "engine/gfx/draw.h"

#include <tuple>

#include "engine/base/immortal.h"
#include "engine/gfx/command_buffer.h"
#include "engine/gfx/fingerprint.h"
#include "engine/gfx/gl/gpu.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen.h"

namespace vexa {

class FrameRenderer {
 public:
  void Add(const DrawOrder& order, bool opaque, std::span<const Draw> draws,
           std::span<const Matrix4> instances) {
    if (!Gpu::IsReady() || draws.empty()) return;
    const auto count = [](const auto& items) { return static_cast<std::uint32_t>(items.size()); };
    // The ranges are taken before the items are appended: with 3 draws in the list and 2 coming,
    // the group starts at 3 and counts 2. Overlay groups are never marked opaque.
    _list.groups.push_back({order, opaque && !order.overlay, count(_list.draws), count(draws),
                            count(_list.instances), count(instances)});
    _list.draws.insert(_list.draws.end(), draws.begin(), draws.end());
    _list.instances.insert(_list.instances.end(), instances.begin(), instances.end());
  }

  void Render() {
    // Runs on each way out, also for a skipped frame or an exception, so no submission leaks into
    // the next frame. The vectors keep their capacity.
    const ScopeExit forget([&] {
      _list.groups.clear();
      _list.draws.clear();
      _list.instances.clear();
      _cameras.clear();
    });
    Gpu::Stats() = {};
    Renderer::SubmitAll();
    if (Drawing::skipsUnchangedFrames && IsUnchanged()) return;
    DrawCameras();
    DrawOverlays();
    _writesWhenDrawn = Gpu::WriteCount();
  }

 private:
  bool IsUnchanged() {
    // The new fingerprint is stored whatever the outcome. An empty one never counts as unchanged,
    // and a write to a target since the last drawn frame also forces a redraw.
    const std::optional<std::uint64_t> before = std::exchange(_fingerprint, FingerprintOf(_list));
    return _fingerprint && _fingerprint == before && _writesWhenDrawn == Gpu::WriteCount();
  }

  void DrawCameras() {
    // Listeners of a camera may destroy the others.
    const auto key = [](const Camera& camera) { return std::tuple(!camera.target, camera.order); };
    for (Camera* camera : Camera::All()) {
      const auto later = [&](const Ref<Camera>& each) { return key(*camera) < key(*each); };
      _cameras.emplace(std::find_if(_cameras.begin(), _cameras.end(), later), camera);
    }

    const auto first =
        std::find_if(_cameras.begin(), _cameras.end(), [](auto& each) { return !each->target; });
    // Unless the first screen camera wipes the whole screen itself, the previous frame would show
    // through.
    if (first == _cameras.end() || (*first)->clear != CameraClear::ColorAndDepth) {
      Gpu::ClearColor(Screen::Target(), Color::Black());
      Gpu::ClearDepth(Screen::Target());
    }
    for (const Ref<Camera>& camera : _cameras) {
      if (camera && camera->IsRunning()) Guarded([&] { CameraPass(*camera, _list).Run(); });
    }
  }

  void DrawOverlays() {
    RenderTexture& screen = Screen::Target();
    DrawSetup setup{.worldToClip = CommandBuffer::FlatView(0, screen.Size().x, 0, screen.Size().y),
                    .usesDepth = false};
    for (const auto& [group, distance] : _list.Sorted(nullptr, false)) {
      setup.instances = _list.InstancesOf(*group);
      // Each group starts its masks from zero, whatever the group before it left behind.
      Gpu::ClearStencil(screen);
      for (const Draw& draw : _list.DrawsOf(*group)) Gpu::Render(screen, draw, setup);
    }
  }

  DrawList _list;
  std::vector<Ref<Camera>> _cameras;
  std::optional<std::uint64_t> _fingerprint;
  std::uint64_t _writesWhenDrawn = 0;
};

void Drawing::Submit(const DrawOrder& order, std::span<const Draw> draws) {
  Immortal<FrameRenderer>().Add(order, false, draws, {});
}

void Drawing::SubmitMesh(const DrawOrder& order, const Draw& draw, std::span<const Matrix4> instances) {
  if (!draw.mesh) return;
  // Without a material or shader the draw counts as transparent.
  const Shader* shader = draw.material ? draw.material->GetShader().Get() : nullptr;
  Immortal<FrameRenderer>().Add(order, shader && !shader->IsTransparent(), {&draw, 1}, instances);
}

const FrameStats& Drawing::Stats() {
  return Gpu::Stats();
}

const DeviceHoldings& Drawing::Holdings() {
  return Gpu::Holdings();
}

void Drawing::RenderFrame() {
  Immortal<FrameRenderer>().Render();
}

}  // namespace vexa
