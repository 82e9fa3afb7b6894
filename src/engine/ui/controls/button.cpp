/*
 * Turns a pointer click or a submit into the same event, and ignores both while the button is not
 * interactable.
 */
#include "engine/ui/controls/button.h"

#include "engine/base/registry/describe.h"

namespace vexa {

void Button::OnClick(const PointerEventPtr&) {
  if (IsInteractable()) onClick.RaiseGuarded();
}

void Button::OnSubmit(const UiEventPtr&) {
  if (IsInteractable()) onClick.RaiseGuarded();
}

VEXA_DESCRIBE(Button) {
  type.Base<Selectable>();
  type.Event("onClick", &Button::onClick);
}

}  // namespace vexa
