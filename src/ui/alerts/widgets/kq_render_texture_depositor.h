#pragma once

#include "core/kq.h"
#include "engine/gfx/render_texture.h"

namespace kq {

/// Owns render textures for its object, so that they go when it goes.
class KQRenderTextureDepositor final : public Component {
 public:
  static void Deposit(const Ref<Component>& holder, const Ref<RenderTexture>& renderTexture);
  static void Deposit(const Ref<SceneObject>& holder, const Ref<RenderTexture>& renderTexture);
  void Deposit(const Ref<RenderTexture>& renderTexture);

  /// Releases and destroys those that still exist.
  void ReleaseAll();

 private:
  /// Not OnDestroy, which an object that was never active does not get.
  void Teardown() override;

  std::vector<Ref<RenderTexture>> _renderTextures;
};

}  // namespace kq
