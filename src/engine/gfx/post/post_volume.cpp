/*
 * Runs the enabled effects of a profile over a camera's picture, one injection point at a time.
 * Each effect has a renderer, made at its first use and kept under the effect's id. The renderers
 * record into one shared command buffer, which draws from the picture into a borrowed texture. The
 * two are then swapped, so the next effect reads what the last one drew. A volume may hold a given
 * profile or a copy of its own, and only its own is destroyed with it.
 */
#include "engine/gfx/post/post_volume.h"

#include "engine/base/registry/describe.h"
#include "engine/gfx/gl/gpu.h"
#include "engine/scene/copier.h"

namespace vexa {
namespace {

Ref<PostEffect> FindEffect(PostProfile& profile, const Class& kind) {
  for (const Ref<PostEffect>& effect : profile.effects) {
    // The first match in profile order wins, and an effect of a derived kind matches too.
    if (effect && effect->GetClass().IsA(kind)) return effect;
  }
  return nullptr;
}

Ref<PostEffect> FindOrAddEffect(PostProfile& profile, const Class& kind) {
  // A kind without createEngine is refused as well, since the effect is made through it below.
  if (!kind.IsA(ClassOf<PostEffect>()) || !kind.createEngine)
    throw ArgumentError(kind.name + " is no post effect");
  const Ref<PostEffect> found = FindEffect(profile, kind);
  return found ? found : profile.effects.emplace_back(static_cast<PostEffect*>(kind.createEngine()));
}

}  // namespace

void PostEffect::OverrideAll(bool overridden) {
  // Each Overridable put the address of its flag into this list when it was built, so the
  // parameters of derived effects are reached without being known here.
  for (bool* each : _overrides) *each = overridden;
}

Material& PostContext::Sheet(const Ref<Shader>& shader) {
  // There is one material for each shader in a volume. Effects that use the same shader share it,
  // so each has to set every property that it relies on.
  for (const Ref<Material>& sheet : volume._sheets) {
    if (sheet && sheet->GetShader() == shader) return *sheet;
  }
  return *volume._sheets.emplace_back(Make<Material>(shader));
}

PostProfile& PostVolume::Profile() {
  if (_ownsProfile && _profile) return *_profile;
  const Ref<PostProfile> given = std::exchange(_profile, Make<PostProfile>());
  _ownsProfile = true;
  if (!given) return *_profile;
  for (const Ref<PostEffect>& effect : given->effects) {
    // The effects are copied one by one, because a new list of the same effects would still pass
    // changes on to the given profile.
    if (effect) _profile->effects.push_back(Copier::CopyAsset(*effect).As<PostEffect>());
  }
  return *_profile;
}

void PostVolume::SetProfile(Ref<PostProfile> profile) {
  // Without this test, setting the volume's own profile again would destroy it just before it is
  // stored.
  if (profile == _profile) return;
  DropOwnProfile();
  _profile = std::move(profile);
}

void PostVolume::DropOwnProfile() {
  // A copy of this object may have been given the profile.
  if (!std::exchange(_ownsProfile, false) || !_profile || _profile->HolderCount() > 1) return;
  for (const Ref<PostEffect>& effect : _profile->effects) DestroyNow(effect);
  DestroyNow(_profile);
}

void PostVolume::Teardown() {
  Component::Teardown();
  DropOwnProfile();
  for (const Ref<Material>& sheet : _sheets) DestroyNow(sheet);
  DestroyNow(_commands);
}

bool PostVolume::HasWork() const {
  const auto isOn = [](const Ref<PostEffect>& effect) { return effect && effect->IsEnabledAndSupported(); };
  return IsRunning() && _profile && std::any_of(_profile->effects.begin(), _profile->effects.end(), isOn);
}

void PostVolume::Apply(InjectionPoint point, Camera& camera, RenderTexture& picture) {
  // A renderer points at its effect without holding it, so it must go once the effect is
  // destroyed.
  std::erase_if(_workers, [](const Worker& worker) { return !worker.effect.Find(); });
  for (std::size_t i = 0; _profile && i < _profile->effects.size(); ++i) {
    const PostEffect* effect = _profile->effects[i].Get();
    if (effect && effect->IsEnabledAndSupported() && effect->Registration().point == point)
      Guarded([&] { ApplyOne(RendererOf(*effect), camera, picture); });
  }
}

void PostVolume::ApplyOne(PostRenderer& renderer, Camera& camera, RenderTexture& picture) {
  if (!_commands) _commands = Make<CommandBuffer>("Post effects");
  const Ref<RenderTexture> result =
      RenderTexture::Borrow(picture.Width(), picture.Height(), false, picture.Format());
  // This runs on each way out, also when Render throws, so the next effect finds an empty buffer.
  // After a swap the texture given back holds the old picture.
  const ScopeExit tidy([&] {
    _commands->Reset();
    RenderTexture::GiveBack(result);
  });
  PostContext context{camera,          *_commands,       Ref(picture),     result,
                      picture.Width(), picture.Height(), picture.Format(), *this};
  renderer.Render(context);
  // A swap here would replace the picture with whatever the borrowed texture last held.
  if (_commands->IsEmpty()) return;
  _commands->Run();
  Gpu::SwapPictures(picture, *result);
}

PostRenderer& PostVolume::RendererOf(const PostEffect& effect) {
  for (const Worker& worker : _workers) {
    if (worker.effect == effect.Id()) return *worker.renderer;
  }
  _workers.push_back({effect.Id(), effect.Registration().makeRenderer()});
  // The renderer lives on the heap, so this reference stays valid when the list of workers grows.
  PostRenderer& renderer = *_workers.back().renderer;
  // The settings are set before Init, so Init can already read them.
  renderer._settings = &effect;
  renderer.Init();
  return renderer;
}

VEXA_DESCRIBE(PostEffect) {
  type.Base<Asset>();
  type.Field("enabled", &PostEffect::enabled);
  type.Method("OverrideAll", &PostEffect::OverrideAll, {"overridden"});
}

VEXA_DESCRIBE(PostProfile) {
  type.Base<Asset>();
  type.Field("effects", &PostProfile::effects);
  type.Method("Find", OnObject(FindEffect), {"type"}).Generic();
  type.Method("FindOrAdd", OnObject(FindOrAddEffect), {"type"}).Generic();
}

VEXA_DESCRIBE(PostVolume) {
  type.Base<Component>();
  // Reading this field gives the profile as it is and makes no copy; OwnProfile does that.
  type.Field("profile", OnObject([](PostVolume& self) { return self._profile; }), &PostVolume::SetProfile);
  type.Method("OwnProfile", &PostVolume::Profile);
}

}  // namespace vexa
