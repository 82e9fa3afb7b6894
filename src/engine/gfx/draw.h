#pragma once

#include <optional>
#include <span>

#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"

namespace vexa {

/// How a draw takes part in masking. The stencil is zero before the first draw of a group that uses it.
///
/// A mask at nesting depth d draws its shape with {Push, d}, what it masks draws with {Inside, d + 1}, and
/// the shape again with {Pop, d + 1}. Push and Pop leave out the shape's transparent pixels.
struct Stencil {
  enum class Mode : std::uint8_t { Off, Inside, Push, Pop };

  Mode mode = Mode::Off;
  /// Only pixels whose stencil equals this are touched.
  std::uint8_t level = 0;

  bool operator==(const Stencil&) const = default;
};

/// One draw call.
struct Draw {
  Ref<Mesh> mesh;
  /// The part of the mesh's indices to draw; a negative count means all the rest.
  int firstIndex = 0;
  int indexCount = -1;
  /// Missing means Material::Default().
  Ref<Material> material;
  /// Stands in for the material's "_MainTex".
  Ref<Texture> texture;
  Matrix4 toWorld;
  /// Multiplies the vertex colours.
  Color tint = Color::White();
  /// In pixels of the target.
  std::optional<Rect> scissor;
  Stencil stencil;
  bool writesColor = true;

  bool operator==(const Draw&) const = default;
};

/// Where a group of draws goes, and its place among the others there.
struct DrawOrder {
  /// Over everything that the cameras drew, with screen pixels as its world units.
  bool overlay = false;
  /// Otherwise for this camera alone; when it is missing, for every camera that sees `layer`.
  Ref<Camera> camera;
  int layer = 0;

  /// Groups are sorted by these two, then from far to near by `position`, then in the order of submitting.
  int sortingRank = 0;
  int sortingOrder = 0;
  Vector3 position;

  bool operator==(const DrawOrder&) const = default;
};

/// What the last frame cost.
struct FrameStats {
  int drawCalls = 0;
  /// Draws and copies that covered a whole target.
  int fullScreenPasses = 0;
  int meshUploads = 0;
  int textureUploads = 0;
};

/// What the device holds at the moment, for watching the memory of a long run.
struct DeviceHoldings {
  /// Pictures that are only sampled.
  int textures = 0;
  /// Textures that are drawn into, with their framebuffers.
  int renderTargets = 0;
  int meshes = 0;
  /// Linked shader programs, one for each pass and variant that has been drawn with.
  int programs = 0;
  /// Of pixels, depth buffers, vertices and indices, as they were allocated.
  std::int64_t bytes = 0;

  bool operator==(const DeviceHoldings&) const = default;
};

/// Collects what a frame shows, and draws it at Phase::Render if there is a window. Without one the
/// submissions are dropped.
class Drawing {
 public:
  /// For this frame only: submit again in every frame, at Phase::Layout or before. The draws are copied, and
  /// stay together in this order, among the transparent objects. Allocates nothing once warm.
  static void Submit(const DrawOrder& order, std::span<const Draw> draws);

  /// Likewise for one mesh, which is opaque or transparent as its shader is. With `instances` it is drawn
  /// at each of them, in one call.
  static void SubmitMesh(const DrawOrder& order, const Draw& draw, std::span<const Matrix4> instances = {});

  static const FrameStats& Stats();
  static const DeviceHoldings& Holdings();

  /// Whether a frame that would look like the one before it is left undrawn, so that a still screen costs
  /// next to nothing. The player turns it on.
  static inline bool skipsUnchangedFrames = false;

 private:
  friend class Window;

  static void RenderFrame();
};

}  // namespace vexa
