/*
 * Runs a radial blur on the bound PostVolume while a clip plays. OnFrame finds the volume and its
 * blur and writes the clip's settings into it each time, while OnPlay and OnPause only flip the
 * switch of a blur that an earlier frame has found. The overridden values stay in the blur after
 * OnPause.
 */
#include "render/tracks/radial_blur_track.h"

#include "engine/anim/timeline/director.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/post/post_volume.h"

namespace kq {

std::shared_ptr<ClipBehaviour> RadialBlurAsset::CreateBehaviour(Director& director,
                                                                const Track& track) const {
  KQ_PATCHABLE(std::shared_ptr<ClipBehaviour>, this, director, track);
  return std::make_shared<RadialBlurBehaviour>(*this);
}

void RadialBlurBehaviour::OnPlay(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  if (_radialBlur) _radialBlur->enabled = true;
}

void RadialBlurBehaviour::OnFrame(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  // The volume is kept once found; until then each frame tries the binding again.
  if (!_postProcessVolume) _postProcessVolume = BoundAs<PostVolume>(state.binding);
  if (!_postProcessVolume) return;
  const Ref<RadialBlur> blur = _postProcessVolume->Profile().FindOrAdd<RadialBlur>();
  // OnPlay could not switch on what was not known yet.
  if (std::exchange(_radialBlur, blur) != blur) blur->enabled = true;
  UpdateParameter();
}

void RadialBlurBehaviour::OnPause() {
  KQ_PATCHABLE(void, this);
  if (_radialBlur) _radialBlur->enabled = false;
}

// Needs `_radialBlur`, which OnFrame sets just before the call.
void RadialBlurBehaviour::UpdateParameter() {
  KQ_PATCHABLE(void, this);
  RadialBlur& blur = *_radialBlur;
  blur.downSample.Override(_clip.downSample);
  blur.iterations.Override(_clip.iterations);
  blur.intensity.Override(_clip.intensity);
  blur.center.Override(_clip.center);
  blur.gradualTexture.Override(_clip.gradTexture ? _clip.gradTexture : Texture::White());
}

KQ_DESCRIBE(RadialBlurAsset) {
  type.Base<Clip>();
  type.Field("downSample", &RadialBlurAsset::downSample);
  type.Field("iterations", &RadialBlurAsset::iterations);
  type.Field("intensity", &RadialBlurAsset::intensity);
  type.Field("center", &RadialBlurAsset::center);
  type.Field("gradTexture", &RadialBlurAsset::gradTexture);
}

KQ_DESCRIBE(RadialBlurTrack) {
  DescribeTrack(type);
}

KQ_DESCRIBE(RadialBlurBehaviour) {
  type.Base<ClipBehaviour>();
}

}  // namespace kq
