/*
 * Keeps the flags for hovered, pressed and selected, and turns them into a tint or a sprite on a
 * target graphic. The pointer and selection handlers change a flag and call RefreshLook, which
 * leads to ShowState; that picks the look by asking afresh whether the control is interactable.
 * The selection itself belongs to the event system, and _selected mirrors it.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/image.h"

namespace vexa {

void Selectable::SetInteractable(bool interactable) {
  if (std::exchange(_interactable, interactable) == interactable) return;
  // The switch is already off here, so whoever hears of the lost selection finds the control not
  // interactable.
  if (!interactable && _selected) EventSystem::Current().Select(nullptr);
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  return _interactable && IsRunning() &&
         CanvasGroup::AllAllow(Object(), [](const CanvasGroup& group) { return group.Interactable(); });
}

void Selectable::Select() {
  EventSystem::Current().Select(Object());
}

void Selectable::SetTransition(Transition transition) {
  // Has to run while the old transition is still set, as ClearLook undoes only what that
  // transition does. Afterwards a leftover tint or sprite would stay on the graphic.
  ClearLook();
  _transition = transition;
  ShowState(true);
}

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
  // Frees the old graphic from its tint or sprite before the control lets go of it.
  ClearLook();
  _targetGraphic = graphic;
  ShowState(true);
}

void Selectable::SetColors(const StateColors& colors) {
  _colors = colors;
  ShowState(true);
}

void Selectable::OnPointerEnter(const PointerEventPtr&) {
  _hovered = true;
  RefreshLook();
}

void Selectable::OnPointerExit(const PointerEventPtr&) {
  _hovered = false;
  RefreshLook();
}

void Selectable::OnPointerDown(const PointerEventPtr&) {
  if (IsInteractable()) Select();
  // Recorded even if the control is not interactable; IsPressed and the look check that
  // separately.
  _pressed = true;
  RefreshLook();
}

void Selectable::OnPointerUp(const PointerEventPtr&) {
  _pressed = false;
  RefreshLook();
}

void Selectable::OnSelect(const UiEventPtr&) {
  _selected = true;
  RefreshLook();
}

void Selectable::OnDeselect(const UiEventPtr&) {
  _selected = false;
  RefreshLook();
}

void Selectable::OnEnable() {
  if (!_targetGraphic) _targetGraphic = Object().GetComponent<Graphic>();
  // OnDisable has cleared the flag, and an object that is still selected need not get a new
  // OnSelect, so the event system is asked.
  _selected = EventSystem::Current().Selected() == &Object();
  ShowState(true);
}

void Selectable::OnDisable() {
  _hovered = _pressed = _selected = false;
  ClearLook();
}

void Selectable::OnParentChanged() {
  // The new ancestors may bring other canvas groups, which can change whether the control is
  // interactable.
  RefreshLook();
}

// The first match wins: a control that is selected and hovered shows the selected colour, and one
// that is also pressed shows the pressed colour.
Color Selectable::StateColor() const {
  if (!IsInteractable()) return _colors.disabled;
  if (_pressed) return _colors.pressed;
  if (_selected) return _colors.selected;
  return _hovered ? _colors.hovered : _colors.normal;
}

// Selection has no sprite of its own. Null stands for the image's own sprite.
Ref<Sprite> Selectable::StateSprite() const {
  if (!IsInteractable()) return disabledSprite;
  if (_pressed) return pressedSprite;
  return _hovered ? hoveredSprite : nullptr;
}

void Selectable::ShowState(bool atOnce) {
  // A control that is not running shows nothing yet; OnEnable catches up. The fade applies to
  // tints only, and a target that is not an image ignores sprite swaps.
  if (!IsRunning() || !_targetGraphic) return;
  if (_transition == Transition::ColorTint)
    _targetGraphic->FadeTint(StateColor(), atOnce ? 0 : _colors.fadeSeconds);
  const Ref<Image> image = _transition == Transition::SpriteSwap ? _targetGraphic.As<Image>() : nullptr;
  if (image) image->SetOverrideSprite(StateSprite());
}

// Does not ask whether the control runs, since OnDisable relies on it to restore the graphic.
void Selectable::ClearLook() {
  if (!_targetGraphic) return;
  if (_transition == Transition::ColorTint) _targetGraphic->FadeTint(Color::White(), 0);
  const Ref<Image> image = _transition == Transition::SpriteSwap ? _targetGraphic.As<Image>() : nullptr;
  if (image) image->SetOverrideSprite(nullptr);
}

VEXA_DESCRIBE(Transition) {
  type.Values({{"None", Transition::None},
               {"ColorTint", Transition::ColorTint},
               {"SpriteSwap", Transition::SpriteSwap}});
}

VEXA_DESCRIBE(StateColors) {
  type.Struct();
  type.Field("normal", &StateColors::normal);
  type.Field("hovered", &StateColors::hovered);
  type.Field("pressed", &StateColors::pressed);
  type.Field("selected", &StateColors::selected);
  type.Field("disabled", &StateColors::disabled);
  type.Field("fadeSeconds", &StateColors::fadeSeconds);
}

VEXA_DESCRIBE(Selectable) {
  type.Base<UiComponent>();
  type.Field("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
  type.Field("transition", &Selectable::GetTransition, &Selectable::SetTransition);
  type.Field("targetGraphic", &Selectable::TargetGraphic, &Selectable::SetTargetGraphic);
  type.Field("colors", &Selectable::Colors, &Selectable::SetColors);
  // The sprites are plain members, so a new one appears at the next change of state or call of
  // RefreshLook, while the fields above take effect through their setters.
  type.Field("hoveredSprite", &Selectable::hoveredSprite);
  type.Field("pressedSprite", &Selectable::pressedSprite);
  type.Field("disabledSprite", &Selectable::disabledSprite);
  type.Property("isPressed", &Selectable::IsPressed);
  type.Property("isSelected", &Selectable::IsSelected);
  type.Method("IsInteractable", &Selectable::IsInteractable);
  type.Method("Select", &Selectable::Select);
}

}  // namespace vexa
