#pragma once

#include "engine/gfx/texture.h"

namespace vexa {

/// A texture that is drawn into. Its pixels exist only on the GPU, from the first use until Release.
class RenderTexture final : public Texture {
  VEXA_DESCRIBED(RenderTexture);

 public:
  /// With `depthBuffer` it has 24 bits of depth and a stencil, which masks need.
  explicit RenderTexture(int width = 256, int height = 256, bool depthBuffer = true,
                         PixelFormat format = PixelFormat::Rgba8);

  /// A temporary target from the pool, with whatever was last drawn into it. A side below 1 counts as 1.
  static Ref<RenderTexture> Borrow(int width, int height, bool depthBuffer = false,
                                   PixelFormat format = PixelFormat::Rgba8);
  /// The pool destroys what nobody has borrowed for a second or so. A missing texture is ignored.
  static void GiveBack(const Ref<RenderTexture>& texture);

  /// Where draws outside a camera go. Missing means the screen.
  static Ref<RenderTexture> Active();
  static void SetActive(const Ref<RenderTexture>& texture);

  bool HasDepthBuffer() const { return _depthBuffer; }

  /// Whether it holds GPU memory now.
  bool IsAllocated() const { return _gpu != nullptr; }
  /// Frees the memory and loses the picture. The next use allocates again.
  void Release();
  /// Loses the picture when the size is another.
  void Resize(int width, int height);

  /// A new 8-bit RGBA texture with what has been drawn; all zero without a context.
  Ref<Texture> ReadBack() const;

 private:
  bool _depthBuffer;
};

}  // namespace vexa
