#pragma once

#include "core/kq.h"
#include "engine/gfx/command_buffer.h"

namespace vexa {
class CameraBrain;
}

namespace kq {

/// Draws the fog of war over a camera's picture, outside the post stack. The game only writes the fields:
/// they reach the shader whenever the camera rig has updated a camera. FogMap says what they mean.
class FogOfWarPost final : public Component {
 public:
  /// Switching on what is on changes nothing, so a new `recordingTex` takes switching off and on.
  void SetFogEnable(bool value);

  float fadeProgress = 0;
  Vector2 origin;
  Vector2 offset;
  float blockScale = 1;
  int blockWidth = 4;
  Ref<Texture> recordingTex;
  Color fogColor = Color::Clear();
  Ref<Camera> cam;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void AddFog();
  void RemoveFog();
  void RecordPass();
  void UpdateProperties(Ref<CameraBrain> brain);

  Ref<CommandBuffer> _cmd;
  Ref<Material> _material;
  PropertyId _rtNameId = "FowPostRT";
  Ref<Texture> _recordingTexture;
  /// What the pass was recorded for.
  PixelRect _recordedArea;
};

}  // namespace kq
