/*
 * Adds to Selectable an event that a click and a submit raise alike.
 */
#pragma once

#include "engine/ui/controls/selectable.h"

namespace vexa {

class Button : public Selectable, public ClickHandler, public SubmitHandler {
 public:
  void OnClick(const PointerEventPtr& event) override;
  void OnSubmit(const UiEventPtr& event) override;

  Event<> onClick;
};

}  // namespace vexa
