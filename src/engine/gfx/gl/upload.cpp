/*
 * Creates the OpenGL objects behind textures and meshes on first use and refreshes them when the
 * asset has changed. Both Upload functions fetch the object that Gpu keeps for the asset, return
 * early if it is current, and otherwise make or refill its GL storage. BindTexture goes through
 * the texture path and then picks a shared sampler. Creation, mesh refills and the destructors
 * keep the totals in Gpu::Holdings() in step, and all GL work here needs a current context.
 */
#include <cstddef>

#include "engine/base/log.h"
#include "engine/gfx/gl/objects.h"

namespace vexa::gl {
namespace {

/// A unit that no program samples, so that an upload never disturbs a draw that is being set up.
constexpr GLenum kUploadUnit = GL_TEXTURE15;

struct Layout {
  GLint internal;
  GLenum format;
  GLenum type;
};

// Alpha8 and Gray8 take the default case: their byte is stored in red, and SpreadSingleChannel
// maps it to the channels that shaders read. Depth needs its own format and type even when no data
// is passed, because GL rejects a colour format there.
Layout LayoutOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgba8:
      return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::RgbaHalf:
      return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case PixelFormat::Depth:
      return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    default:
      return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
  }
}

// Size on the GPU, for the holdings only, so the cases have to follow LayoutOf: four half floats
// make 8 bytes, 24 depth and 8 stencil bits make 4.
int BytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgba8:
    case PixelFormat::Depth:
      return 4;
    case PixelFormat::RgbaHalf:
      return 8;
    default:
      return 1;
  }
}

/// Keeps the device's holdings up to date as counterparts come and go.
void Hold(const TextureObject& object, int sign) {
  DeviceHoldings& held = Gpu::Holdings();
  (object.framebuffer ? held.renderTargets : held.textures) += sign;
  held.bytes += sign * object.bytes;
}

// A stored 0.5 reads as (1, 1, 1, 0.5) for Alpha8 and as (0.5, 0.5, 0.5, 1) for Gray8. The swizzle
// is kept by the bound texture, so once per allocation is enough.
void SpreadSingleChannel(PixelFormat format) {
  if (format != PixelFormat::Alpha8 && format != PixelFormat::Gray8) return;
  const bool isAlpha = format == PixelFormat::Alpha8;
  for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
    glTexParameteri(GL_TEXTURE_2D, channel, isAlpha ? GL_ONE : GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, isAlpha ? GL_RED : GL_ONE);
}

void MakeFramebuffer(const RenderTexture& target, TextureObject& object) {
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &object.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, object.framebuffer);
  const bool isDepth = target.Format() == PixelFormat::Depth;
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, isDepth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                         GL_TEXTURE_2D, object.name, 0);
  // A depth target already fills the depth-stencil attachment with its own texture.
  if (target.HasDepthBuffer() && !isDepth) {
    glGenRenderbuffers(1, &object.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, object.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(), target.Height());
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              object.depthBuffer);
  }
  if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("this device cannot draw into the render texture \"{}\"", target.Name());

  // New storage has undefined content, so it is cleared before use. glClear obeys the scissor test
  // and the write masks, which could otherwise leave parts of it untouched.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previous);
}

void Allocate(const Texture& texture, TextureObject& object) {
  const Layout layout = LayoutOf(texture.Format());
  glGenTextures(1, &object.name);
  glBindTexture(GL_TEXTURE_2D, object.name);
  glTexImage2D(GL_TEXTURE_2D, 0, layout.internal, texture.Width(), texture.Height(), 0, layout.format,
               layout.type, nullptr);
  SpreadSingleChannel(texture.Format());
  // Widened before multiplying: 65536 by 65536 is 4294967296 pixels, too many for 32 bits.
  const std::int64_t pixels = std::int64_t{texture.Width()} * texture.Height();
  object.bytes = pixels * BytesPerPixel(texture.Format());
  if (const auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
    MakeFramebuffer(*target, object);
    if (object.depthBuffer) object.bytes += pixels * 4;
  }
  Hold(object, 1);
}

void SendPixels(const Texture& texture, PixelRect area) {
  const Layout layout = LayoutOf(texture.Format());
  // At x 10, y 2 of a texture 100 wide with 4 bytes per pixel this is (2 * 100 + 10) * 4 = 840.
  // The row length below makes GL step by whole texture rows, not by the width of the area.
  const std::size_t first = (std::size_t{1} * area.y * texture.Width() + area.x) * texture.BytesPerPixel();
  glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, layout.format, layout.type,
                  &texture.Pixels()[first]);
  ++Gpu::Stats().textureUploads;
}

// Each combination is made on demand and kept, with 0 marking one that does not exist yet. A bound
// sampler overrides the texture's own filter and wrap settings, so Allocate need not set them.
GLuint Sampler(bool smooth, bool repeats, bool mipmaps) {
  static GLuint samplers[2][2][2];
  GLuint& sampler = samplers[smooth][repeats][mipmaps];
  if (sampler) return sampler;
  glGenSamplers(1, &sampler);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
    glSamplerParameteri(sampler, axis, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return sampler;
}

void MakeLayout(MeshObject& object) {
  glGenVertexArrays(1, &object.layout);
  for (GLuint* buffer : {&object.vertices, &object.normals, &object.indices}) glGenBuffers(1, buffer);
  glBindVertexArray(object.layout);
  // The index buffer binding is stored in the vertex array, so the array must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, object.indices);

  const auto attribute = [](GLuint index, GLint size, GLenum type, GLuint offset, GLuint binding) {
    glVertexAttribFormat(index, size, type, type == GL_UNSIGNED_BYTE, offset);
    glVertexAttribBinding(index, binding);
  };
  attribute(kPosition, 3, GL_FLOAT, offsetof(Vertex, position), kPosition);
  attribute(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color), kPosition);
  attribute(kUv, 2, GL_FLOAT, offsetof(Vertex, uv), kPosition);
  attribute(kUv2, 2, GL_FLOAT, offsetof(Vertex, uv2), kPosition);
  attribute(kNormal, 3, GL_FLOAT, 0, kNormal);
  // A matrix takes four consecutive locations, one per column. The divisor below advances it once
  // per instance instead of once per vertex.
  for (GLuint column = 0; column < 4; ++column)
    attribute(kInstanceMatrix + column, 4, GL_FLOAT, column * sizeof(Vector4), kInstanceMatrix);
  glVertexBindingDivisor(kInstanceMatrix, 1);
  for (const GLuint index : {kPosition, kColor, kUv, kUv2}) glEnableVertexAttribArray(index);
}

template <class T>
void Fill(GLenum kind, GLuint buffer, const std::vector<T>& values, GLenum usage) {
  glBindBuffer(kind, buffer);
  glBufferData(kind, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), usage);
}

}  // namespace

TextureObject::~TextureObject() {
  // Without a name nothing was added to the holdings. The GL delete calls ignore 0, so parts that
  // were never made need no check.
  if (name) Hold(*this, -1);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depthBuffer);
  glDeleteTextures(1, &name);
}

MeshObject::~MeshObject() {
  if (layout) {
    --Gpu::Holdings().meshes;
    Gpu::Holdings().bytes -= bytes;
  }
  glDeleteVertexArrays(1, &layout);
  for (const GLuint* buffer : {&vertices, &normals, &indices}) glDeleteBuffers(1, buffer);
}

TextureObject& Upload(const Texture& texture) {
  auto& object = Gpu::ObjectOf<TextureObject>(texture);
  const bool hasPixels = !texture.Pixels().empty();
  const bool wantsMipmaps = hasPixels && texture.Mipmaps();
  PixelRect stale = Gpu::TakeStaleArea(texture);
  if (object.name && stale.Empty() && object.hasMipmaps == wantsMipmaps) return object;

  glActiveTexture(kUploadUnit);
  if (!object.name) {
    Allocate(texture, object);
    stale = {0, 0, texture.Width(), texture.Height()};
  }
  glBindTexture(GL_TEXTURE_2D, object.name);
  if (hasPixels && !stale.Empty()) SendPixels(texture, stale);
  // Sending pixels changes level 0 alone, so the smaller levels are rebuilt after it. This also
  // runs without a stale area when mipmaps have just been switched on.
  if (wantsMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  object.hasMipmaps = wantsMipmaps;
  return object;
}

void BindTexture(int unit, const Texture& texture) {
  const TextureObject& object = Upload(texture);
  const bool smooth = texture.Filter() == TextureFilter::Bilinear && texture.Format() != PixelFormat::Depth;
  // Upload may have made its own unit active, so the unit is selected only after it.
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, object.name);
  glBindSampler(unit, Sampler(smooth, texture.Wrap() == TextureWrap::Repeat, object.hasMipmaps));
}

MeshObject& Upload(const Mesh& mesh) {
  auto& object = Gpu::ObjectOf<MeshObject>(mesh);
  if (object.version == mesh.Version()) return object;
  // Asset versions start at 1, so a recorded 0 means a first upload; a later one marks the mesh as
  // changing. Recording the version before the soundness check makes a broken mesh log once per
  // change, not at every draw.
  const GLenum usage = std::exchange(object.version, mesh.Version()) == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
  object.sound = mesh.IsSound();
  if (!object.sound) {
    Log::Error("a triangle of the mesh \"{}\" names a vertex that it lacks", mesh.Name());
    return object;
  }

  if (!object.layout) {
    MakeLayout(object);
    ++Gpu::Holdings().meshes;
  }
  glBindVertexArray(object.layout);
  Fill(GL_ARRAY_BUFFER, object.vertices, mesh.Vertices(), usage);
  glBindVertexBuffer(kPosition, object.vertices, 0, sizeof(Vertex));
  Fill(GL_ELEMENT_ARRAY_BUFFER, object.indices, mesh.Indices(), usage);
  // Normals are used only if there is one per vertex. With a shorter list an enabled attribute
  // would read past the end of its buffer.
  const bool hasNormals = mesh.Normals().size() == mesh.Vertices().size();
  if (hasNormals) {
    Fill(GL_ARRAY_BUFFER, object.normals, mesh.Normals(), usage);
    glBindVertexBuffer(kNormal, object.normals, 0, sizeof(Vector3));
    glEnableVertexAttribArray(kNormal);
  } else {
    glDisableVertexAttribArray(kNormal);
  }
  const auto bytesOf = [](const auto& values) {
    return static_cast<std::int64_t>(values.size() * sizeof(values[0]));
  };
  const std::int64_t bytes =
      bytesOf(mesh.Vertices()) + bytesOf(mesh.Indices()) + (hasNormals ? bytesOf(mesh.Normals()) : 0);
  // Adds only the difference: growth from 1000 to 1600 bytes adds 600, and a smaller mesh
  // subtracts.
  Gpu::Holdings().bytes += bytes - std::exchange(object.bytes, bytes);
  ++Gpu::Stats().meshUploads;
  return object;
}

}  // namespace vexa::gl
