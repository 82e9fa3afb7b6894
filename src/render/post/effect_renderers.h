/*
 * Declares the renderers that draw the client's own post effects. The base class holds the common
 * sequence; a subclass names its shader in its constructor and supplies SetProperties, and
 * overrides Render only if it has to prepare something before the base draws. The constructors in
 * effects.cpp pair each renderer with its settings class.
 */
#pragma once

#include "core/kq.h"
#include "engine/gfx/post/post_effect.h"

namespace kq {

/// Draws an effect as one pass of one shader. Without that shader it draws nothing.
class EffectRender : public PostRenderer {
 public:
  // Has to run before Render, which returns at once as long as no shader has been found.
  void Init() override;
  void Render(PostContext& context) override;

 protected:
  // Only stores the name; the lookup waits for Init.
  explicit EffectRender(std::string shaderName) : _shaderName(std::move(shaderName)) {}

  // Render calls this just before the blit, and only with a shader found. The sheet may still hold
  // values from an earlier draw, so an input that is not set here can keep its old value.
  virtual void SetProperties(Material& sheet, Camera& camera) = 0;

  Ref<Shader> _shader;

 private:
  std::string _shaderName;
};

class CircleDistortionRender final : public EffectRender {
 public:
  // Init passes this string to Shader::Find, so it has to match the name that the shader declares.
  CircleDistortionRender() : EffectRender("Hidden/_Z81/CircleDistortion") {}

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class CustomColorGradingRender final : public EffectRender {
 public:
  CustomColorGradingRender() : EffectRender("Hidden/_Z81/CustomColorGrading") {}

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class FogOfWarRender final : public EffectRender {
 public:
  FogOfWarRender() : EffectRender("Hidden/_Z81/FogOfWar") {}

  // Requests the camera's depth, then draws as the base does.
  void Render(PostContext& context) override;

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class OldMovieRender final : public EffectRender {
 public:
  OldMovieRender() : EffectRender("Hidden/_Z81/OldMovie") {}

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class RadialBlurRender final : public EffectRender {
 public:
  RadialBlurRender() : EffectRender("Hidden/_Z81/RadialBlur") {}

  // Reduces the source by `downSample` before the base draws.
  void Render(PostContext& context) override;

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class ReverseColorRender final : public EffectRender {
 public:
  ReverseColorRender() : EffectRender("Hidden/_Z81/ReverseColor") {}

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class RGBDispersionRender final : public EffectRender {
 public:
  RGBDispersionRender() : EffectRender("Hidden/_Z81/RGBDispersion") {}

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class ScanInRender final : public EffectRender {
 public:
  ScanInRender() : EffectRender("Hidden/_Z81/ScanIn") {}

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

class TextureGradingRender final : public EffectRender {
 public:
  TextureGradingRender() : EffectRender("Hidden/_Z81/TextureGrading") {}

 private:
  void SetProperties(Material& sheet, Camera& camera) override;
};

}  // namespace kq
