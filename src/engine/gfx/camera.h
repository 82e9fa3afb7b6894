#pragma once

#include "engine/base/event.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/shader.h"

namespace vexa {

class CommandBuffer;

/// What a camera wipes before it draws.
enum class CameraClear { ColorAndDepth, Depth, Nothing };

/// The points of a camera's work at which command buffers run.
enum class CameraEvent { BeforeOpaque, AfterOpaque, AfterTransparent, AfterEverything };

struct Ray {
  Vector3 origin;
  /// Of length 1.
  Vector3 direction;
};

/// Draws what lies along its z axis into the screen or a texture, once a frame while it runs.
class Camera final : public Component {
 public:
  /// The first running camera whose object is tagged "MainCamera".
  static Ref<Camera> Main();
  /// The running cameras, in the order in which they began to run.
  static const std::vector<Camera*>& All();

  /// Of the target, or else of the screen.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

  /// In camera space the camera looks along -z, and its object's scale plays no part.
  Matrix4 WorldToCamera() const;
  /// To clip space, in which depth runs from -1 at the near plane to 1 at the far one.
  Matrix4 Projection() const;
  Matrix4 WorldToClip() const { return Projection() * WorldToCamera(); }

  // On the screen side x and y are pixels and z is the distance in front of the camera, in world units.
  Vector3 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector3 screen) const;
  /// Starts on the near plane.
  Ray RayThrough(Vector2 screen) const;
  /// The height in world units of what the camera sees at that distance.
  float ViewHeightAt(float distance) const;

  bool Sees(int layer) const { return (static_cast<unsigned>(layerMask) >> (layer & 31) & 1) != 0; }

  /// The buffer runs every frame until it is detached or destroyed.
  void Attach(CameraEvent event, const Ref<CommandBuffer>& buffer);
  void Detach(CameraEvent event, const Ref<CommandBuffer>& buffer);
  std::vector<Ref<CommandBuffer>> BuffersAt(CameraEvent event) const;

  /// Draws everything with `shader` instead of its own. With a tag, only objects are drawn whose shader
  /// gives that tag the same value as `shader` does, or any value if that is "*".
  void ReplaceShaders(Ref<Shader> shader, std::string tag = {});
  void RestoreShaders() { ReplaceShaders(nullptr); }
  const Ref<Shader>& ReplacementShader() const { return _replacement; }

  /// Raised when the camera has drawn a frame. Its picture is still the active target.
  Event<>& Rendered() { return _rendered; }

  CameraClear clear = CameraClear::ColorAndDepth;
  Color background = Color::Black();
  bool orthographic = false;
  /// Half the height of an orthographic view, in world units.
  float orthographicSize = 5;
  /// From the bottom of the view to the top, in degrees.
  float fieldOfView = 60;
  float nearPlane = 0.3f;
  float farPlane = 1000;
  /// Cameras with a target draw first, and otherwise those of a lower order.
  float order = 0;
  /// One bit for each layer of objects that it draws.
  int layerMask = -1;
  Ref<RenderTexture> target;
  /// Whether the depth of the opaque objects is kept for shaders, as "_CameraDepthTexture".
  bool depthTexture = false;
  /// Whether colours above 1 survive until the post effects. It costs a wider target and a copy.
  bool hdr = false;

 private:
  friend class CameraPass;

  struct Attachment {
    CameraEvent event;
    Ref<CommandBuffer> buffer;
  };

  void OnEnable() override;
  void OnDisable() override;

  std::vector<Attachment> _attachments;
  Ref<Shader> _replacement;
  std::string _replacementTag;
  Event<> _rendered;
};

}  // namespace vexa
