#pragma once

#include "core/utils/kq_utils.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/text/text.h"

// What all kinds of alert do to their objects.
namespace kq::alert {

/// A caller's text goes through the hook that patches localise by.
inline void ShowText(const Ref<Text>& label, std::string_view text) {
  label->SetText(KQUtils::Text(label, text, true));
}

/// Over the other alerts, and over the account SDK's screens, whose failures alerts report.
inline void BringToFront(SceneObject& object) {
  constexpr int kSortingOrder = 900;
  object.GetTransform().SetSiblingIndex(INT32_MAX);
  object.GetOrAddComponent<GraphicRaycaster>();
  Canvas& canvas = *object.GetOrAddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayer("Top");
  canvas.SetSortingOrder(kSortingOrder);
  // Among equals, the canvas that was enabled last is in front.
  canvas.SetEnabled(false);
  canvas.SetEnabled(true);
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
