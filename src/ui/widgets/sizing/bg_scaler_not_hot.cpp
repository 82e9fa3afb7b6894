/*
 * Resizes its object to cover a canvas, at the start, when the picture size is updated and when
 * the canvas scaler's match value changes. Scaler does the whole computation and stores the match
 * value it used, which the frame update compares with the current one. The canvas is looked up by
 * name while none is held, then kept.
 */
#include "ui/widgets/sizing/bg_scaler_not_hot.h"

#include "core/platform/kq_util_platform.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/scene.h"

namespace kq {

void BGScalerNotHot::OnStart() {
  KQ_PATCHABLE(void, this);
  Scaler();
}

void BGScalerNotHot::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!_canvasScaler) return;
  // In the editor it runs each frame, so changes to the fields or the canvas show at once.
  if (KQUtilPlatform::IsEditor() || std::abs(_canvasScaler->match - _lastMatchVal) > 0.01f) Scaler();
}

void BGScalerNotHot::Scaler() {
  KQ_PATCHABLE(void, this);
  if (const Ref<SceneObject> named = defaultCanvas ? nullptr : Scenes::Find("Canvas"))
    defaultCanvas = named->GetComponent<Canvas>();
  _canvasScaler = defaultCanvas ? defaultCanvas->Object().GetComponent<CanvasScaler>() : nullptr;
  if (!_canvasScaler) throw MissingObjectError("there is no canvas with a scaler that is called \"Canvas\"");
  _lastMatchVal = _canvasScaler->match;
  // A match value that was changed in this very frame has not resized the canvas yet.
  defaultCanvas->Fit();

  const Vector2 picture = textureOriginSize;
  if (!(picture.x > 0 && picture.y > 0)) return;
  const Vector2 canvas = defaultCanvas->GetRectTransform().Size();
  const float aspect = picture.x / picture.y;
  // The tight axis is the one that fits exactly, while the other overflows. A 2048 x 1024 picture
  // on a 1920 x 1080 canvas has aspect 2 against 1.78, so the height becomes 1080 and the width
  // 2160. Rounding up avoids a gap at the edge.
  const int tight = aspect > canvas.x / canvas.y ? 1 : 0;
  Vector2 size;
  size[tight] = std::ceil(canvas[tight]);
  size[1 - tight] = std::ceil(picture[1 - tight] * size[tight] / picture[tight]);
  Object().RequireRectTransform().SetSize(size + Vector2{aspect, 1} * static_cast<float>(extraSize));
}

void BGScalerNotHot::UpdateSize(Vector2 size) {
  KQ_PATCHABLE(void, this, size);
  // The frame update watches the match value, not this size, so Scaler has to be called here.
  textureOriginSize = size;
  Scaler();
}

KQ_DESCRIBE(BGScalerNotHot) {
  type.Base<Component>();
  type.Field("textureOriginSize", &BGScalerNotHot::textureOriginSize);
  type.Field("extraSize", &BGScalerNotHot::extraSize);
  type.Method("Scaler", &BGScalerNotHot::Scaler);
  type.Method("UpdateSize", &BGScalerNotHot::UpdateSize, {"size"});
}

}  // namespace kq
