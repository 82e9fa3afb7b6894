#pragma once

#include "core/kq.h"
#include "engine/gfx/command_buffer.h"
#include "engine/scene/rect_transform.h"

namespace kq {

/// Shows two cameras side by side. Each draws into a target of its share of the screen, and a third camera
/// puts the two together.
class SplitCameraControl final : public Component {
 public:
  Ref<Camera> splitCameraCombine;
  Ref<Camera> splitCameraLeft;
  Ref<Camera> splitCameraRight;
  /// Marks the seam. Anchor it to the left edge of a canvas of one pixel a unit.
  Ref<RectTransform> splitLine;
  /// The left camera's share of the width, from 0.001 to 0.999.
  float splitRatio = 0.5f;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  bool CheckCameras() const;
  void SetupCombiner();
  void ResetSettings();
  void SetupProperties();
  void SetupSplitCamera(Camera& camera, float ratio, Ref<RenderTexture>& target);
  void ReleaseRTs();

  Ref<Material> _combineMaterial;
  Ref<CommandBuffer> _cmd;
  std::string _cmdName = "Split Camera Combine";
  PropertyId _splitRatioPropertyID = "_SplitRatio";
  PropertyId _screenLeftTexturePropertyID = "_ScreenLeftTex";
  PropertyId _screenRightTexturePropertyID = "_ScreenRightTex";
  /// What the targets were made for.
  float _currentSplitRatio = 0;
  Vector2 _currentScreenSize;
  Ref<RenderTexture> _rtLeft;
  Ref<RenderTexture> _rtRight;
};

}  // namespace kq
