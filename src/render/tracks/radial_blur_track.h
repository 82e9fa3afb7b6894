#pragma once

#include "engine/anim/timeline/timeline.h"
#include "render/post/effects.h"

namespace kq {

/// Switches the radial blur of the bound PostVolume on for its length, with these settings.
class RadialBlurAsset final : public Clip {
 public:
  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const override;

  int downSample = 4;
  int iterations = 4;
  float intensity = 0.05f;
  Vector2 center{0.5f, 0.5f};
  /// Missing means white.
  Ref<Texture> gradTexture;
};

class RadialBlurTrack final : public TrackOf<RadialBlurAsset> {};

class RadialBlurBehaviour final : public ClipBehaviour {
 public:
  explicit RadialBlurBehaviour(RadialBlurAsset clip) : _clip(std::move(clip)) {}

  void OnPlay(const ClipState& state) override;
  void OnFrame(const ClipState& state) override;
  void OnPause() override;

 private:
  void UpdateParameter();

  RadialBlurAsset _clip;
  Ref<PostVolume> _postProcessVolume;
  Ref<RadialBlur> _radialBlur;
};

}  // namespace kq
