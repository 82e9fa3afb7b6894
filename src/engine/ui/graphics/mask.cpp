/*
 * Reports a structure change to Scenes whenever a mask goes on or off, after making sure on
 * enabling that its object has a rectangle.
 */
#include "engine/ui/graphics/mask.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/scene.h"

namespace vexa {

void MaskBase::OnEnable() {
  Object().RequireRectTransform();
  Scenes::NoteStructureChange();
}

void MaskBase::OnDisable() {
  Scenes::NoteStructureChange();
}

VEXA_DESCRIBE(RectMask) {
  type.Base<UiComponent>();
}

VEXA_DESCRIBE(Mask) {
  type.Base<UiComponent>();
  type.Field("showGraphic", &Mask::showGraphic);
}

}  // namespace vexa
