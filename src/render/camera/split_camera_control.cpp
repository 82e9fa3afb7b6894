/*
 * Keeps two cameras drawing into targets that share out the screen's width, and joins them on a
 * third camera through one material in a command buffer. The buffer is built once, as soon as all
 * three cameras are set. The targets are made again when the ratio or the screen size differs from
 * what was last recorded, and the material is handed the targets and the ratio in each frame that
 * has its cameras.
 */
#include "render/camera/split_camera_control.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/screen.h"

namespace kq {

void SplitCameraControl::OnStart() {
  KQ_PATCHABLE(void, this);
  if (CheckCameras()) SetupCombiner();
}

void SplitCameraControl::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!CheckCameras()) return;
  // The cameras may have come after the start.
  if (!_cmd) SetupCombiner();
  // SetupCombiner records the ratio and the size too, so a late setup does not make the targets
  // twice in one frame.
  if (_currentSplitRatio != splitRatio || _currentScreenSize != Screen::Size()) {
    // ResetSettings overwrites both references, so the old targets must go first.
    ReleaseRTs();
    ResetSettings();
  }
  SetupProperties();
}

void SplitCameraControl::OnDestroy() {
  KQ_PATCHABLE(void, this);
  ReleaseRTs();
  DestroyNow(_cmd);
  DestroyNow(_combineMaterial);
}

bool SplitCameraControl::CheckCameras() const {
  KQ_PATCHABLE(bool, this);
  if (splitCameraCombine && splitCameraLeft && splitCameraRight) return true;
  Log::Error("摄像机缺失");
  return false;
}

void SplitCameraControl::SetupCombiner() {
  KQ_PATCHABLE(void, this);
  _cmd = Make<CommandBuffer>(_cmdName);
  _combineMaterial = Make<Material>(Shader::Find("Hidden/_Z81/SplitCameraBlit"));
  _cmd->Blit(Target::Active(), Target::Active(), _combineMaterial);
  splitCameraCombine->Attach(CameraEvent::AfterTransparent, _cmd);
  ResetSettings();
  SetupProperties();
}

void SplitCameraControl::ResetSettings() {
  KQ_PATCHABLE(void, this);
  SetupSplitCamera(*splitCameraLeft, splitRatio, _rtLeft);
  SetupSplitCamera(*splitCameraRight, 1 - splitRatio, _rtRight);
  if (splitLine) splitLine->SetAnchoredPosition({splitRatio * Screen::Size().x, 0});
  _currentSplitRatio = splitRatio;
  _currentScreenSize = Screen::Size();
}

void SplitCameraControl::SetupProperties() {
  KQ_PATCHABLE(void, this);
  _combineMaterial->SetTexture(_screenLeftTexturePropertyID, _rtLeft);
  _combineMaterial->SetTexture(_screenRightTexturePropertyID, _rtRight);
  _combineMaterial->SetFloat(_splitRatioPropertyID, splitRatio);
}

// The width is cut to whole pixels: a screen 1920 wide at 0.25 gives 480 and 1440, while 1001 at
// 0.5 gives 500 twice.
void SplitCameraControl::SetupSplitCamera(Camera& camera, float ratio, Ref<RenderTexture>& target) {
  KQ_PATCHABLE(void, this, camera, ratio, target);
  camera.target = target =
      RenderTexture::Borrow(static_cast<int>(Screen::Size().x * Clamp01(ratio)), Screen::Height());
}

void SplitCameraControl::ReleaseRTs() {
  KQ_PATCHABLE(void, this);
  // Not given back: the cameras still name them, and would draw over the next borrower's picture.
  DestroyNow(_rtLeft);
  DestroyNow(_rtRight);
}

KQ_DESCRIBE(SplitCameraControl) {
  type.Base<Component>();
  type.Field("splitCameraCombine", &SplitCameraControl::splitCameraCombine);
  type.Field("splitCameraLeft", &SplitCameraControl::splitCameraLeft);
  type.Field("splitCameraRight", &SplitCameraControl::splitCameraRight);
  type.Field("splitLine", &SplitCameraControl::splitLine);
  type.Field("splitRatio", &SplitCameraControl::splitRatio);
}

}  // namespace kq
