#pragma once

#include "engine/gfx/draw.h"

namespace vexa {

class IntBuffer;

/// What a draw takes from its surroundings.
struct DrawSetup {
  Matrix4 worldToClip;
  int pass = 0;
  /// Instead of the draw's own matrix.
  std::span<const Matrix4> instances;
  /// Instead of the material's shader.
  const Shader* shader = nullptr;
  bool usesDepth = true;
};

/// The graphics device, for engine/gfx alone. All but IsReady need an open window.
class Gpu {
 public:
  /// Takes over the context that is current.
  static void Start();
  static bool IsReady();

  static void ClearColor(RenderTexture& target, Color color);
  /// These cost nothing when there is nothing to wipe.
  static void ClearDepth(RenderTexture& target);
  static void ClearStencil(RenderTexture& target);

  static void Render(RenderTexture& target, const Draw& draw, const DrawSetup& setup);

  /// Stretches the picture if need be.
  static void Copy(const RenderTexture& from, RenderTexture& to);
  /// Whether anything has written depth since it was cleared.
  static bool HoldsDepth(const RenderTexture& target);
  static void CopyDepth(const RenderTexture& from, RenderTexture& to);
  /// Exchanges the colours of two targets of one size and format, without touching a pixel.
  static void SwapPictures(RenderTexture& a, RenderTexture& b);

  /// 8-bit RGBA.
  static Bytes ReadPixels(const RenderTexture& target);
  static void CopyToWindow(const RenderTexture& from, int width, int height);
  /// Waits until everything has been drawn.
  static void Finish();

  static void Dispatch(const Material& material, int pass, const std::string& bufferName, IntBuffer& buffer,
                       int x, int y, int z);
  static void Read(const IntBuffer& buffer, std::span<int> to);

  static FrameStats& Stats();
  static DeviceHoldings& Holdings();
  /// Grows whenever a target is changed.
  static std::uint64_t WriteCount();

  /// The asset's counterpart, made empty if it has none yet.
  template <class T>
  static T& ObjectOf(const GpuAsset& asset) {
    if (!asset._gpu) asset._gpu = std::make_unique<T>();
    return static_cast<T&>(*asset._gpu);
  }
  static PixelRect TakeStaleArea(const Texture& texture) { return std::exchange(texture._stale, {}); }
};

}  // namespace vexa
