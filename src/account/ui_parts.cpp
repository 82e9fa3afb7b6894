#include "account/ui_parts.h"

#include "account/text_language.h"
#include "engine/assets/asset_source.h"
#include "engine/base/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"

namespace kq {

Ref<SceneObject> InstantiateBuiltin(const std::string& path, const Ref<Transform>& parent) {
  const Ref<SceneObject> original = BuiltinResources().Load<SceneObject>(path);
  if (!original) throw FileError(path, "there is no such template");
  return Instantiate(*original, parent);
}

void ResetRect(SceneObject& object) {
  const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  rect->SetLocalPosition({});
  rect->SetSizeDelta({});
  rect->SetLocalScale(Vector3::One());
  rect->SetLocalEulerAngles({});
}

void ShowThroughUiCamera(Canvas& canvas) {
  const Ref<SceneObject> holder = Scenes::Find("CameraUI");
  canvas.SetMode(CanvasMode::Camera);
  canvas.SetCamera(holder ? holder->GetComponent<Camera>() : nullptr);
  canvas.SetSortingLayer("Top");
}

std::string LangWithNumber(const std::string& key, int number) {
  return text::ReplaceAll(KQSDKTextLanguage::GetLang(key), "#", std::to_string(number));
}

}  // namespace kq
