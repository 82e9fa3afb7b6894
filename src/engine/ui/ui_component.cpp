/*
 * Describes UiComponent and Alignment to the registry, under the names given here.
 */
#include "engine/ui/ui_component.h"

#include "engine/base/registry/describe.h"

namespace vexa {

VEXA_DESCRIBE(UiComponent) {
  type.Base<Component>();
  // Reading this can change the object, as the getter adds a rectangle where there is none.
  type.Property("rectTransform", &UiComponent::GetRectTransform);
}

VEXA_DESCRIBE(Alignment) {
  using enum Alignment;
  type.Values({{"UpperLeft", UpperLeft},
               {"UpperCenter", UpperCenter},
               {"UpperRight", UpperRight},
               {"MiddleLeft", MiddleLeft},
               {"MiddleCenter", MiddleCenter},
               {"MiddleRight", MiddleRight},
               {"LowerLeft", LowerLeft},
               {"LowerCenter", LowerCenter},
               {"LowerRight", LowerRight}});
}

}  // namespace vexa
