#pragma once

#include "engine/gfx/draw.h"

namespace vexa {

/// Names a picture in a command. It is looked up when the command runs.
class Target {
 public:
  /// What was being drawn into when the buffer began to run.
  static Target Active() { return Target(Kind::Active); }
  /// The picture of the camera that is drawing; outside one, the screen.
  static Target OfCamera() { return Target(Kind::Camera); }
  /// One that the buffer has borrowed under this name.
  static Target Temporary(PropertyId name) { return Target(Kind::Temporary, name.Number()); }

  /// A texture that is no render texture can only be read.
  template <std::derived_from<Texture> T>
  Target(const Ref<T>& texture) : _kind(Kind::Texture), _texture(texture) {}

 private:
  friend class CommandRun;

  enum class Kind { Active, Camera, Temporary, Texture };

  explicit Target(Kind kind, int name = 0) : _kind(kind), _name(name) {}

  Kind _kind;
  int _name = 0;
  Ref<Texture> _texture;
};

/// A recorded list of drawing commands, to run at once or at an event of a camera. Clears and draws go to
/// the target that is active when it runs, and materials are read then. What it sets or borrows (the view,
/// global textures, temporaries) ends with the run. Destroy it to release it.
class CommandBuffer final : public Asset {
 public:
  explicit CommandBuffer(std::string name = {});
  ~CommandBuffer() override;

  /// Forgets the commands and keeps their room.
  void Reset();
  bool IsEmpty() const;

  /// Without a depth buffer, and filtered bilinearly.
  void BorrowTemporary(PropertyId name, int width, int height, PixelFormat format = PixelFormat::Rgba8);
  void SetGlobalTexture(PropertyId name, Target texture);

  /// For the draws that follow. At first it is that of the camera that is drawing, or else the identity.
  void SetView(const Matrix4& worldToClip);
  /// A view in which these are the edges of the target.
  static Matrix4 FlatView(float left, float right, float bottom, float top);

  void Clear(std::optional<Color> color, bool depth);
  void DrawMesh(Ref<Mesh> mesh, const Matrix4& toWorld, Ref<Material> material, int pass = 0);
  void DrawInstances(Ref<Mesh> mesh, std::span<const Matrix4> instances, Ref<Material> material,
                     int pass = 0);
  /// With the picture's top edge at `area.y`: upright in a view whose y runs downwards.
  void DrawTexture(Rect area, Ref<Texture> texture);

  /// Stretches the picture if need be.
  void Copy(Target source, Target destination);
  /// One triangle over the whole destination, with the source as "_MainTex". The two may be the same.
  void Blit(Target source, Target destination, Ref<Material> material, int pass = 0);

  /// On the active target. Does nothing without a window. Throws an ArgumentError for a target that is
  /// missing, or cannot be drawn into.
  void Run() const;

 private:
  friend class CommandRun;

  struct Command;

  std::vector<Command> _commands;
};

}  // namespace vexa
