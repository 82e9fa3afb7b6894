#pragma once

#include "engine/ui/ui_component.h"

namespace vexa {

/// Fades or switches off everything at and below its object. Groups above it count as well.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

  /// Whether the controls answer.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);

  /// Whether every running group at and above the object has `flag` set.
  static bool AllAllow(const SceneObject& object, bool (*flag)(const CanvasGroup&));

  /// When false, the pointer reaches what lies behind.
  bool blocksRaycasts = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshControls();

  float _alpha = 1;
  bool _interactable = true;
};

}  // namespace vexa
