/*
 * Shakes a transform with smooth noise, either from a timeline clip or for as long as a component
 * runs; both get their offset from Swing. For a clip, CameraShakeAsset hands the main camera's
 * local position to a CameraShakePlayable, which picks its places in the noise when the clip
 * starts, moves the camera each frame and puts it back on pause. CameraShake does the like to its
 * own object, from the position it had at its start.
 */
#include "render/tracks/camera_shake.h"

#include "engine/anim/timeline/director.h"
#include "engine/base/log.h"
#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/camera.h"
#include "engine/scene/game_time.h"

namespace kq {
namespace {

/// The offset after `travelled` along two diagonals of the noise.
Vector3 Swing(const Transform& shaken, Vector2 horizontal, Vector2 vertical, float travelled,
              float amplitude) {
  const auto along = [&](Vector2 origin) {
    // Stretches noise of 0 to 1 into -1 to 1 before scaling: 0.75 at amplitude 2 gives an offset
    // of 1.
    return (2 * PerlinNoise(origin.x + travelled, origin.y + travelled) - 1) * amplitude;
  };
  return shaken.Right() * along(horizontal) + shaken.Up() * along(vertical);
}

}  // namespace

std::shared_ptr<ClipBehaviour> CameraShakeAsset::CreateBehaviour(Director& director,
                                                                 const Track& track) const {
  KQ_PATCHABLE(std::shared_ptr<ClipBehaviour>, this, director, track);
  const Ref<Camera> camera = Camera::Main();
  if (camera) return std::make_shared<CameraShakePlayable>(*this, camera->GetTransform().LocalPosition());
  Log::Error("CreatePlayable and Main Camera null");
  return nullptr;
}

void CameraShakePlayable::OnPlay(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  if (Camera::Main()) Initial();
}

void CameraShakePlayable::Initial() {
  KQ_PATCHABLE(void, this);
  _transform = Camera::Main()->GetTransform();
  // Seeding just before the four draws makes them repeat, so their order is part of what a seed
  // means.
  Random::Seed(_clip.seed);
  for (float* origin : {&_org1.x, &_org1.y, &_org2.x, &_org2.y})
    *origin = static_cast<float>(Random::Range(0, 99));
}

void CameraShakePlayable::OnFrame(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  // Stays null if there was no main camera when the clip began.
  if (!_transform) return;
  const auto time = static_cast<float>(state.time);
  // The curve is read by the share of the clip that has passed: 0.5 seconds into a clip of 2 reads
  // it at 0.25.
  const float amplitude = _clip.amplitude * _clip.ease.Evaluate(time / static_cast<float>(state.duration));
  _transform->SetLocalPosition(_originalPos +
                               Swing(*_transform, _org1, _org2, _clip.frequency * time, amplitude));
}

void CameraShakePlayable::OnPause() {
  KQ_PATCHABLE(void, this);
  if (_transform) _transform->SetLocalPosition(_originalPos);
}

void CameraShake::OnStart() {
  KQ_PATCHABLE(void, this);
  _localPostion = GetTransform().LocalPosition();
}

void CameraShake::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Both swings run along the same diagonal, the vertical one a unit ahead, so at frequency 2 it
  // shows what the horizontal one will show half a second later. The offset is added to the stored
  // position, not the current one, or the object would drift.
  GetTransform().SetLocalPosition(_localPostion + Swing(GetTransform(), {xOrg, yOrg}, {xOrg + 1, yOrg + 1},
                                                        _time * frequency, amplitude));
  _time += Time::Delta();
}

KQ_DESCRIBE(CameraShakeAsset) {
  type.Base<Clip>();
  type.Field("frequency", &CameraShakeAsset::frequency);
  type.Field("amplitude", &CameraShakeAsset::amplitude);
  type.Field("ease", &CameraShakeAsset::ease);
  type.Field("seed", &CameraShakeAsset::seed);
}

KQ_DESCRIBE(CameraShakeTrack) {
  DescribeTrack(type);
}

KQ_DESCRIBE(CameraShakePlayable) {
  type.Base<ClipBehaviour>();
}

KQ_DESCRIBE(CameraShake) {
  type.Base<Component>();
  type.Field("xOrg", &CameraShake::xOrg);
  type.Field("yOrg", &CameraShake::yOrg);
  type.Field("frequency", &CameraShake::frequency);
  type.Field("amplitude", &CameraShake::amplitude);
}

}  // namespace kq
