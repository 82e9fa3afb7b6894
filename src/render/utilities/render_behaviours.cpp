/*
 * Small components that work independently of one another. Some act once in OnStart; the others
 * set a rotation, a position or a material value again in each OnFrame, which replaces what was
 * set there before. Little is kept between calls: a starting scale, the camera's transform, and
 * the two ends and progress of the noise walk.
 */
#include "render/utilities/render_behaviours.h"

#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/tween/motions.h"
#include "engine/ui/canvas/canvas.h"

namespace kq {

void ParticleSizeScaler::OnStart() {
  KQ_PATCHABLE(void, this);
  // Adapter multiplies this stored scale and not the current one, so it can run again after a
  // change of size without adding up. It needs OnStart to have run first.
  _originScale = GetTransform().LocalScale();
  Adapter();
}

Vector2 ParticleSizeScaler::GetCurCanvasSize() const {
  KQ_PATCHABLE(Vector2, this);
  Ref<Canvas> outermost;
  // The walk starts at the object itself, and each active canvas found higher up replaces the
  // last, so the topmost one wins.
  for (Ref<Transform> at = GetTransform(); at; at = at->Parent()) {
    const Ref<Canvas> canvas = at->Object().GetComponent<Canvas>();
    if (canvas && at->Object().IsActive()) outermost = canvas;
  }
  if (!outermost) return {_defaultX, _defaultY};
  // Before its first frame a canvas has not yet taken the size of the screen.
  if (outermost->IsRunning() && outermost->IsRoot()) outermost->Fit();
  return outermost->Object().RequireRectTransform().SizeDelta();
}

void ParticleSizeScaler::Adapter() {
  KQ_PATCHABLE(void, this);
  const Vector2 size = GetCurCanvasSize();
  // On a canvas of 2400 x 1080 with only `X` set, the width grows by 2400 / 1920 = 1.25. Without a
  // canvas both factors are 1.
  GetTransform().SetLocalScale(_originScale *
                               Vector3{X ? size.x / _defaultX : 1, Y ? size.y / _defaultY : 1, 1});
}

void BillboardForQuad::OnFrame() {
  KQ_PATCHABLE(void, this);
  // The main camera is looked up only while no transform is held, so a later change of main camera
  // is not followed.
  if (const Ref<Camera> camera = _cameraTransform ? nullptr : Camera::Main())
    _cameraTransform = camera->GetTransform();
  // This takes the direction of view, not the line to the camera, so the object stays parallel to
  // the screen even at its edge.
  if (_cameraTransform) GetTransform().SetRotation(Quaternion::Look(_cameraTransform->Forward()));
}

void CameraSettings::OnStart() {
  KQ_PATCHABLE(void, this);
  Object().GetComponent<Camera>()->depthTexture = true;
}

void ProbeCtrl::OnFrame() {
  KQ_PATCHABLE(void, this);
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const auto [x, y, z] = camera->GetTransform().Position();
  const float plane = mirrorPlaneTransform->Position().y;
  // A plane at height 1 and a camera at 4 put the probe at (1 - 4) + 1 = -2. Both references must
  // be set.
  probe->GetTransform().SetPosition({x, (plane - y) + plane, z});
}

void RotatedSelf::OnFrame() {
  KQ_PATCHABLE(void, this);
  // The axis is normalized so that its length does not change the speed: with the defaults, a
  // frame of 0.05 seconds turns the object by 1 degree.
  const Quaternion turn = Quaternion::Euler(Normalized(axis) * speed * Time::Delta());
  // The turn is on the right, which applies it in the object's own space. Normalizing keeps
  // rounding errors from building up over many frames.
  GetTransform().SetLocalRotation((GetTransform().LocalRotation() * turn).Normalized());
}

void Scale::OnStart() {
  KQ_PATCHABLE(void, this);
  GetTransform().SetLocalScale(Vector3::One());
  TweenScale(GetTransform(), Vector3::One() * scale, durarion)->WithEase(Ease::Linear);
}

void ShaderArg::OnStart() {
  KQ_PATCHABLE(void, this);
  Object().GetComponent<Renderer>()->OwnMaterial()->SetColor("_SpecularColor", {8, 8, 8, 1});
}

void KeepRotation::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Set again each frame, so that a turning parent does not carry the object round.
  GetTransform().SetEulerAngles(rotation);
}

void NoiseLine::OnFrame() {
  KQ_PATCHABLE(void, this);
  _tick += Time::Delta() * speed;
  if (_tick >= 1) {
    // Progress returns to 0 in the same step in which the old target becomes the start, so the
    // walk does not jump. At a speed of 0.5 a leg takes about two seconds. Both ends begin at 0,
    // so the first leg stands still.
    _tick = 0;
    UpdatePos();
  }
  _inputVector = {_fromPos, _toPos, _tick, _inputVector.w};
  if (mats.size() < 2) throw ArgumentError("the NoiseLine of \"" + Name() + "\" needs two materials");
  mats[1]->SetVector(input, _inputVector);
}

void NoiseLine::UpdatePos() {
  KQ_PATCHABLE(void, this);
  _fromPos = std::exchange(_toPos, Random::Unit());
}

KQ_DESCRIBE(ParticleSizeScaler) {
  type.Base<Component>();
  type.Field("X", &ParticleSizeScaler::X);
  type.Field("Y", &ParticleSizeScaler::Y);
  type.Method("GetCurCanvasSize", &ParticleSizeScaler::GetCurCanvasSize);
  type.Method("Adapter", &ParticleSizeScaler::Adapter);
}

KQ_DESCRIBE(BillboardForQuad) {
  type.Base<Component>();
}

KQ_DESCRIBE(CameraSettings) {
  type.Base<Component>();
}

KQ_DESCRIBE(ProbeCtrl) {
  type.Base<Component>();
  type.Field("probe", &ProbeCtrl::probe);
  type.Field("mirrorPlaneTransform", &ProbeCtrl::mirrorPlaneTransform);
}

KQ_DESCRIBE(RotatedSelf) {
  type.Base<Component>();
  type.Field("axis", &RotatedSelf::axis);
  type.Field("speed", &RotatedSelf::speed);
}

KQ_DESCRIBE(Scale) {
  type.Base<Component>();
  type.Field("scale", &Scale::scale);
  type.Field("durarion", &Scale::durarion);
}

KQ_DESCRIBE(ShaderArg) {
  type.Base<Component>();
}

KQ_DESCRIBE(KeepRotation) {
  type.Base<Component>();
  type.Field("rotation", &KeepRotation::rotation);
}

KQ_DESCRIBE(NoiseLine) {
  type.Base<Component>();
  // This gives the number of the property id, not its name.
  type.Property("input", [] { return NoiseLine::input.Number(); });
  type.Field("mats", &NoiseLine::mats);
  type.Field("speed", &NoiseLine::speed);
  type.Method("UpdatePos", &NoiseLine::UpdatePos);
}

}  // namespace kq
