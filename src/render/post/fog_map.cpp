/*
 * Packs the fog's settings into shader inputs, with white, which counts as revealed throughout, in
 * place of a missing recording.
 */
#include "render/post/fog_map.h"

namespace kq {

void FogMap::WriteTo(Material& material, const Camera& camera) const {
  KQ_PATCHABLE(void, this, material, camera);
  Texture& texture = recording ? *recording : Texture::White();
  material.SetColor("_FogColor", color);
  // The map is w / z world units wide: 256 pixels, blocks of 4 and a scale of 1 give 256 / 4 = 64.
  material.SetVector("_MapParams",
                     {corner.x, corner.y, static_cast<float>(blockWidth), blockScale * texture.Size().x});
  material.SetMatrix("_ClipToWorld", camera.WorldToClip().Inverse());
  material.SetTexture("_RecordingTex", texture);
  material.SetFloat("_Progress", progress);
}

}  // namespace kq
