/*
 * Holds two small controls that show one of two objects at a time. The switch keeps its own state:
 * a click on either button goes through SwitchTo, which updates the buttons and then tells the
 * listeners, while code that calls SetIsON directly changes the state silently. The panel pair
 * keeps no state and follows the value that a Toggle on the same object reports.
 */
#include "ui/widgets/controls/switches.h"

#include "core/utils/kq_utils.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/controls/toggle.h"
#include "ui/widgets/event_object.h"

namespace kq {

bool SwitchController::IsON() const {
  KQ_PATCHABLE(bool, this);
  return _isON;
}

void SwitchController::SetIsON(bool value) {
  KQ_PATCHABLE(void, this, value);
  _isON = value;
  (value ? BtnON : BtnOFF)->SetActive(true);
  (value ? BtnOFF : BtnON)->SetActive(false);
}

std::string SwitchController::Title() const {
  KQ_PATCHABLE(std::string, this);
  return _title;
}

void SwitchController::SetTitle(const std::string& value) {
  KQ_PATCHABLE(void, this, value);
  _title = value;
  // The label shows what KQUtils::Text makes of the value, while Title returns the value as it was
  // given.
  TxtTitle->SetText(KQUtils::Text(TxtTitle, value, true));
}

std::shared_ptr<SwitchController::SwitchChangeEvent> SwitchController::OnSwitchChange() const {
  KQ_PATCHABLE(std::shared_ptr<SwitchChangeEvent>, this);
  return _onSwitchChange;
}

// Null is accepted and means that clicks are not reported, as SwitchTo checks for it.
void SwitchController::SetOnSwitchChange(std::shared_ptr<SwitchChangeEvent> value) {
  KQ_PATCHABLE(void, this, value);
  _onSwitchChange = std::move(value);
}

void SwitchController::OnBtnClickOn() {
  KQ_PATCHABLE(void, this);
  SwitchTo(false);
}

void SwitchController::OnBtnClickOff() {
  KQ_PATCHABLE(void, this);
  SwitchTo(true);
}

void SwitchController::SwitchTo(bool on) {
  KQ_PATCHABLE(void, this, on);
  // The state and the buttons change before the event, so a listener that reads IsON sees the new
  // value.
  SetIsON(on);
  if (_onSwitchChange) _onSwitchChange->Raise(on);
}

void SwitchPanels::OnWake() {
  KQ_PATCHABLE(void, this);
  // The Toggle has to sit on this same object. Menu and Panel are first set when it reports a
  // value, so until then they stay as the scene has them.
  Object().GetComponent<Toggle>()->onValueChanged.Add(this, &SwitchPanels::OnToggleClick);
}

void SwitchPanels::OnToggleClick(bool isActive) {
  KQ_PATCHABLE(void, this, isActive);
  Menu->SetActive(isActive);
  Panel->SetActive(!isActive);
}

KQ_DESCRIBE(SwitchController::SwitchChangeEvent) {
  // The helper supplies the constructor and the listener methods; bool is the argument that Invoke
  // takes and listeners receive.
  DescribeEventObject<bool>(type);
}

KQ_DESCRIBE(SwitchController) {
  using Self = SwitchController;
  type.Base<Selectable>();
  type.Field("BtnON", &Self::BtnON);
  type.Field("BtnOFF", &Self::BtnOFF);
  type.Field("TxtTitle", &Self::TxtTitle);
  type.Field("_isON", &Self::_isON).NativeOnly();
  type.Field("_title", &Self::_title).NativeOnly();
  type.Property("IsON", &Self::IsON, &Self::SetIsON);
  type.Property("Title", &Self::Title, &Self::SetTitle);
  type.Property("OnSwitchChange", &Self::OnSwitchChange, &Self::SetOnSwitchChange);
  type.Method("OnBtnClickOn", &Self::OnBtnClickOn);
  type.Method("OnBtnClickOff", &Self::OnBtnClickOff);
}

KQ_DESCRIBE(SwitchPanels) {
  type.Base<Component>();
  type.Field("Menu", &SwitchPanels::Menu);
  type.Field("Panel", &SwitchPanels::Panel);
  type.Method("OnToggleClick", &SwitchPanels::OnToggleClick, {"isActive"});
}

}  // namespace kq
