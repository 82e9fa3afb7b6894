#pragma once

#include "engine/gfx/sprite.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/graphic.h"

namespace vexa {

/// How a control shows its state on its target graphic.
enum class Transition { None, ColorTint, SpriteSwap };

struct StateColors {
  Color normal = Color::White();
  Color hovered{0.96f, 0.96f, 0.96f};
  Color pressed{0.78f, 0.78f, 0.78f};
  Color selected{0.96f, 0.96f, 0.96f};
  Color disabled{0.7f, 0.7f, 0.7f, 0.6f};
  float fadeSeconds = 0.1f;
};

/// The base of the controls: it can be hovered, pressed, selected and switched off, and shows which.
class Selectable : public UiComponent, public HoverHandler, public PressHandler, public SelectionHandler {
 public:
  /// The control's own switch.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// It runs, and neither its own switch nor a canvas group has turned it off.
  bool IsInteractable() const;

  /// A pointer went down on it and has not been lifted.
  bool IsPressed() const { return _pressed && IsInteractable(); }
  bool IsSelected() const { return _selected; }
  void Select();

  Transition GetTransition() const { return _transition; }
  void SetTransition(Transition transition);
  /// By default the graphic of the control's own object.
  const Ref<Graphic>& TargetGraphic() const { return _targetGraphic; }
  void SetTargetGraphic(const Ref<Graphic>& graphic);
  const StateColors& Colors() const { return _colors; }
  void SetColors(const StateColors& colors);

  /// Shows the present state again, after something that it depends on has changed.
  void RefreshLook() { ShowState(false); }

  void OnPointerEnter(const PointerEventPtr& event) override;
  void OnPointerExit(const PointerEventPtr& event) override;
  void OnPointerDown(const PointerEventPtr& event) override;
  void OnPointerUp(const PointerEventPtr& event) override;
  void OnSelect(const UiEventPtr& event) override;
  void OnDeselect(const UiEventPtr& event) override;

  /// For SpriteSwap. Where one is missing, the image keeps its own.
  Ref<Sprite> hoveredSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> disabledSprite;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  void ShowState(bool atOnce);
  void ClearLook();
  Color StateColor() const;
  Ref<Sprite> StateSprite() const;

  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  Ref<Graphic> _targetGraphic;
  StateColors _colors;
  bool _hovered = false;
  bool _pressed = false;
  bool _selected = false;
};

}  // namespace vexa
