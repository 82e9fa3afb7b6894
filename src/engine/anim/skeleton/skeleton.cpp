/*
 * Turns a SkeletonData into one mesh, anew each frame. The late frame copies the setup pose, lets
 * the subclass Apply its animations to that copy, places the bones from it, and draws a quad for
 * every slot whose attachment is found; each step reads what the one before has left. Poses start
 * afresh every frame, but the slots keep their attachments until something changes or resets them.
 * Timeline clips take part by setting and clearing tracks of a SkeletonAnimation.
 */
#include "engine/anim/skeleton/skeleton.h"

#include <fmt/core.h>

#include "engine/anim/animator.h"
#include "engine/anim/timeline/director.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/game_time.h"

namespace vexa {
namespace {

Matrix4 MatrixOf(const BonePose& pose) {
  return Matrix4::Compose(WithZ(pose.position), Quaternion::AngleAxis(pose.rotation, Vector3::Forward()),
                          WithZ(pose.scale, 1));
}

void AddAttachment(Mesh& mesh, const Attachment& attachment, const Matrix4& bone, Color tint) {
  const Sprite* sprite = attachment.sprite.Get();
  // A size of zero gives way to the sprite's own: 64 by 32 pixels at 100 a unit make 0.64 by 0.32.
  const Vector2 size =
      attachment.size == Vector2() && sprite ? sprite->Size() / sprite->pixelsPerUnit : attachment.size;
  const Rect uv = sprite ? sprite->Uv() : Rect();
  const Matrix4 place = bone * MatrixOf(attachment);
  // A share of {0, 0} is the lower left corner and {1, 1} the upper right. With a size of {2, 1},
  // the share {1, 0} lies at {1, -0.5} before it is placed.
  const auto corner = [&](Vector2 share) {
    return Vertex{place.TransformPoint(WithZ((share - Vector2{0.5f, 0.5f}) * size)),
                  (tint * attachment.color).ToColor32(), uv.Min() + uv.Size() * share};
  };
  mesh.AddQuad(corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0}));
}

class SkeletonClipBehaviour final : public ClipBehaviour {
 public:
  SkeletonClipBehaviour(SkeletonClip clip, int track) : _clip(std::move(clip)), _track(track) {}

  void OnPlay(const ClipState& state) override {
    const Ref<SkeletonAnimation> figure = BoundAs<SkeletonAnimation>(state.binding);
    // Leaves before _figure is set, so that OnPause does not clear a track that this clip has not
    // taken.
    if (!figure || _clip.animation.empty() || (_clip.data && _clip.data != figure->Data())) return;
    figure->SetAnimation(_track, _clip.animation, _clip.loop);
    _figure = figure;
  }

  void OnPause() override {
    // Someone else may have taken the track over meanwhile.
    if (_figure && _figure->AnimationOn(_track) == _clip.animation) _figure->ClearTrack(_track);
    _figure = nullptr;
  }

 private:
  SkeletonClip _clip;
  int _track;
  Ref<SkeletonAnimation> _figure;
};

}  // namespace

// Resets the slots too, since _attachments must run parallel to the slots of the data. The skin
// stays; if the new data lacks it, attachments come from "default".
void Skeleton::SetData(Ref<SkeletonData> data) {
  _data = std::move(data);
  ResetSlots();
}

void Skeleton::SetSkin(std::string skin) {
  if (_data && skin != "default" && !_data->skins.contains(skin))
    throw ArgumentError(fmt::format("the skeleton has no skin \"{}\"", skin));
  _skin = std::move(skin);
}

void Skeleton::ResetSlots() {
  _attachments.clear();
  if (!_data) return;
  for (const SlotData& slot : _data->slots) _attachments.push_back(slot.attachment);
}

Vector2 Skeleton::BonePosition(std::string_view bone) const {
  const std::size_t index = _data->BoneIndex(bone);
  return index < _placed.size() ? _placed[index].TransformPoint({}).XY() : Vector2();
}

void Skeleton::OnWake() {
  if (!_mesh) _mesh = Make<Mesh>();
  Object().GetOrAddComponent<MeshFilter>()->mesh = _mesh;
  Object().GetOrAddComponent<MeshRenderer>();
}

void Skeleton::OnDestroy() {
  DestroyNow(_mesh);
}

void Skeleton::OnLateFrame() {
  _mesh->Clear();
  if (!_data) return;
  // Copies only the BonePose part of each bone. Starting from the setup pose keeps changes from
  // adding up over the frames.
  _poses.assign(_data->bones.begin(), _data->bones.end());
  Pose();
  PlaceBones();
  BuildMesh();
}

// Reckons from the setup pose and not from _poses, which is why a later call replaces an earlier
// one: a setup rotation of 30 and a curve value of 15 give 45, however often it is applied. Curves
// without keys leave what a lower track has set.
void Skeleton::Apply(const std::string& animation, float time, bool loop) {
  const SkeletonMotion& motion = _data->Animation(animation);
  // At 2.5 s, a motion of 1 s shows its time 0.5 when it loops and its end when it does not. A
  // duration of 0 cannot be wrapped.
  time = loop && motion.duration > 0 ? Repeat(time, motion.duration) : std::min(time, motion.duration);
  for (const auto& [bone, curves] : motion.bones) {
    const int index = _data->BoneIndex(bone);
    const BonePose& setup = _data->bones[index];
    BonePose& pose = _poses[index];
    if (!curves.x.Keys().empty()) pose.position.x = setup.position.x + curves.x.Evaluate(time);
    if (!curves.y.Keys().empty()) pose.position.y = setup.position.y + curves.y.Evaluate(time);
    if (!curves.rotation.Keys().empty()) pose.rotation = setup.rotation + curves.rotation.Evaluate(time);
    if (!curves.scaleX.Keys().empty()) pose.scale.x = setup.scale.x * curves.scaleX.Evaluate(time);
    if (!curves.scaleY.Keys().empty()) pose.scale.y = setup.scale.y * curves.scaleY.Evaluate(time);
  }
  for (const auto& [slot, keys] : motion.slots) {
    // The last listed key that is due wins, so keys must be in order of time. Before the first one
    // the slot keeps what it had.
    for (const AttachmentKey& key : keys) {
      if (key.time <= time) _attachments[_data->SlotIndex(slot)] = key.attachment;
    }
  }
}

void Skeleton::PlaceBones() {
  const Matrix4 root = MatrixOf({.scale = {scaleX, 1}});
  _placed.resize(_poses.size());
  // Relies on parents standing before their children, which the importer checks. A bone at {1, 0}
  // on an unturned parent at {2, 0} lands at {3, 0}, or at {-3, 0} when scaleX is -1.
  for (std::size_t i = 0; i < _poses.size(); ++i) {
    const std::string& parent = _data->bones[i].parent;
    _placed[i] = (parent.empty() ? root : _placed[_data->BoneIndex(parent)]) * MatrixOf(_poses[i]);
  }
}

void Skeleton::BuildMesh() {
  Ref<Texture> texture;
  for (std::size_t i = 0; i < _attachments.size(); ++i) {
    const Attachment* attachment = _data->FindAttachment(_skin, _attachments[i]);
    if (!attachment) continue;
    const SlotData& slot = _data->slots[i];
    AddAttachment(*_mesh, *attachment, _placed[_data->BoneIndex(slot.bone)], color * slot.color);
    if (attachment->sprite) texture = attachment->sprite->texture;
  }
  auto* renderer = Object().FindComponent<MeshRenderer>();
  // The whole figure shares one texture, that of the last sprite drawn, and the material is
  // touched only when it changes.
  if (renderer && std::exchange(_shownTexture, texture) != texture)
    renderer->OwnMaterial()->SetMainTexture(texture);
}

Ref<SkeletonAnimation> SkeletonAnimation::Create(Ref<SkeletonData> data, std::string name) {
  Ref<SkeletonAnimation> figure = SceneObject::Create(std::move(name))->AddComponent<SkeletonAnimation>();
  figure->SetData(std::move(data));
  return figure;
}

void SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
  // Called for its exception alone, before the track changes, so an unknown name leaves what was
  // playing. Setting the same animation again starts it over.
  Data()->Animation(animation);
  _tracks[track] = {animation, loop};
}

std::string SkeletonAnimation::AnimationOn(int track) const {
  const auto found = _tracks.find(track);
  return found == _tracks.end() ? "" : found->second.animation;
}

void SkeletonAnimation::OnWake() {
  Skeleton::OnWake();
  // Data that is set only after waking does not start it.
  if (Data() && !startAnimation.empty()) SetAnimation(0, startAnimation, true);
}

void SkeletonAnimation::Pose() {
  // The map runs from low to high tracks, so the higher ones write last and win.
  for (auto& [track, playing] : _tracks) {
    // The data may have been replaced by one that lacks it.
    if (Data()->HasAnimation(playing.animation)) Apply(playing.animation, playing.time, playing.loop);
    // Advanced after use, so that a new animation first shows its time 0.
    playing.time += Time::Delta() * speed;
  }
}

// Without an Animator, or an animation named like its state, the bones stay in the setup pose.
void SkeletonAnimator::Pose() {
  const auto* animator = Object().FindComponent<Animator>();
  if (animator && Data()->HasAnimation(animator->State().name))
    Apply(animator->State().name, animator->StateTime(), true);
}

std::shared_ptr<ClipBehaviour> SkeletonClip::CreateBehaviour(Director&, const Track& track) const {
  // The cast is not checked, so a SkeletonClip may lie only on a SkeletonTrack.
  return std::make_shared<SkeletonClipBehaviour>(*this, static_cast<const SkeletonTrack&>(track).trackIndex);
}

VEXA_DESCRIBE(Skeleton) {
  type.Base<Component>();
  type.Field("data", &Skeleton::Data, &Skeleton::SetData);
  type.Field("skin", &Skeleton::Skin, &Skeleton::SetSkin);
  type.Field("scaleX", &Skeleton::scaleX);
  type.Field("color", &Skeleton::color);
  type.Method("ResetSlots", &Skeleton::ResetSlots);
  type.Method("BonePosition", &Skeleton::BonePosition, {"bone"});
}

VEXA_DESCRIBE(SkeletonAnimation) {
  type.Base<Skeleton>();
  type.Field("startAnimation", &SkeletonAnimation::startAnimation);
  type.Field("speed", &SkeletonAnimation::speed);
  type.Method("Create", &SkeletonAnimation::Create, {"data", {"name", ""}});
  type.Method("SetAnimation", &SkeletonAnimation::SetAnimation, {"track", "animation", "loop"});
  type.Method("ClearTrack", &SkeletonAnimation::ClearTrack, {"track"});
  type.Method("AnimationOn", &SkeletonAnimation::AnimationOn, {"track"});
}

VEXA_DESCRIBE(SkeletonAnimator) {
  type.Base<Skeleton>();
}

VEXA_DESCRIBE(SkeletonClip) {
  type.Base<Clip>();
  type.Field("data", &SkeletonClip::data);
  type.Field("animation", &SkeletonClip::animation);
  type.Field("loop", &SkeletonClip::loop);
}

VEXA_DESCRIBE(SkeletonTrack) {
  DescribeTrack(type);
  type.Field("trackIndex", &SkeletonTrack::trackIndex);
}

}  // namespace vexa
