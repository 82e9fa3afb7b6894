#pragma once

#include <GLES3/gl31.h>

#include "engine/gfx/gl/gpu.h"

// The counterparts of assets. Only the files of this folder include this one.
namespace vexa::gl {

enum Attribute : GLuint { kPosition, kColor, kUv, kUv2, kNormal, kInstanceMatrix };

struct TextureObject final : GpuObject {
  ~TextureObject() override;

  GLuint name = 0;
  bool hasMipmaps = false;
  /// Of the picture and of the depth buffer, if any.
  std::int64_t bytes = 0;

  // Render textures only.
  GLuint framebuffer = 0;
  GLuint depthBuffer = 0;
  bool holdsDepth = false;
  bool holdsStencil = false;
};

struct MeshObject final : GpuObject {
  ~MeshObject() override;

  GLuint layout = 0;
  GLuint vertices = 0;
  GLuint normals = 0;
  GLuint indices = 0;
  std::uint64_t version = 0;
  bool sound = true;
  std::int64_t bytes = 0;
};

/// Each brings the counterpart up to date. Bindings may change.
TextureObject& Upload(const Texture& texture);
MeshObject& Upload(const Mesh& mesh);

void BindTexture(int unit, const Texture& texture);

/// One pass of a shader, linked.
class Program {
 public:
  struct Variant {
    int pass = 0;
    bool instanced = false;
    bool dropsTransparent = false;

    bool operator==(const Variant&) const = default;
  };

  /// Null when it does not compile, which is logged once.
  static const Program* Of(const Shader& shader, Variant variant);

  /// Throws a FileError.
  Program(const Shader& shader, Variant variant);
  Program(const Program&) = delete;
  ~Program();

  GLuint Name() const { return _name; }

  /// Makes it current, with each property from the material, the global ones, or the shader's defaults.
  void Use(const Shader& shader, const Material& material, const Texture* mainTexture) const;
  void Place(const Draw& draw, const Matrix4& worldToClip, Vector2 targetSize) const;

 private:
  struct Uniform {
    PropertyId id;
    GLint location;
    GLenum type;
    int textureUnit;
  };

  void ListUniforms();

  GLuint _name = 0;
  std::vector<Uniform> _properties;
  GLint _toWorld = -1;
  GLint _worldToClip = -1;
  GLint _tint = -1;
  GLint _time = -1;
  GLint _targetSize = -1;
};

}  // namespace vexa::gl
