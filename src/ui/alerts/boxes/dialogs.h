#pragma once

#include "engine/ui/graphics/image.h"
#include "ui/alerts/alert_manager.h"

namespace vexa {
class Text;
}

namespace kq {

/// What both dialogs are: a message over a mask, with OK and Cancel, OK alone, or no button.
class AlertDialog : public Component {
 public:
  void Show(const std::string& msg, const std::string& title, bool isModal, KQCallBackVoid fOnOk,
            KQCallBackVoid fOnCancel, const ButtonLabel& btnOkLabel = "",
            const ButtonLabel& btnCancleLabel = "");
  /// Always modal.
  void Show(const std::string& msg, const std::string& title, KQCallBackVoid fOnOk,
            const ButtonLabel& btnOkLabel = "");
  /// Never modal, since only the mask can close it.
  void Show(const std::string& msg);

  // The template wires these.
  void OnBtnClickOk();
  void OnBtnClickCancel();
  void OnBtnClickMask();

  Ref<vexa::Text> TitleText;
  Ref<SceneObject> BtnOk;
  Ref<SceneObject> BtnCancel;
  Ref<vexa::Text> OKBtnText;
  Ref<vexa::Text> CancelBtnText;
  Ref<SceneObject> CancelMask;
  Ref<vexa::Text> LabelContent;
  Ref<RawImage> BgImage;
  KQCallBackVoid onOk;
  KQCallBackVoid onCancel;

 protected:
  AlertDialog() = default;

  /// Hides all that a show may or may not need.
  virtual void initActive();
  virtual void ShowOkLabel(const ButtonLabel& label) = 0;
  virtual void ShowCancelLabel(const ButtonLabel& label) = 0;

 private:
  void Begin(const std::string& msg, bool isModal, KQCallBackVoid fOnOk, KQCallBackVoid fOnCancel);
  void ShowTitleAndOk(const std::string& title, const ButtonLabel& btnOkLabel);
  void Open();

  bool _isModal = true;
};

/// The dialog whose unnamed buttons get the current language's "OK" and "Cancel".
class AlertBox final : public AlertDialog {
 public:
  static Ref<AlertBox> GetInstance();

  Ref<SceneObject> Text;

 private:
  void ShowOkLabel(const ButtonLabel& label) override;
  void ShowCancelLabel(const ButtonLabel& label) override;

  static inline Ref<AlertBox> _instance;
};

/// The dialog whose OK button can be locked for some real seconds, which its label counts down.
class AlertDelayBox final : public AlertDialog {
 public:
  static Ref<AlertDelayBox> GetInstance();

  using AlertDialog::Show;
  void Show(const std::string& msg, const std::string& title, int DelayTime, KQCallBackVoid fOnOk,
            const ButtonLabel& btnOkLabel = "");
  void Show(const std::string& msg, const std::string& title, int DelayTime, bool isModal,
            KQCallBackVoid fOnOk, KQCallBackVoid fOnCancel, const ButtonLabel& btnOkLabel = "",
            const ButtonLabel& btnCancleLabel = "");

  Ref<SceneObject> OKMask;
  Ref<Image> BtnOkImage;
  Ref<RawImage> OKMaskRawImage;

 private:
  void OnEnable() override;
  void initActive() override;
  void ShowOkLabel(const ButtonLabel& label) override;
  void ShowCancelLabel(const ButtonLabel& label) override;

  void StartCountdown(int seconds, const ButtonLabel& btnOkLabel);
  void ShowDelayTime();
  Routine DelayTime();
  void SetOkLocked(bool locked);

  static inline Ref<AlertDelayBox> _instance;
  std::string _btnOkLabel;
  /// Seconds left.
  int dis = 0;
  RoutineHandle _countdown;
};

}  // namespace kq
