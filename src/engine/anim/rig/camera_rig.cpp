/*
 * Picks one live virtual camera and carries the real camera to it. Virtual cameras enter a shared
 * list while enabled. Once a frame an enabled brain asks Live for the winner, samples its shot
 * with the sway added, blends from the last written shot if the winner has changed, and writes the
 * result to its own object. Timeline clips bypass the priorities through Force and Release.
 */
#include "engine/anim/rig/camera_rig.h"

#include "engine/anim/timeline/director.h"
#include "engine/base/immortal.h"
#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace vexa {
namespace {

// Shared by all brains. The pointers own nothing: VirtualCamera must take itself out on disabling,
// or Live would read a camera that is gone.
struct Rig {
  /// In the order of enabling.
  std::vector<VirtualCamera*> running;
  Event<Ref<CameraBrain>> cameraUpdated;
};

Vector3 SwayOf(const CameraNoise& noise) {
  // Wrapped before the narrowing to float, so that a long session keeps a fine phase: 130 s at
  // frequency 2 gives 260, which becomes 4.
  const auto phase = static_cast<float>(std::fmod(Time::Now() * noise.frequency, 256));
  const auto swing = [&](float lane) { return 2 * PerlinNoise(phase, lane) - 1; };
  return noise.amplitude * Vector3{swing(0.5f), swing(10.5f), swing(20.5f)};
}

class ShotBehaviour final : public ClipBehaviour {
 public:
  explicit ShotBehaviour(Ref<VirtualCamera> camera) : _camera(std::move(camera)) {}

  void OnPlay(const ClipState& clip) override {
    _brain = BoundAs<CameraBrain>(clip.binding);
    if (_brain) _brain->Force(_camera);
  }
  void OnPause() override {
    if (_brain) _brain->Release(_camera);
  }

 private:
  Ref<VirtualCamera> _camera;
  Ref<CameraBrain> _brain;
};

}  // namespace

void VirtualCamera::OnEnable() {
  Immortal<Rig>().running.push_back(this);
}

void VirtualCamera::OnDisable() {
  std::erase(Immortal<Rig>().running, this);
}

Event<Ref<CameraBrain>>& CameraBrain::CameraUpdated() {
  return Immortal<Rig>().cameraUpdated;
}

Ref<VirtualCamera> CameraBrain::Live() const {
  const auto forced = std::find_if(_forced.rbegin(), _forced.rend(),
                                   [](const Ref<VirtualCamera>& each) { return bool(each); });
  if (forced != _forced.rend()) return *forced;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* each : Immortal<Rig>().running) {
    // The >= lets the later camera win a tie: of the priorities 10, 20 and 20, the third is live.
    if (!best || each->priority >= best->priority) best = each;
  }
  return best;
}

void CameraBrain::Force(const Ref<VirtualCamera>& camera) {
  // Takes out an older entry first, so a camera stands in the list once, at its end, and one
  // Release is enough.
  Release(camera);
  _forced.push_back(camera);
}

void CameraBrain::Release(const Ref<VirtualCamera>& camera) {
  std::erase_if(_forced, [&](const Ref<VirtualCamera>& each) { return !each || each == camera; });
}

void CameraBrain::OnEnable() {
  _updating = FrameLoop::On(Phase::AfterLateFrame).Subscribe({this, &CameraBrain::Update});
}

void CameraBrain::Update() {
  if (const Ref<VirtualCamera> live = Live()) {
    Follow(*live);
  } else {
    // With the last shot forgotten, the next live camera is a cut, since there is nothing to blend
    // from.
    _followed = {};
    _written.reset();
  }
  CameraUpdated().RaiseGuarded(Ref(this));
}

CameraBrain::Shot CameraBrain::ShotOf(const VirtualCamera& camera) {
  const Transform& place = camera.GetTransform();
  const Vector3 sway = camera.noise ? place.Rotation() * SwayOf(*camera.noise) : Vector3();
  return {place.Position() + sway, place.Rotation(), camera.fieldOfView};
}

void CameraBrain::Follow(const VirtualCamera& live) {
  if (std::exchange(_followed, live.Id()) != live.Id()) {
    // In the middle of a blend this is the mixed shot, so another change goes on from there
    // without a jump.
    _blendFrom = _written;
    _blendStart = Time::Now();
  }
  Shot shot = ShotOf(live);
  const auto elapsed = static_cast<float>(Time::Now() - _blendStart);
  // Fails at once when blendSeconds is 0, which also keeps the division below from a zero.
  if (_blendFrom && elapsed < blendSeconds) {
    // Eases in and out: in a blend of 2 s the share is about 0.15 after 0.5 s and 0.5 after 1 s.
    const float share = (1 - std::cos(kPi * elapsed / blendSeconds)) / 2;
    shot = {Lerp(_blendFrom->position, shot.position, share),
            Quaternion::Slerp(_blendFrom->rotation, shot.rotation, share),
            Lerp(_blendFrom->fieldOfView, shot.fieldOfView, share)};
  }
  if (std::exchange(_written, shot) == shot) return;
  GetTransform().SetPosition(shot.position);
  GetTransform().SetRotation(shot.rotation);
  if (auto* camera = Object().FindComponent<Camera>()) camera->fieldOfView = shot.fieldOfView;
}

std::shared_ptr<ClipBehaviour> CameraShot::CreateBehaviour(Director& director, const Track&) const {
  // The slot is resolved here, so a changed reference counts only once the director makes its
  // behaviours anew.
  return std::make_shared<ShotBehaviour>(BoundAs<VirtualCamera>(director.Resolve(camera)));
}

VEXA_DESCRIBE(CameraNoise) {
  type.Base<Asset>();
  type.Field("amplitude", &CameraNoise::amplitude);
  type.Field("frequency", &CameraNoise::frequency);
}

VEXA_DESCRIBE(VirtualCamera) {
  type.Base<Component>();
  type.Field("priority", &VirtualCamera::priority);
  type.Field("fieldOfView", &VirtualCamera::fieldOfView);
  type.Field("noise", &VirtualCamera::noise);
}

VEXA_DESCRIBE(CameraBrain) {
  type.Base<Component>();
  type.Field("blendSeconds", &CameraBrain::blendSeconds);
  type.Property("live", &CameraBrain::Live);
  type.Event("cameraUpdated", &CameraBrain::CameraUpdated);
}

VEXA_DESCRIBE(CameraShot) {
  type.Base<Clip>();
  type.Field("camera", &CameraShot::camera);
}

VEXA_DESCRIBE(CameraTrack) {
  DescribeTrack(type);
}

}  // namespace vexa
