/*
 * Compiles shader passes into GL programs, caches them with their shader and supplies their
 * uniforms. Program::Of looks a variant up and builds it on first demand: AttachStages puts the
 * source together from the preludes and the pass, and ListUniforms then records what the linked
 * program really uses. For a draw, Use has to come before Place, since both set uniforms of the
 * current program. A variant that failed stays in the cache as null and is not tried again.
 */
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/gfx/gl/objects.h"
#include "engine/scene/game_time.h"

namespace vexa::gl {
namespace {

// Goes into every stage, kernels included. GLSL ES has no default float precision in fragment
// shaders, so a pass without this would have to declare its own.
constexpr std::string_view kPrelude = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
uniform float uTime;
uniform vec2 uTargetSize;

float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }
)";

// The locations match the Attribute enum. A mat4 takes four of them, so an instance matrix fills 5
// to 8. The text has to begin with a line break, which ends the #define that AttachStages puts in
// front.
constexpr std::string_view kVertexPrelude = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in vec3 aNormal;
#if INSTANCED
layout(location = 5) in mat4 uToWorld;
#else
uniform mat4 uToWorld;
#endif
uniform mat4 uWorldToClip;
uniform vec4 uTint;
out vec4 vColor;
out vec2 vUv;
out vec2 vUv2;
out vec3 vWorld;
out vec3 vNormal;

void StandardVertex() {
  vec4 world = uToWorld * vec4(aPosition, 1.0);
  gl_Position = uWorldToClip * world;
  vColor = aColor * uTint;
  vUv = aUv;
  vUv2 = aUv2;
  vWorld = world.xyz;
  vNormal = mat3(uToWorld) * aNormal;
}
)";

// In WorldPosition, clipToWorld[2] is the change in world position for one unit of clip depth. A
// depth of 0.75 becomes 0.75 * 2 - 1 = 0.5 such steps from `middle`. `ground` is the step count at
// which y reaches 0, and it is used only from -1 to 1, between the near and far planes.
constexpr std::string_view kFragmentPrelude = R"(
in vec4 vColor;
in vec2 vUv;
in vec2 vUv2;
in vec3 vWorld;
in vec3 vNormal;
layout(location = 0) out vec4 outColor;

// For a picture that lies pixel for pixel under a full-screen pass, where filtering would only cost time.
vec4 PixelOf(sampler2D picture) { return texelFetch(picture, ivec2(vUv * vec2(textureSize(picture, 0))), 0); }

// Where nothing has written depth, the point on the ground (y = 0), or else on the far plane. `middle` is
// clipToWorld * vec4(uv * 2.0 - 1.0, 0.0, 1.0): a full-screen pass can work it out in its vertex stage, where
// it costs four vertices instead of every pixel.
vec3 WorldPosition(vec4 middle, float depth, mat4 clipToWorld) {
  float ground = -middle.y / clipToWorld[2].y;
  vec4 world = middle + clipToWorld[2] * (depth < 1.0 ? depth * 2.0 - 1.0 : abs(ground) <= 1.0 ? ground : 1.0);
  return world.xyz / world.w;
}

vec3 WorldPosition(vec2 uv, float depth, mat4 clipToWorld) {
  return WorldPosition(clipToWorld * vec4(uv * 2.0 - 1.0, 0.0, 1.0), depth, clipToWorld);
}
)";

// Only masks pay for a discard, which keeps a device from testing early.
constexpr std::string_view kDropTransparent = R"(
#undef main
void main() {
  Shade();
  if (outColor.a < 0.004) discard;
}
)";

// The programs sit behind pointers, so one that Of has returned stays put when the vector grows.
struct ShaderObject final : GpuObject {
  std::vector<std::pair<Program::Variant, std::unique_ptr<Program>>> programs;
};

/// A driver's messages, on one line.
template <class Getter>
std::string MessagesOf(GLuint name, Getter get) {
  // Begins empty, so a driver that reports nothing yields an empty text. Longer messages are cut
  // to fit.
  char messages[1024] = "";
  get(name, sizeof(messages), nullptr, messages);
  return text::ReplaceAll(text::Trim(messages), "\n", "; ");
}

void AttachStage(GLuint program, GLenum kind, const Shader& shader, std::string_view prelude,
                 std::string_view code) {
  // #version has to be the very first line. #line restarts the count after the preludes, so a
  // driver's line numbers refer to the shader's common code and the pass that follows it.
  const std::string source =
      fmt::format("#version 310 es\n{}{}\n#line 1\n{}\n{}", kPrelude, prelude, shader.Common(), code);
  const char* characters = source.c_str();
  const GLuint stage = glCreateShader(kind);
  // An attached stage is only marked here and lives on until the program is deleted. After a
  // failed compile it goes at once.
  const ScopeExit release([&] { glDeleteShader(stage); });
  glShaderSource(stage, 1, &characters, nullptr);
  glCompileShader(stage);
  GLint compiled = 0;
  glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
  if (!compiled)
    throw FileError(shader.File(), "the shader does not compile: " + MessagesOf(stage, glGetShaderInfoLog));
  glAttachShader(program, stage);
}

void AttachStages(GLuint program, const Shader& shader, Program::Variant variant) {
  if (variant.pass < 0 || variant.pass >= std::ssize(shader.Passes()))
    throw FileError(shader.File(), fmt::format("the shader has no pass {}", variant.pass));
  const ShaderPass& pass = shader.Passes()[variant.pass];
  // A kernel stands alone in its program; the other parts of the variant do not matter to it.
  if (!pass.compute.empty()) return AttachStage(program, GL_COMPUTE_SHADER, shader, "", pass.compute);

  AttachStage(program, GL_VERTEX_SHADER, shader,
              fmt::format("#define INSTANCED {:d}{}", variant.instanced, kVertexPrelude),
              pass.vertex.empty() ? "void main() { StandardVertex(); }" : pass.vertex);
  // For masks the pass's own main is renamed to Shade, and the added main calls it and then
  // discards by alpha. An alpha of 1/255, about 0.0039, is dropped, while 2/255 stays.
  AttachStage(program, GL_FRAGMENT_SHADER, shader, kFragmentPrelude,
              variant.dropsTransparent
                  ? fmt::format("#define main Shade\n{}{}", pass.fragment, kDropTransparent)
                  : pass.fragment);
}

// Looks in the material first, then in the global properties, then in the shader's defaults. An
// empty texture reference counts as not set and lets the next set answer, so a texture that is
// returned can be dereferenced.
template <class T>
const T* Resolve(PropertyId id, const Shader& shader, const Material& material) {
  for (const PropertySet* set :
       {&material.Properties(), &std::as_const(PropertySet::Global()), &shader.Defaults()}) {
    const T* value = set->Find<T>(id);
    if constexpr (std::is_same_v<T, Ref<Texture>>) {
      if (value && !*value) continue;
    }
    if (value) return value;
  }
  return nullptr;
}

void SetVector(GLint location, GLenum type, Vector4 v) {
  switch (type) {
    case GL_FLOAT:
      return glUniform1f(location, v.x);
    case GL_FLOAT_VEC2:
      return glUniform2f(location, v.x, v.y);
    case GL_FLOAT_VEC3:
      return glUniform3f(location, v.x, v.y, v.z);
    case GL_FLOAT_VEC4:
      return glUniform4f(location, v.x, v.y, v.z, v.w);
    case GL_INT:
    case GL_BOOL:
      // Integers and booleans are kept as the x of a vector, and rounded: 2.7 becomes 3.
      return glUniform1i(location, static_cast<GLint>(std::lround(v.x)));
  }
}

void SetMatrix(GLint location, const Matrix4& matrix) {
  // Passes the address of the first column for all 16 floats, so the columns must lie next to each
  // other. GL_FALSE means column by column.
  glUniformMatrix4fv(location, 1, GL_FALSE, &matrix.columns[0].x);
}

}  // namespace

const Program* Program::Of(const Shader& shader, Variant variant) {
  auto& programs = Gpu::ObjectOf<ShaderObject>(shader).programs;
  for (const auto& [each, program] : programs) {
    if (each == variant) return program.get();
  }
  // The null entry is made before building, so a failure leaves it behind and later calls return
  // null without compiling or logging again.
  std::unique_ptr<Program>& program = programs.emplace_back(variant, nullptr).second;
  Guarded([&] { program = std::make_unique<Program>(shader, variant); });
  return program.get();
}

Program::Program(const Shader& shader, Variant variant) {
  GLuint name = glCreateProgram();
  // A constructor that throws gets no destructor call, so this deletes the half-made program. On
  // success `name` has become 0 by then, which GL ignores.
  const ScopeExit discard([&] { glDeleteProgram(name); });
  AttachStages(name, shader, variant);
  glLinkProgram(name);
  GLint linked = 0;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  if (!linked)
    throw FileError(shader.File(), "the shader does not link: " + MessagesOf(name, glGetProgramInfoLog));
  _name = std::exchange(name, 0);
  ListUniforms();
  // Counted last, so only programs whose destructor will run, and count down again, are included.
  ++Gpu::Holdings().programs;
}

Program::~Program() {
  glDeleteProgram(_name);
  --Gpu::Holdings().programs;
}

void Program::ListUniforms() {
  // A name that is not active in the program keeps location -1, for which GL ignores the value.
  // That is how an instanced variant, where uToWorld is an attribute, gets through Place.
  const std::pair<std::string_view, GLint*> builtIn[] = {{"uToWorld", &_toWorld},
                                                         {"uWorldToClip", &_worldToClip},
                                                         {"uTint", &_tint},
                                                         {"uTime", &_time},
                                                         {"uTargetSize", &_targetSize}};
  GLint count = 0;
  glGetProgramiv(_name, GL_ACTIVE_UNIFORMS, &count);
  int units = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(_name, i, sizeof(name), nullptr, &size, &type, name);
    const GLint location = glGetUniformLocation(_name, name);
    const auto* own = std::find_if(std::begin(builtIn), std::end(builtIn),
                                   [&](const auto& each) { return each.first == name; });
    if (own != std::end(builtIn)) {
      *own->second = location;
      continue;
    }
    _properties.push_back({name, location, type, units});
    // Only samplers use up a unit: a sampler, a vector and another sampler get 0, 1 and 1, and the
    // vector's number is never read. The unit is fixed here once, so Use only has to bind
    // textures.
    if (type == GL_SAMPLER_2D) glProgramUniform1i(_name, location, units++);
  }
}

void Program::Use(const Shader& shader, const Material& material, const Texture* mainTexture) const {
  glUseProgram(_name);
  for (const auto& [id, location, type, unit] : _properties) {
    // The draw's own texture takes precedence over whatever the property sets say.
    if (type == GL_SAMPLER_2D && mainTexture && id == PropertyId::MainTexture()) {
      BindTexture(unit, *mainTexture);
    } else if (type == GL_SAMPLER_2D) {
      const auto* texture = Resolve<Ref<Texture>>(id, shader, material);
      // A texture set nowhere reads as white, which leaves colours multiplied by it unchanged.
      BindTexture(unit, texture ? **texture : Texture::White());
    } else if (type == GL_FLOAT_MAT4) {
      const auto* matrix = Resolve<Matrix4>(id, shader, material);
      SetMatrix(location, matrix ? *matrix : Matrix4());
    } else {
      const auto* vector = Resolve<Vector4>(id, shader, material);
      SetVector(location, type, vector ? *vector : Vector4());
    }
  }
  // Wrapped, so that a float still tells one frame from the next after days.
  glUniform1f(_time, static_cast<float>(Time::Now() - 3600 * std::floor(Time::Now() / 3600)));
}

// Needs the same program to be current, so it follows Use.
void Program::Place(const Draw& draw, const Matrix4& worldToClip, Vector2 targetSize) const {
  SetMatrix(_toWorld, draw.toWorld);
  SetMatrix(_worldToClip, worldToClip);
  glUniform4f(_tint, draw.tint.r, draw.tint.g, draw.tint.b, draw.tint.a);
  glUniform2f(_targetSize, targetSize.x, targetSize.y);
}

}  // namespace vexa::gl
