#pragma once

#include <string>

#include "core/kq.h"
#include "engine/gfx/material.h"

// Components that copy their fields into their graphic's material in every frame, so that a clip can animate
// it. The material is not copied: all graphics that share it change. A graphic without a material of its own
// is left alone.
namespace kq {

/// For the shader "UI/BlurMask".
class UIBlurMaskMaterialCtrl : public Component {
 public:
  /// Starts as the material's value.
  float size = 0;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;

  Ref<Material> _material;
};

/// For the shader "UI/Blur".
class UIBlurMaterialCtrl final : public UIBlurMaskMaterialCtrl {
 public:
  float mipLevel = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
};

class UIMatBase : public Component {
  KQ_DESCRIBED(UIMatBase);

 public:
  float intensity = 1;

 protected:
  void OnStart() override;
  void OnFrame() override;

  /// A template may give one, for an object without an image.
  Ref<Material> _mat;
};

/// For the shader "UI/ImpulseStatic".
class UIMat_impluseStatic final : public UIMatBase {
 public:
  float Jitter = 0;
  float Shake = 0;
  float ColorDirft = 0;
  Vector4 MaskST{1, 1, 0, 0};

 private:
  void OnFrame() override;
};

/// For the shader "UI/Dissolve". The fields start as the material's values.
class UIMaterialCtrl final : public Component {
 public:
  Color mainColor = Color::White();
  Vector2 mainUvFlow;
  Vector2 mainTiling{1, 1};
  Vector2 mainOffset;
  Vector2 dissolveTiling{1, 1};
  Vector2 dissolveOffset;
  Vector2 maskTiling{1, 1};
  Vector2 maskOffset;
  Color dissolveColor = Color::White();
  float dissolveWidth = 0;
  float dissolveStrength = 0.1f;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;

  Ref<Material> _material;
};

/// For any one number of any shader.
class Material2Animation final : public Component {
 public:
  std::string propertyName;
  float propertyVal = 0;

 private:
  void OnStart() override;
  void OnFrame() override;

  Ref<Material> _mat;
};

}  // namespace kq
