#pragma once

#include "engine/ui/controls/selectable.h"

namespace vexa {

class ToggleGroup;

class Toggle : public Selectable, public ClickHandler, public SubmitHandler {
 public:
  bool IsOn() const { return _isOn; }
  /// Raises onValueChanged if that is a change. The last toggle of a group may refuse to go off.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnQuietly(bool on) { Set(on, false); }

  /// Shows while the toggle is on.
  const Ref<Graphic>& Checkmark() const { return _checkmark; }
  void SetCheckmark(const Ref<Graphic>& checkmark);

  const Ref<ToggleGroup>& Group() const { return _group; }
  void SetGroup(const Ref<ToggleGroup>& group);

  void OnClick(const PointerEventPtr& event) override;
  void OnSubmit(const UiEventPtr& event) override;

  /// How long the checkmark takes to come and go.
  float fadeSeconds = 0.1f;
  Event<bool> onValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowCheckmark(float seconds);
  void JoinGroup();
  void LeaveGroup();

  bool _isOn = false;
  Ref<Graphic> _checkmark;
  Ref<ToggleGroup> _group;
};

/// Of the running toggles that name this group, at most one is on.
class ToggleGroup : public Component {
 public:
  /// Missing when all are off.
  Ref<Toggle> ActiveToggle() const;

  /// Whether the one that is on may be switched off.
  bool allowSwitchOff = false;

 private:
  friend class Toggle;

  void SwitchOffAllBut(const Toggle& chosen, bool notify);

  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace vexa
