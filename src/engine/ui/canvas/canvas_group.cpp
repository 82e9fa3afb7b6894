/*
 * Lets a group fade its subtree, silence its controls or let the pointer through. Interactability
 * is pushed to the controls when it changes, whereas alpha is simply stored, as CanvasContents
 * reads it for every frame's draws.
 */
#include "engine/ui/canvas/canvas_group.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/selectable.h"

namespace vexa {

void CanvasGroup::SetInteractable(bool interactable) {
  if (std::exchange(_interactable, interactable) != interactable) RefreshControls();
}

// Walks to the root and stops at the first group that refuses. Groups that are not running have no
// say, and without any group the answer is true.
bool CanvasGroup::AllAllow(const SceneObject& object, bool (*flag)(const CanvasGroup&)) {
  for (const SceneObject* at = &object; at; at = ParentOf(*at)) {
    if (const CanvasGroup* group = FindRunning<CanvasGroup>(*at); group && !flag(*group)) return false;
  }
  return true;
}

void CanvasGroup::OnEnable() {
  Scenes::NoteStructureChange();
  if (!_interactable) RefreshControls();
}

void CanvasGroup::OnDisable() {
  Scenes::NoteStructureChange();
  if (!_interactable) RefreshControls();
}

void CanvasGroup::RefreshControls() {
  for (const Ref<Selectable>& control : Object().GetComponentsInChildren<Selectable>()) {
    if (control) control->RefreshLook();
  }
}

VEXA_DESCRIBE(CanvasGroup) {
  type.Base<Component>();
  type.Field("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
  type.Field("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace vexa
