#pragma once

#include "engine/gfx/shader.h"

namespace vexa {

/// A shader with values for its properties. A ".mat" file holds `shader` (a path) or `shaderName`, and the
/// maps `floats`, `colors`, `vectors` and `textures`. Without a shader it draws magenta.
class Material final : public Asset {
  VEXA_DESCRIBED(Material);

 public:
  Material() = default;
  explicit Material(Ref<Shader> shader) : _shader(std::move(shader)) {}

  /// The shader "UI/Default": the main texture times the vertex colour, blended. Shared; do not change it.
  static Material& Default();

  Ref<Material> Copy() const;

  const Ref<Shader>& GetShader() const { return _shader; }
  void SetShader(Ref<Shader> shader);
  /// Logs an error when no shader has that name.
  void SetShaderName(std::string_view name);

  /// Whether the shader declares it.
  bool HasProperty(PropertyId id) const;

  // A property that was never set reads as the shader's default, and an unknown one as zero or missing.
  float GetFloat(PropertyId id) const { return GetVector(id).x; }
  Vector4 GetVector(PropertyId id) const;
  Color GetColor(PropertyId id) const;
  Matrix4 GetMatrix(PropertyId id) const;
  /// Missing unless one has been set.
  Ref<Texture> GetTexture(PropertyId id) const;
  Ref<Texture> MainTexture() const { return GetTexture(PropertyId::MainTexture()); }

  void SetFloat(PropertyId id, float value) { SetVector(id, {value}); }
  void SetVector(PropertyId id, Vector4 value) { Set(id, value); }
  void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
  void SetMatrix(PropertyId id, const Matrix4& value) { Set(id, value); }
  void SetTexture(PropertyId id, Ref<Texture> value) { Set(id, std::move(value)); }
  void SetMainTexture(Ref<Texture> value) { SetTexture(PropertyId::MainTexture(), std::move(value)); }

  const PropertySet& Properties() const { return _properties; }
  /// Differs from an earlier reading if the shader or a value has changed since.
  std::uint64_t Version() const { return _version; }

 private:
  void Set(PropertyId id, PropertyValue value);

  Ref<Shader> _shader;
  PropertySet _properties;
  std::uint64_t _version = 1;
};

}  // namespace vexa
