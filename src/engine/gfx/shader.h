#pragma once

#include <map>

#include "engine/gfx/properties.h"

namespace vexa {

enum class Blend { Off, Alpha, Premultiplied, Additive, Multiply };
enum class DepthUse { Off, Test, TestAndWrite };

/// One way of drawing with a shader, or one kernel of it.
struct ShaderPass {
  std::string name;
  Blend blend = Blend::Off;
  DepthUse depth = DepthUse::TestAndWrite;
  /// The front of a triangle is the side from which it runs clockwise.
  bool cullBack = false;

  /// GLSL. An empty vertex stage is the standard one.
  std::string vertex;
  std::string fragment;
  std::string compute;
};

/// A ".shader" file: GLSL ES 3.1 with a few pragmas, which docs/graphics.md lists. It is compiled when it
/// first draws; if that fails, the reason is logged and it draws magenta.
///
///     #pragma name UI/Gray
///     #pragma blend alpha
///     #pragma depth test
///     uniform sampler2D _MainTex = white;
///     uniform float _Amount = 1.0;
///
///     #pragma fragment
///     void main() {
///       vec4 color = texture(_MainTex, vUv) * vColor;
///       outColor = vec4(mix(color.rgb, vec3(Luminance(color.rgb)), _Amount), color.a);
///     }
class Shader final : public GpuAsset {
 public:
  /// Throws a FileError that names `file` for an unknown pragma or a malformed default.
  Shader(std::string_view source, std::string file);

  /// By the name that its file gives it, among the open bundles, the built-in resources, and whatever else
  /// has been loaded. Missing, without a message, when there is none.
  static Ref<Shader> Find(std::string_view name);
  static int IdOf(std::string_view propertyName) { return PropertyId(propertyName).Number(); }

  /// Every uniform that the file declares, with its default or else zero, the identity or white.
  const PropertySet& Defaults() const { return _defaults; }
  /// Empty when the shader has no such tag.
  std::string Tag(std::string_view key) const;
  /// Whether it blends, and so is drawn after the opaque objects, from back to front.
  bool IsTransparent() const { return _passes.front().blend != Blend::Off; }
  /// Whether it reads the time, so that it may look different in every frame.
  bool IsAnimated() const { return _animated; }

  /// There is at least one.
  const std::vector<ShaderPass>& Passes() const { return _passes; }
  /// The GLSL before the first stage, which all stages share.
  const std::string& Common() const { return _common; }
  const std::string& File() const { return _file; }

 private:
  friend class ShaderReader;

  std::string _file;
  std::string _common;
  std::vector<ShaderPass> _passes;
  PropertySet _defaults;
  std::map<std::string, std::string, std::less<>> _tags;
  bool _animated = false;
};

}  // namespace vexa
