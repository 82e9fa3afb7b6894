/*
 * Flips a two-state control on a click or submit, fades its checkmark and keeps a group to one
 * active member. The state changes only in Set, which settles it with the group before the
 * checkmark fades and listeners hear of it. SetGroup, OnEnable and OnDisable keep the group's list
 * in step with which toggles run.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/base/registry/describe.h"

namespace vexa {

void Toggle::SetCheckmark(const Ref<Graphic>& checkmark) {
  _checkmark = checkmark;
  if (IsRunning()) ShowCheckmark(0);
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
  // Must come before _group changes, or the old group would keep this toggle in its list.
  LeaveGroup();
  _group = group;
  if (IsRunning()) JoinGroup();
}

void Toggle::OnClick(const PointerEventPtr&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnSubmit(const UiEventPtr&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  JoinGroup();
  ShowCheckmark(0);
}

void Toggle::OnDisable() {
  LeaveGroup();
  Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
  // Stored before the group is consulted, since ActiveToggle reads it. When B comes on while A is
  // on, B already counts as active, so A may go off.
  if (std::exchange(_isOn, on) == on) return;
  if (_group && _group->IsRunning() && IsRunning()) {
    if (on) {
      _group->SwitchOffAllBut(*this, notify);
    } else if (!_group->allowSwitchOff && !_group->ActiveToggle()) {
      // Switching off the only one that is on ends here: it stays on, with no fade and no event.
      _isOn = true;
      return;
    }
  }
  ShowCheckmark(fadeSeconds);
  if (notify && Object().GetScene()) onValueChanged.RaiseGuarded(_isOn);
}

void Toggle::ShowCheckmark(float seconds) {
  if (_checkmark) _checkmark->FadeTint(Color::White().WithAlpha(_isOn ? 1 : 0), seconds);
}

void Toggle::JoinGroup() {
  if (!_group) return;
  _group->_toggles.emplace_back(this);
  // If two toggles are on, the later to join stays on and the earlier goes off.
  if (_isOn) _group->SwitchOffAllBut(*this, true);
}

void Toggle::LeaveGroup() {
  if (_group) std::erase(_group->_toggles, this);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
  const auto found = std::find_if(_toggles.begin(), _toggles.end(),
                                  [](const Ref<Toggle>& each) { return each && each->IsOn(); });
  return found != _toggles.end() ? *found : nullptr;
}

void ToggleGroup::SwitchOffAllBut(const Toggle& chosen, bool notify) {
  // Goes over a copy, since listeners may make toggles join or leave and so change _toggles.
  for (const Ref<Toggle>& toggle : std::vector(_toggles)) {
    if (!toggle || toggle == &chosen) continue;
    if (notify) {
      toggle->SetIsOn(false);
    } else {
      toggle->SetIsOnQuietly(false);
    }
  }
}

VEXA_DESCRIBE(Toggle) {
  type.Base<Selectable>();
  type.Field("isOn", &Toggle::IsOn, &Toggle::SetIsOn);
  type.Field("checkmark", &Toggle::Checkmark, &Toggle::SetCheckmark);
  type.Field("group", &Toggle::Group, &Toggle::SetGroup);
  type.Field("fadeSeconds", &Toggle::fadeSeconds);
  type.Event("onValueChanged", &Toggle::onValueChanged);
  type.Method("SetIsOnQuietly", &Toggle::SetIsOnQuietly, {"on"});
}

VEXA_DESCRIBE(ToggleGroup) {
  type.Base<Component>();
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  type.Property("activeToggle", &ToggleGroup::ActiveToggle);
}

}  // namespace vexa
