#pragma once

#include "engine/gfx/post/post_effect.h"

namespace vexa {

/// The settings of some effects, one of each kind. Write it in place or in an ".asset" file:
///
///     - PostVolume: {profile: {effects: [{type: Vignette, intensity: 0.4}]}}
class PostProfile final : public Asset {
 public:
  /// Missing when the profile has none.
  template <std::derived_from<PostEffect> T>
  Ref<T> Find() const {
    for (const Ref<PostEffect>& effect : effects) {
      if (Ref<T> found = effect.As<T>()) return found;
    }
    return nullptr;
  }

  template <std::derived_from<PostEffect> T>
  Ref<T> FindOrAdd() {
    Ref<T> effect = Find<T>();
    if (!effect) effects.emplace_back(effect = Make<T>());
    return effect;
  }

  std::vector<Ref<PostEffect>> effects;
};

/// Applies the enabled effects of a profile to the picture of the camera on its object, which includes
/// what earlier cameras drew. An effect that is off costs nothing.
class PostVolume final : public Component {
  VEXA_DESCRIBED(PostVolume);

 public:
  /// The volume's own copy of the profile that it was given, or an empty one. Changing it leaves the
  /// file's profile, and so other volumes, alone.
  PostProfile& Profile();
  void SetProfile(Ref<PostProfile> profile);

  /// Whether it runs and has an enabled effect.
  bool HasWork() const;

 private:
  friend class CameraPass;
  friend struct PostContext;

  struct Worker {
    ObjectId effect;
    std::unique_ptr<PostRenderer> renderer;
  };

  void Teardown() override;
  void DropOwnProfile();
  void Apply(InjectionPoint point, Camera& camera, RenderTexture& picture);
  void ApplyOne(PostRenderer& renderer, Camera& camera, RenderTexture& picture);
  PostRenderer& RendererOf(const PostEffect& effect);

  Ref<PostProfile> _profile;
  bool _ownsProfile = false;
  std::vector<Worker> _workers;
  std::vector<Ref<Material>> _sheets;
  Ref<CommandBuffer> _commands;
};

}  // namespace vexa
