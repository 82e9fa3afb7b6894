/*
 * Components that find a material when they wake or start and write their fields into it in each
 * frame. The drivers for blur and dissolve first read the material's values in OnStart, so their
 * first write changes little or nothing. UIMatBase, its subclass and Material2Animation read
 * nothing, so their own field values replace the material's from the first frame on. Without a
 * material they do nothing. Anything else that sets a driven property is overwritten at the next
 * frame.
 */
#include "ui/alerts/motion/material_drivers.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/graphics/image.h"

namespace kq {
namespace {

// The names must match those in the shaders. The mask placement serves both UIMat_impluseStatic
// and UIMaterialCtrl.
struct ShaderProperties {
  PropertyId size = "_Size";
  PropertyId mipLevel = "_MipLevel";
  PropertyId intensity = "_Intensity";
  PropertyId jitter = "_JitterFactor";
  PropertyId shake = "_ShakeFactor";
  PropertyId colorDrift = "_ColorDrift";
  PropertyId mainColor = "_MainColor";
  PropertyId mainUvFlow = "_MainUvFlow";
  PropertyId mainPlacement = "_MainTex_ST";
  PropertyId dissolvePlacement = "_DissolveTex_ST";
  PropertyId dissolveColor = "_DissolveColor";
  PropertyId dissolveWidth = "_DissolveWidth";
  PropertyId dissolveStrength = "_DissolveStrength";
  PropertyId maskPlacement = "_MaskTex_ST";
};

// One shared set, so the names need not be turned into ids in each frame.
const ShaderProperties& Ids() {
  return Immortal<ShaderProperties>();
}

Ref<Material> MaterialOf(const Ref<Graphic>& graphic) {
  return graphic ? graphic->OwnMaterial() : nullptr;
}

// A RawImage wins over an Image, and an object with neither gives null. Other kinds of Graphic are
// not considered.
Ref<Graphic> PictureOf(const SceneObject& object) {
  if (const auto raw = object.GetComponent<RawImage>()) return raw;
  return object.GetComponent<Image>();
}

// Tiling (2, 1) and offset (0.5, 0) become (2, 1, 0.5, 0). SplitPlacement must stay the exact
// inverse, or values read in OnStart would change when OnFrame writes them back.
Vector4 Placement(Vector2 tiling, Vector2 offset) {
  return {tiling.x, tiling.y, offset.x, offset.y};
}

void SplitPlacement(Vector4 placement, Vector2& tiling, Vector2& offset) {
  tiling = {placement.x, placement.y};
  offset = {placement.z, placement.w};
}

}  // namespace

// UIBlurMaterialCtrl relies on this too, as it has no OnWake of its own.
void UIBlurMaskMaterialCtrl::OnWake() {
  KQ_PATCHABLE(void, this);
  _material = MaterialOf(Object().GetComponent<Graphic>());
}

void UIBlurMaskMaterialCtrl::OnStart() {
  KQ_PATCHABLE(void, this);
  // Without this read, the first frame would overwrite the material's value with the field's
  // default of 0.
  if (_material) size = _material->GetFloat(Ids().size);
}

void UIBlurMaskMaterialCtrl::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (_material) _material->SetFloat(Ids().size, size);
}

void UIBlurMaterialCtrl::OnStart() {
  KQ_PATCHABLE(void, this);
  // The base reads size; if this call were dropped, OnFrame would still write size, but from its
  // default.
  UIBlurMaskMaterialCtrl::OnStart();
  if (_material) mipLevel = _material->GetFloat(Ids().mipLevel);
}

void UIBlurMaterialCtrl::OnFrame() {
  KQ_PATCHABLE(void, this);
  UIBlurMaskMaterialCtrl::OnFrame();
  if (_material) _material->SetFloat(Ids().mipLevel, mipLevel);
}

void UIMatBase::OnStart() {
  KQ_PATCHABLE(void, this);
  // The material given by a template survives only if there is no image. An image replaces it,
  // even with null when the image has no material of its own.
  if (const Ref<Graphic> picture = PictureOf(Object())) _mat = MaterialOf(picture);
}

void UIMatBase::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (_mat) _mat->SetFloat(Ids().intensity, intensity);
}

void UIMat_impluseStatic::OnFrame() {
  KQ_PATCHABLE(void, this);
  UIMatBase::OnFrame();
  // The base checks the material only for its own write, so the check is needed again here.
  if (!_mat) return;
  _mat->SetFloat(Ids().jitter, Jitter);
  _mat->SetFloat(Ids().shake, Shake);
  _mat->SetFloat(Ids().colorDrift, ColorDirft);
  _mat->SetVector(Ids().maskPlacement, MaskST);
}

void UIMaterialCtrl::OnWake() {
  KQ_PATCHABLE(void, this);
  _material = MaterialOf(PictureOf(Object()));
}

void UIMaterialCtrl::OnStart() {
  KQ_PATCHABLE(void, this);
  if (!_material) return;
  const Material& material = *_material;
  mainColor = material.GetColor(Ids().mainColor);
  // Only x and y are kept, and OnFrame writes zeros for the rest: a flow of (0.1, 0.2, 3, 4)
  // becomes (0.1, 0.2, 0, 0) at the first frame.
  mainUvFlow = material.GetVector(Ids().mainUvFlow).XYZ().XY();
  SplitPlacement(material.GetVector(Ids().mainPlacement), mainTiling, mainOffset);
  SplitPlacement(material.GetVector(Ids().dissolvePlacement), dissolveTiling, dissolveOffset);
  dissolveColor = material.GetColor(Ids().dissolveColor);
  dissolveWidth = material.GetFloat(Ids().dissolveWidth);
  dissolveStrength = material.GetFloat(Ids().dissolveStrength);
  SplitPlacement(material.GetVector(Ids().maskPlacement), maskTiling, maskOffset);
}

void UIMaterialCtrl::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!_material) return;
  Material& material = *_material;
  material.SetColor(Ids().mainColor, mainColor);
  material.SetVector(Ids().mainUvFlow, {mainUvFlow.x, mainUvFlow.y, 0, 0});
  material.SetVector(Ids().mainPlacement, Placement(mainTiling, mainOffset));
  material.SetVector(Ids().dissolvePlacement, Placement(dissolveTiling, dissolveOffset));
  material.SetColor(Ids().dissolveColor, dissolveColor);
  material.SetFloat(Ids().dissolveWidth, dissolveWidth);
  material.SetFloat(Ids().dissolveStrength, dissolveStrength);
  material.SetVector(Ids().maskPlacement, Placement(maskTiling, maskOffset));
}

void Material2Animation::OnStart() {
  KQ_PATCHABLE(void, this);
  // Takes any kind of Graphic, not just images.
  _mat = MaterialOf(Object().GetComponent<Graphic>());
}

void Material2Animation::OnFrame() {
  KQ_PATCHABLE(void, this);
  // The name is looked at anew in each frame, so a change takes effect at the next one, while the
  // property named before keeps the last value written to it.
  if (_mat) _mat->SetFloat(propertyName, propertyVal);
}

KQ_DESCRIBE(UIBlurMaskMaterialCtrl) {
  type.Base<Component>();
  type.Field("size", &UIBlurMaskMaterialCtrl::size);
}

KQ_DESCRIBE(UIBlurMaterialCtrl) {
  type.Base<UIBlurMaskMaterialCtrl>();
  type.Field("mipLevel", &UIBlurMaterialCtrl::mipLevel);
}

KQ_DESCRIBE(UIMatBase) {
  type.Base<Component>();
  type.Field("intensity", &UIMatBase::intensity);
  // Listed so that a template can supply it. The other drivers do not list their material, since
  // they find it themselves.
  type.Field("_mat", &UIMatBase::_mat);
}

KQ_DESCRIBE(UIMat_impluseStatic) {
  type.Base<UIMatBase>();
  type.Field("Jitter", &UIMat_impluseStatic::Jitter);
  type.Field("Shake", &UIMat_impluseStatic::Shake);
  type.Field("ColorDirft", &UIMat_impluseStatic::ColorDirft);
  type.Field("MaskST", &UIMat_impluseStatic::MaskST);
}

KQ_DESCRIBE(UIMaterialCtrl) {
  type.Base<Component>();
  type.Field("mainColor", &UIMaterialCtrl::mainColor);
  type.Field("mainUvFlow", &UIMaterialCtrl::mainUvFlow);
  type.Field("mainTiling", &UIMaterialCtrl::mainTiling);
  type.Field("mainOffset", &UIMaterialCtrl::mainOffset);
  type.Field("dissolveTiling", &UIMaterialCtrl::dissolveTiling);
  type.Field("dissolveOffset", &UIMaterialCtrl::dissolveOffset);
  type.Field("maskTiling", &UIMaterialCtrl::maskTiling);
  type.Field("maskOffset", &UIMaterialCtrl::maskOffset);
  type.Field("dissolveColor", &UIMaterialCtrl::dissolveColor);
  type.Field("dissolveWidth", &UIMaterialCtrl::dissolveWidth);
  type.Field("dissolveStrength", &UIMaterialCtrl::dissolveStrength);
}

KQ_DESCRIBE(Material2Animation) {
  type.Base<Component>();
  type.Field("propertyName", &Material2Animation::propertyName);
  type.Field("propertyVal", &Material2Animation::propertyVal);
}

}  // namespace kq
