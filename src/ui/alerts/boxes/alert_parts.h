#pragma once

#include "core/utils/kq_utils.h"
#include "engine/ui/text/text.h"

// What all kinds of alert do to their objects.
namespace kq::alert {

/// A caller's text goes through the hook that patches localise by.
inline void ShowText(const Ref<Text>& label, std::string_view text) {
  label->SetText(KQUtils::Text(label, text, true));
}

inline void BringToFront(SceneObject& object) {
  object.GetTransform().SetSiblingIndex(INT32_MAX);
}

inline void FillAnchors(SceneObject& object) {
  object.RequireRectTransform().SetOffsets({}, {});
}

inline void FillParent(SceneObject& object) {
  RectTransform& rect = object.RequireRectTransform();
  rect.SetAnchorMin(Vector2::Zero());
  rect.SetAnchorMax(Vector2::One());
  FillAnchors(object);
}

}  // namespace kq::alert
