/*
 * Draws fog through a command buffer attached to the camera after its transparent objects. AddFog
 * creates the buffer and its material, RecordPass fills the buffer, and RemoveFog detaches and
 * destroys it. A non-null _cmd is what marks the fog as on. While the component is enabled, each
 * update of a camera rig runs UpdateProperties, which copies the public fields into the material.
 */
#include "render/camera/fog_of_war_post.h"

#include "engine/anim/rig/camera_rig.h"
#include "engine/base/registry/describe.h"
#include "render/post/fog_map.h"

namespace kq {
namespace {

PixelRect AreaOf(const Camera& camera) {
  return {0, 0, camera.PixelWidth(), camera.PixelHeight()};
}

}  // namespace

void FogOfWarPost::OnEnable() {
  KQ_PATCHABLE(void, this);
  CameraBrain::CameraUpdated().Add(this, &FogOfWarPost::UpdateProperties);
}

void FogOfWarPost::OnDisable() {
  KQ_PATCHABLE(void, this);
  // Must name the same object and method as the Add in OnEnable. Disabling stops the updates only;
  // an attached pass stays on the camera.
  CameraBrain::CameraUpdated().Remove({this, &FogOfWarPost::UpdateProperties});
}

void FogOfWarPost::OnDestroy() {
  KQ_PATCHABLE(void, this);
  // The recorded pass uses the material, so it goes first.
  RemoveFog();
  DestroyNow(_material);
}

void FogOfWarPost::SetFogEnable(bool value) {
  KQ_PATCHABLE(void, this, value);
  value ? AddFog() : RemoveFog();
}

void FogOfWarPost::AddFog() {
  KQ_PATCHABLE(void, this);
  if (_cmd) return;
  // First, so that without a camera the fog stays off.
  cam->depthTexture = true;
  _cmd = Make<CommandBuffer>("FogOfWarPost");
  // RemoveFog leaves the material alive, so one from an earlier switch-on is replaced here.
  DestroyNow(_material);
  _material = Make<Material>(Shader::Find("Hidden/_Z81/FogOfWar"));
  _recordingTexture = recordingTex ? *recordingTex : Texture::White();
  RecordPass();
  cam->Attach(CameraEvent::AfterTransparent, _cmd);
}

void FogOfWarPost::RecordPass() {
  KQ_PATCHABLE(void, this);
  _recordedArea = AreaOf(*cam);
  const Target temporary = Target::Temporary(_rtNameId);
  // Drops the commands recorded for the former size; the buffer itself stays attached to the
  // camera.
  _cmd->Reset();
  _cmd->BorrowTemporary(_rtNameId, _recordedArea.width, _recordedArea.height,
                        cam->hdr ? PixelFormat::RgbaHalf : PixelFormat::Rgba8);
  // The shader reads the picture it changes, so it draws into a temporary target, which is then
  // copied back.
  _cmd->Blit(Target::Active(), temporary, _material);
  _cmd->Copy(temporary, Target::OfCamera());
}

void FogOfWarPost::RemoveFog() {
  KQ_PATCHABLE(void, this);
  // The camera may be gone before this component.
  if (cam) cam->Detach(CameraEvent::AfterTransparent, _cmd);
  // Clearing _cmd lets a later AddFog start afresh and makes UpdateProperties return early.
  DestroyNow(std::exchange(_cmd, nullptr));
}

void FogOfWarPost::UpdateProperties(Ref<CameraBrain> brain) {
  KQ_PATCHABLE(void, this, brain);
  if (!_cmd || !cam) return;
  // The temporary target has a fixed size, so a camera going from 1280x720 to 1920x1080 needs a
  // new recording.
  if (_recordedArea != AreaOf(*cam)) RecordPass();
  const FogMap map{.recording = _recordingTexture,
                   .color = fogColor,
                   .corner = origin + offset,
                   .blockWidth = blockWidth,
                   .blockScale = blockScale,
                   .progress = fadeProgress};
  // The recorded blit refers to this material, so new values show without recording again.
  map.WriteTo(*_material, *cam);
}

KQ_DESCRIBE(FogOfWarPost) {
  type.Base<Component>();
  type.Field("fadeProgress", &FogOfWarPost::fadeProgress);
  type.Field("origin", &FogOfWarPost::origin);
  type.Field("offset", &FogOfWarPost::offset);
  type.Field("blockScale", &FogOfWarPost::blockScale);
  type.Field("blockWidth", &FogOfWarPost::blockWidth);
  type.Field("recordingTex", &FogOfWarPost::recordingTex);
  type.Field("fogColor", &FogOfWarPost::fogColor);
  type.Field("cam", &FogOfWarPost::cam);
  type.Method("SetFogEnable", &FogOfWarPost::SetFogEnable, {"value"});
}

}  // namespace kq
