#pragma once

#include <string>

#include "core/kq.h"
#include "engine/scene/scene_object.h"

namespace vexa {
class Canvas;
class Image;
class InputField;
class Text;
}  // namespace vexa

// What the SDK's views and overlays have in common.

namespace kq {

/// Copies a built-in template. Throws a FileError when it is missing.
Ref<SceneObject> InstantiateBuiltin(const std::string& path, const Ref<Transform>& parent = nullptr);

/// Copies the template of "KQSDKLoginPrefabs" that is named after the class, and gives its T.
template <class T>
Ref<T> InstantiateSdk(const std::string& name, const Ref<Transform>& parent = nullptr) {
  return InstantiateBuiltin("KQSDKLoginPrefabs/" + name, parent)
      ->GetComponentInChildren<T>(Inactive::Include);
}

/// Takes away the object's own offset, size, scale and rotation, so that its anchors alone place it.
void ResetRect(SceneObject& object);

/// Puts the canvas on the layer "Top" of the camera called "CameraUI", or over everything if there is none.
void ShowThroughUiCamera(Canvas& canvas);

/// The service's text of that key, with a number in place of each "#".
std::string LangWithNumber(const std::string& key, int number);

}  // namespace kq
