#pragma once

#include "core/kq.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text.h"

namespace kq {

/// An on/off switch made of two buttons, of which one shows. The template wires their clicks.
class SwitchController : public Selectable {
  KQ_DESCRIBED(SwitchController);

 public:
  /// Listeners as an object, which hot code may replace or share between switches.
  struct SwitchChangeEvent : Event<bool> {};

  bool IsON() const;
  /// Raises no event.
  void SetIsON(bool value);
  std::string Title() const;
  void SetTitle(const std::string& value);
  std::shared_ptr<SwitchChangeEvent> OnSwitchChange() const;
  void SetOnSwitchChange(std::shared_ptr<SwitchChangeEvent> value);

  /// The ON button was clicked, which switches off.
  void OnBtnClickOn();
  void OnBtnClickOff();

  Ref<SceneObject> BtnON;
  Ref<SceneObject> BtnOFF;
  Ref<Text> TxtTitle;

 private:
  void SwitchTo(bool on);

  bool _isON = false;
  std::string _title = "开关";
  std::shared_ptr<SwitchChangeEvent> _onSwitchChange = std::make_shared<SwitchChangeEvent>();
};

/// Shows `Menu` while the toggle on its object is on, and `Panel` while it is off.
class SwitchPanels : public Component {
 public:
  void OnToggleClick(bool isActive);

  Ref<SceneObject> Menu;
  Ref<SceneObject> Panel;

 private:
  void OnWake() override;
};

}  // namespace kq
