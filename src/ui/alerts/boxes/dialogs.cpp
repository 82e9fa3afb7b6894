/*
 * Shows message dialogs and reports which button closed them. Each concrete dialog keeps one
 * object in a static reference and reuses it, so a show first wipes what the last one left and
 * then switches on only what it needs. The order is fixed: Begin resets through the virtual
 * initActive and stores the callbacks, title and labels follow, and Open activates the object. The
 * subclasses decide how buttons are labelled; the delayed one also locks OK and counts down with a
 * routine that is started anew for each second.
 */
#include "ui/alerts/boxes/dialogs.h"

#include "data/language/kq_language_builtin.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"
#include "ui/alerts/boxes/alert_parts.h"

namespace kq {
namespace {

// Switched off right after creation, so that nothing is seen until Open activates it. On failure
// the caller's static reference stays empty, and the next GetInstance tries again.
template <class Dialog>
Ref<Dialog> CreateHidden(const std::string& templateName) {
  Ref<Dialog> dialog = AlertManager::InstantiateAlert<Dialog>(templateName);
  if (!dialog) return nullptr;
  dialog->Object().SetActive(false);
  alert::FillAnchors(dialog->Object());
  return dialog;
}

// A label left at its default is replaced by the built-in string. A label without a value is
// unequal to that default, so it gets the fallback of value_or and not the built-in word.
void ShowLabelOrBuiltin(const Ref<Text>& text, const ButtonLabel& label, const char* key) {
  alert::ShowText(text, label == "" ? KQLanguageBuiltin::GetLoadedString(key) : label.value_or(""));
  text->Object().SetActive(true);
}

// Text and mask share one flag and so appear or vanish together. A label without a value counts as
// given here.
void ShowLabelIfGiven(const Ref<Text>& text, const ButtonLabel& label, SceneObject& mask) {
  const bool given = label != "";
  if (given) alert::ShowText(text, label.value_or(""));
  text->Object().SetActive(given);
  mask.SetActive(given);
}

}  // namespace

void AlertDialog::Show(const std::string& msg, const std::string& title, bool isModal, KQCallBackVoid fOnOk,
                       KQCallBackVoid fOnCancel, const ButtonLabel& btnOkLabel,
                       const ButtonLabel& btnCancleLabel) {
  KQ_PATCHABLE(void, this, msg, title, isModal, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
  // Has to come first: it hides the title and both buttons, so anything switched on earlier would
  // vanish again.
  Begin(msg, isModal, fOnOk, fOnCancel);
  ShowTitleAndOk(title, btnOkLabel);
  BtnCancel->SetActive(true);
  ShowCancelLabel(btnCancleLabel);
  Open();
}

void AlertDialog::Show(const std::string& msg, const std::string& title, KQCallBackVoid fOnOk,
                       const ButtonLabel& btnOkLabel) {
  KQ_PATCHABLE(void, this, msg, title, fOnOk, btnOkLabel);
  // Modal, so a click on the mask does not reach the null cancel callback; the Cancel button stays
  // hidden.
  Begin(msg, true, fOnOk, nullptr);
  ShowTitleAndOk(title, btnOkLabel);
  Open();
}

void AlertDialog::Show(const std::string& msg) {
  KQ_PATCHABLE(void, this, msg);
  Begin(msg, false, nullptr, nullptr);
  Open();
}

// If the dialog is still open from an earlier show, that show's callbacks are replaced here
// without being called.
void AlertDialog::Begin(const std::string& msg, bool isModal, KQCallBackVoid fOnOk,
                        KQCallBackVoid fOnCancel) {
  KQ_PATCHABLE(void, this, msg, isModal, fOnOk, fOnCancel);
  Log::Info("{}.Show: {}", GetClass().name, msg);
  // Virtual: for AlertDelayBox this also ends a running countdown and unlocks OK.
  initActive();
  onOk = std::move(fOnOk);
  onCancel = std::move(fOnCancel);
  _isModal = isModal;
  alert::ShowText(LabelContent, msg);
  // A long message that came before may have been scrolled.
  if (const auto view = LabelContent->Object().GetComponentInParent<ScrollView>(); view && view->content) {
    // Stopped before the content is put back, or a scroll still under way could carry it off
    // again.
    view->StopMovement();
    view->content->SetAnchoredPosition({});
  }
}

void AlertDialog::initActive() {
  KQ_PATCHABLE(void, this);
  for (const auto& text : {TitleText, OKBtnText, CancelBtnText}) text->Object().SetActive(false);
  BtnOk->SetActive(false);
  BtnCancel->SetActive(false);
}

// Which text the button gets, if any, is left to the subclass through ShowOkLabel.
void AlertDialog::ShowTitleAndOk(const std::string& title, const ButtonLabel& btnOkLabel) {
  KQ_PATCHABLE(void, this, title, btnOkLabel);
  alert::ShowText(TitleText, title);
  TitleText->Object().SetActive(true);
  BtnOk->SetActive(true);
  ShowOkLabel(btnOkLabel);
}

// Activation comes after all texts and buttons are set. AlertDelayBox starts its countdown only
// after this, because ShowDelayTime starts the routine only on an active object.
void AlertDialog::Open() {
  KQ_PATCHABLE(void, this);
  alert::BringToFront(Object());
  Object().SetActive(true);
}

void AlertDialog::OnBtnClickOk() {
  KQ_PATCHABLE(void, this);
  // Hide first: the callback may show this same dialog again.
  Object().SetActive(false);
  onOk();
}

void AlertDialog::OnBtnClickCancel() {
  KQ_PATCHABLE(void, this);
  Object().SetActive(false);
  onCancel();
}

// On a dialog that is not modal the mask counts as Cancel, so onCancel is called even when no
// Cancel button was shown.
void AlertDialog::OnBtnClickMask() {
  KQ_PATCHABLE(void, this);
  if (!_isModal) OnBtnClickCancel();
}

Ref<AlertBox> AlertBox::GetInstance() {
  KQ_PATCHABLE(Ref<AlertBox>);
  // The reference tests false once the box is destroyed, so a new one is then built.
  if (!_instance) _instance = CreateHidden<AlertBox>("AlertBox");
  return _instance;
}

void AlertBox::ShowOkLabel(const ButtonLabel& label) {
  KQ_PATCHABLE(void, this, label);
  ShowLabelOrBuiltin(OKBtnText, label, KQLanguageBuiltin::confirm);
}

void AlertBox::ShowCancelLabel(const ButtonLabel& label) {
  KQ_PATCHABLE(void, this, label);
  ShowLabelOrBuiltin(CancelBtnText, label, KQLanguageBuiltin::cancel);
}

Ref<AlertDelayBox> AlertDelayBox::GetInstance() {
  KQ_PATCHABLE(Ref<AlertDelayBox>);
  if (!_instance) _instance = CreateHidden<AlertDelayBox>("AlertDelayBox");
  return _instance;
}

void AlertDelayBox::Show(const std::string& msg, const std::string& title, int DelayTime,
                         KQCallBackVoid fOnOk, const ButtonLabel& btnOkLabel) {
  KQ_PATCHABLE(void, this, msg, title, DelayTime, fOnOk, btnOkLabel);
  // The base's overload, visible through the using-declaration. The countdown must follow it,
  // since initActive stops the routine and sets dis to 0.
  Show(msg, title, fOnOk, btnOkLabel);
  StartCountdown(DelayTime, btnOkLabel);
}

void AlertDelayBox::Show(const std::string& msg, const std::string& title, int DelayTime, bool isModal,
                         KQCallBackVoid fOnOk, KQCallBackVoid fOnCancel, const ButtonLabel& btnOkLabel,
                         const ButtonLabel& btnCancleLabel) {
  KQ_PATCHABLE(void, this, msg, title, DelayTime, isModal, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
  // Only OK gets locked later: Cancel, and the mask if the dialog is not modal, can close it
  // during the countdown.
  Show(msg, title, isModal, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
  StartCountdown(DelayTime, btnOkLabel);
}

void AlertDelayBox::initActive() {
  KQ_PATCHABLE(void, this);
  AlertDialog::initActive();
  // Both images are looked up before SetOkLocked below dereferences them.
  BtnOkImage = BtnOk->GetComponent<Image>();
  OKMaskRawImage = OKMask->GetComponent<RawImage>();
  // Nothing of a countdown that was replaced or cancelled may remain.
  _countdown.Stop();
  dis = 0;
  // The inherited Show overloads start no countdown, so OK must be usable from here on.
  SetOkLocked(false);
}

// This sets whether OKMask is active, while SetOkLocked enables or disables its image. The mask is
// therefore drawn only when a label was given and OK is unlocked.
void AlertDelayBox::ShowOkLabel(const ButtonLabel& label) {
  KQ_PATCHABLE(void, this, label);
  ShowLabelIfGiven(OKBtnText, label, *OKMask);
}

void AlertDelayBox::ShowCancelLabel(const ButtonLabel& label) {
  KQ_PATCHABLE(void, this, label);
  ShowLabelIfGiven(CancelBtnText, label, *CancelMask);
}

// With 3 seconds and the label "Go" the button reads Go(3), Go(2), Go(1) and then Go, when it
// unlocks. Zero or less unlocks it at once.
void AlertDelayBox::StartCountdown(int seconds, const ButtonLabel& btnOkLabel) {
  KQ_PATCHABLE(void, this, seconds, btnOkLabel);
  dis = seconds;
  _btnOkLabel = btnOkLabel.value_or("");
  ShowDelayTime();
}

void AlertDelayBox::ShowDelayTime() {
  KQ_PATCHABLE(void, this);
  SetOkLocked(dis >= 1);
  if (dis < 1) return OKBtnText->SetText(_btnOkLabel);
  alert::ShowText(OKBtnText, fmt::format("{}({})", _btnOkLabel, dis));
  // On an inactive object no routine is started; OK stays locked until OnEnable takes the
  // countdown up again.
  if (Object().IsActive()) _countdown = StartRoutine(DelayTime());
}

Routine AlertDelayBox::DelayTime() {
  KQ_PATCHABLE_ROUTINE(this);
  // Counted before the wait, so a second that is cut short is not repeated: stopped while the
  // label shows 3, the countdown resumes at 2.
  --dis;
  co_await RealSeconds{1};
  ShowDelayTime();
}

// Resumes only a countdown that was cut off: no routine runs, the image is known, which it may not
// be before the first show, and OK is still locked.
void AlertDelayBox::OnEnable() {
  KQ_PATCHABLE(void, this);
  // Switching the canvas off stops the routine, and OK would stay locked for good.
  if (!_countdown && BtnOkImage && !BtnOkImage->raycastTarget) ShowDelayTime();
}

// raycastTarget doubles as the record of the lock, which OnEnable reads. The colour is set to
// plain white, so a tint from the template does not survive.
void AlertDelayBox::SetOkLocked(bool locked) {
  KQ_PATCHABLE(void, this, locked);
  BtnOkImage->raycastTarget = !locked;
  BtnOkImage->SetColor(Color::White().WithAlpha(locked ? 0 : 1));
  OKMaskRawImage->SetEnabled(!locked);
  // The keyboard needs no hit.
  if (const auto button = BtnOk->GetComponent<Selectable>()) button->SetInteractable(!locked);
}

KQ_DESCRIBE(AlertDialog) {
  using D = AlertDialog;
  using Message = const std::string&;
  using Label = const ButtonLabel&;
  type.Base<Component>();
  type.Field("TitleText", &D::TitleText);
  type.Field("BtnOk", &D::BtnOk);
  type.Field("BtnCancel", &D::BtnCancel);
  type.Field("OKBtnText", &D::OKBtnText);
  type.Field("CancelBtnText", &D::CancelBtnText);
  type.Field("CancelMask", &D::CancelMask);
  type.Field("LabelContent", &D::LabelContent);
  type.Field("BgImage", &D::BgImage);
  type.Property("onOk", &D::onOk);
  type.Property("onCancel", &D::onCancel);
  // A member pointer carries no default arguments, so the label defaults are repeated here and
  // must be kept equal to the header's.
  type.Method("Show",
              Overload<Message, Message, bool, KQCallBackVoid, KQCallBackVoid, Label, Label>(&D::Show),
              {"msg", "title", "isModal", "fOnOk", "fOnCancel", {"btnOkLabel", ""}, {"btnCancleLabel", ""}});
  type.Method("Show", Overload<Message, Message, KQCallBackVoid, Label>(&D::Show),
              {"msg", "title", "fOnOk", {"btnOkLabel", ""}});
  type.Method("Show", Overload<Message>(&D::Show), {"msg"});
  type.Method("OnBtnClickOk", &D::OnBtnClickOk);
  type.Method("OnBtnClickCancel", &D::OnBtnClickCancel);
  type.Method("OnBtnClickMask", &D::OnBtnClickMask);
}

KQ_DESCRIBE(AlertBox) {
  type.Base<AlertDialog>();
  type.Field("Text", &AlertBox::Text);
  type.Method("GetInstance", &AlertBox::GetInstance);
}

KQ_DESCRIBE(AlertDelayBox) {
  using OkOnly = void (AlertDelayBox::*)(const std::string&, const std::string&, int, KQCallBackVoid,
                                         const ButtonLabel&);
  using Full = void (AlertDelayBox::*)(const std::string&, const std::string&, int, bool, KQCallBackVoid,
                                       KQCallBackVoid, const ButtonLabel&, const ButtonLabel&);
  type.Base<AlertDialog>();
  type.Field("OKMask", &AlertDelayBox::OKMask);
  type.Field("BtnOkImage", &AlertDelayBox::BtnOkImage);
  type.Field("OKMaskRawImage", &AlertDelayBox::OKMaskRawImage);
  type.Method("GetInstance", &AlertDelayBox::GetInstance);
  // The using-declaration puts the base's three overloads beside these two, so the cast has to
  // spell out the signature.
  type.Method("Show", static_cast<OkOnly>(&AlertDelayBox::Show),
              {"msg", "title", "DelayTime", "fOnOk", {"btnOkLabel", ""}});
  type.Method("Show", static_cast<Full>(&AlertDelayBox::Show),
              {"msg",
               "title",
               "DelayTime",
               "isModal",
               "fOnOk",
               "fOnCancel",
               {"btnOkLabel", ""},
               {"btnCancleLabel", ""}});
}

}  // namespace kq
