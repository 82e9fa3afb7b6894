/*
 * Collects render textures on a holder object and frees them together. The static overloads find
 * or add the depositor on the holder and pass the texture to its list, which ReleaseAll empties on
 * request or during teardown.
 */
#include "ui/alerts/widgets/kq_render_texture_depositor.h"

#include "engine/base/registry/describe.h"

namespace kq {

void KQRenderTextureDepositor::Deposit(const Ref<Component>& holder,
                                       const Ref<RenderTexture>& renderTexture) {
  KQ_PATCHABLE(void, holder, renderTexture);
  Deposit(holder->Object(), renderTexture);
}

void KQRenderTextureDepositor::Deposit(const Ref<SceneObject>& holder,
                                       const Ref<RenderTexture>& renderTexture) {
  KQ_PATCHABLE(void, holder, renderTexture);
  holder->GetOrAddComponent<KQRenderTextureDepositor>()->Deposit(renderTexture);
}

void KQRenderTextureDepositor::Deposit(const Ref<RenderTexture>& renderTexture) {
  KQ_PATCHABLE(void, this, renderTexture);
  _renderTextures.push_back(renderTexture);
}

void KQRenderTextureDepositor::ReleaseAll() {
  KQ_PATCHABLE(void, this);
  if (_renderTextures.empty()) return;
  // Done first, so that no texture in the list is still the active target when it is released.
  RenderTexture::SetActive(nullptr);
  // The list is emptied before the loop, so a second call finds nothing left to release twice.
  for (const Ref<RenderTexture>& texture : std::exchange(_renderTextures, {})) {
    if (texture) texture->Release();
    Destroy(texture);
  }
}

// Not patchable: the engine's own teardown must always follow.
void KQRenderTextureDepositor::Teardown() {
  Guarded([this] { ReleaseAll(); });
  Component::Teardown();
}

KQ_DESCRIBE(KQRenderTextureDepositor) {
  using D = KQRenderTextureDepositor;
  using Held = const Ref<RenderTexture>&;
  type.Base<Component>();
  // The name alone is ambiguous among the three overloads, so each entry picks its own by
  // parameter types.
  type.Method("Deposit", Overload<const Ref<Component>&, Held>(&D::Deposit), {"holder", "renderTexture"});
  type.Method("Deposit", Overload<const Ref<SceneObject>&, Held>(&D::Deposit), {"holder", "renderTexture"});
  type.Method("Deposit", Overload<Held>(&D::Deposit), {"renderTexture"});
  type.Method("ReleaseAll", &D::ReleaseAll);
}

}  // namespace kq
