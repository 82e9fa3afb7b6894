/*
 * Drops still copies of the bound object's mesh at moments spread over a clip. The asset makes a
 * playable that holds a copy of the clip's settings and the director's transform; its OnFrame
 * decides when the next copy is due and gives it to a MotionShadow on a new object. From there the
 * copy runs alone: a tween turns its colour and a sequence ends it. The playable's list both
 * counts the copies made and lets OnPlay and OnDestroy clear them.
 */
#include "render/tracks/motion_shadow.h"

#include <fmt/core.h>

#include "data/resources/kq_resources.h"
#include "engine/anim/timeline/director.h"
#include "engine/assets/asset_source.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/renderer.h"
#include "engine/tween/motions.h"

namespace kq {
namespace {

/// The game's own, or else the one that is built in.
Ref<Shader> ShadowShader() {
  constexpr const char* path = "Shaders/Z81/Color.shader";
  const Ref<Shader> games = KQResources::inited() ? KQResources::Load(path, true).As<Shader>() : nullptr;
  return games ? games : BuiltinResources().Load<Shader>(path);
}

}  // namespace

std::shared_ptr<ClipBehaviour> MotionShadowAsset::CreateBehaviour(Director& director,
                                                                  const Track& track) const {
  KQ_PATCHABLE(std::shared_ptr<ClipBehaviour>, this, director, track);
  return std::make_shared<MotionShadowPlayable>(*this, director.GetTransform());
}

void MotionShadowPlayable::OnPlay(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  // The length of the list is the number of copies made, so a replay that kept the old entries
  // would find the count already reached and make none.
  DestoryAllShadows();
}

void MotionShadowPlayable::OnFrame(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  const Ref<SceneObject> originalGo = state.binding.As<SceneObject>();
  // Entries stay in the list after their objects have timed out, so this counts the copies made
  // since OnPlay, not those still to be seen. It is also the index of the next one.
  const int made = static_cast<int>(_shadowsGos.size());
  if (!originalGo || made >= _clip.shadowCount) return;
  // A single copy is due at once. It must skip the share below, which would divide by zero.
  if (_clip.shadowCount != 1) {
    // A little short of the clip's end, at which no frame is processed any more.
    const float span = static_cast<float>(state.duration) - 0.01f;
    // The first copy has share 0 and the last has share 1. With 5 copies, a linear ease and a
    // duration of 2.01, the third has share 2 / 4 = 0.5 and waits for time 1. One call makes at
    // most one copy, so after a long frame the late ones follow on the next frames.
    const float share = static_cast<float>(made) / static_cast<float>(_clip.shadowCount - 1);
    if (static_cast<float>(state.time) < span * _clip.intervalEase.Evaluate(share)) return;
  }
  CreateMotionShadow(originalGo);
}

void MotionShadowPlayable::OnDestroy() {
  KQ_PATCHABLE(void, this);
  DestoryAllShadows();
}

void MotionShadowPlayable::CreateMotionShadow(const Ref<SceneObject>& originalGo) {
  KQ_PATCHABLE(void, this, originalGo);
  const Ref<SceneObject> shadow = SceneObject::Create(fmt::format("shadow {}", _shadowsGos.size()));
  _shadowsGos.push_back(shadow);
  // The parent comes first, because CopyLook then sets the place and the local scale under it.
  shadow->GetTransform().SetParent(_timelineRoot);
  // A bloom of 0 leaves the colours as they are, and the default of 1 doubles them.
  const float gain = _clip.bloom + 1;
  shadow->AddComponent<MotionShadow>()->CreateShadow(originalGo, _clip.shadowDuration, _clip.color * gain,
                                                     _clip.color2 * gain);
}

void MotionShadowPlayable::DestoryAllShadows() {
  KQ_PATCHABLE(void, this);
  // The member is empty before the first object goes, while the loop keeps the old list alive
  // until its end.
  for (const Ref<SceneObject>& shadow : std::exchange(_shadowsGos, {})) DestroyNow(shadow);
}

void MotionShadow::CreateShadow(const Ref<SceneObject>& originalGo, float lifeTime, Color color,
                                Color color2) {
  KQ_PATCHABLE(void, this, originalGo, lifeTime, color, color2);
  this->originalGo = originalGo;
  this->lifeTime = lifeTime;
  CopyLook(*originalGo, color, color2);
  // This runs even if CopyLook found nothing to show, so an empty object goes after the same time.
  _seq = Sequence::Create(this)->ThenWait(lifeTime)->ThenCall({this, [this] { Destroy(Object()); }});
}

void MotionShadow::CopyLook(const SceneObject& source, Color color, Color color2) {
  KQ_PATCHABLE(void, this, source, color, color2);
  const Ref<MeshRenderer> renderer = source.GetComponentInChildren<MeshRenderer>();
  // The filter must come from the renderer's own object, which may be a child of the source.
  const Ref<MeshFilter> filter = renderer ? renderer->Object().GetComponent<MeshFilter>() : nullptr;
  if (!filter || !filter->mesh) return;

  // With a mesh of its own, the copy keeps its form when the original's mesh changes, and
  // OnDestroy can destroy it without touching the original's.
  const Ref<Mesh> mesh = filter->mesh->Copy();
  const Ref<Material> material = Make<Material>(ShadowShader());
  _owned.insert(_owned.end(), {mesh, material});
  // Only the main texture is taken over; the shader and the colour are the copy's own.
  if (renderer->SharedMaterial()) material->SetMainTexture(renderer->SharedMaterial()->MainTexture());
  material->SetColor("_Color", color);
  Object().GetOrAddComponent<MeshFilter>()->mesh = mesh;
  Object().GetOrAddComponent<MeshRenderer>()->SetSharedMaterial(material);

  const Transform& place = renderer->GetTransform();
  GetTransform().SetPosition(place.Position());
  GetTransform().SetRotation(place.Rotation());
  GetTransform().SetLocalScale(place.LocalScale());
  // The tween starts from the colour set above and takes the same time as the sequence, so
  // `color2` is reached as the object goes.
  TweenValue(material, Func<Color>([material] { return material->GetColor("_Color"); }),
             Action<Color>([material](Color now) { material->SetColor("_Color", now); }), color2, lifeTime)
      ->WithEase(Ease::Linear);
}

void MotionShadow::OnDestroy() {
  KQ_PATCHABLE(void, this);
  // The callback of the sequence holds a bare `this`, so it must not run once the component is
  // gone, as when a replay clears the copies early.
  Tween::Kill(_seq);
  for (const Ref<Asset>& asset : _owned) DestroyNow(asset);
}

KQ_DESCRIBE(MotionShadowAsset) {
  type.InNamespace("Game.Render.Timeline");
  type.Base<Clip>();
  type.Field("shadowCount", &MotionShadowAsset::shadowCount);
  type.Field("intervalEase", &MotionShadowAsset::intervalEase);
  type.Field("shadowDuration", &MotionShadowAsset::shadowDuration);
  type.Field("color", &MotionShadowAsset::color);
  type.Field("color2", &MotionShadowAsset::color2);
  type.Field("bloom", &MotionShadowAsset::bloom);
}

KQ_DESCRIBE(MotionShadowTrack) {
  type.InNamespace("Game.Render.Timeline");
  DescribeTrack(type);
}

KQ_DESCRIBE(MotionShadowPlayable) {
  type.InNamespace("Game.Render.Timeline");
  type.Base<ClipBehaviour>();
}

KQ_DESCRIBE(MotionShadow) {
  type.InNamespace("Game.Render.Object");
  type.Base<Component>();
  type.Field("originalGo", &MotionShadow::originalGo);
  type.Field("lifeTime", &MotionShadow::lifeTime);
  type.Method("CreateShadow", &MotionShadow::CreateShadow, {"originalGo", "lifeTime", "color", "color2"});
}

}  // namespace kq
