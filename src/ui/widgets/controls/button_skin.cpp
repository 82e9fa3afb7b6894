/*
 * Gives buttons and toggles a shared look: label size and colors, a gray state, and a shrink while
 * pressed. The work is done in the Skinned template, and the two concrete classes wrap it in
 * public methods and pointer handlers. A press first goes to the base control, then repaints the
 * label from the pressed state and may start the scale tween; the release repaints and grows back.
 * isEnable links the gray state to this: while it is false, presses neither repaint nor shrink.
 */
#include "ui/widgets/controls/button_skin.h"

#include "core/utils/kq_util_color.h"
#include "data/resources/kq_resources.h"
#include "engine/assets/asset_source.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "engine/tween/motions.h"
#include "engine/ui/graphics/image.h"

namespace kq {
namespace {

constexpr char kGrayShader[] = "BuildOut/Shaders/Z07/UI/Gray.shader";
constexpr float kPressedScale = 0.95f;
constexpr float kScaleSeconds = 0.1f;

/// The game's own, or else the built-in one.
Ref<Shader> LoadGrayShader() {
  // The game's resources are asked only after they have been inited, so a control grayed earlier
  // gets the built-in shader.
  const Ref<Shader> own = KQResources::inited() ? KQResources::Load<Shader>(kGrayShader, true) : nullptr;
  return own ? own : BuiltinResources().Load<Shader>(kGrayShader);
}

/// Those of exactly that class, since an outline is a shadow too.
template <class Effect>
std::vector<Ref<Effect>> EffectsOf(const Text& label) {
  std::vector<Ref<Effect>> effects = label.Object().GetComponents<Effect>();
  std::erase_if(effects, [](const Ref<Effect>& each) { return &each->GetClass() != &ClassOf<Effect>(); });
  return effects;
}

// The gray look colors all effects of the class, while PaintLast touches one.
template <class Effect>
void PaintAll(const Text& label, std::string_view color) {
  for (const Ref<Effect>& effect : EffectsOf<Effect>(label))
    effect->SetEffectColor(KQUtilColor::HexStringToColorRGBA_New(color));
}

template <class Effect>
void PaintLast(const Text& label, std::string_view color) {
  // Only the last effect of the class is colored, and a label that has none is left alone.
  const std::vector<Ref<Effect>> effects = EffectsOf<Effect>(label);
  if (!effects.empty()) effects.back()->SetEffectColor(KQUtilColor::HexStringToColorRGBA_New(color));
}

// Counts UTF-16 units from the first to the last that is not a space, including spaces in between:
// " A B " gives 3. An empty or blank text gives 0.
std::size_t TrimmedLength(std::u16string_view units) {
  constexpr std::u16string_view kSpaces =
      u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005"
      u"\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000";
  const std::size_t first = units.find_first_not_of(kSpaces);
  return first == std::u16string_view::npos ? 0 : units.find_last_not_of(kSpaces) + 1 - first;
}

template <class T>
const T& Row(const std::vector<T>& rows, std::size_t length) {
  // Must come before the clamp, whose bounds would be 1 and 0 for an empty table, which std::clamp
  // does not allow.
  if (rows.empty()) throw ArgumentError("a skin's table of label sizes is empty");
  // Lengths count from 1 and rows from 0. With four rows, a length of 0 or 1 reads the first row
  // and a length of 7 the last.
  return rows[std::clamp<std::size_t>(length, 1, rows.size()) - 1];
}

}  // namespace

template <class Control>
void Skinned<Control>::FitLabel() {
  const std::u16string units = utf16::Decode(ButtonText->GetText());
  std::size_t length = TrimmedLength(units);
  // Two units may be the halves of one character.
  if (length == 2 && !utf16::IsHighSurrogate(units[0]))
    ButtonText->SetText(utf16::Encode(units.substr(0, 1) + u' ' + units.substr(1)));

  length = std::min(length, SmallSizeTextFont.size());
  const bool big = ButtonSizeType == kq::ButtonSizeType::Big;
  ButtonText->SetFontSize(Row(big ? BigSizeTextFont : SmallSizeTextFont, length));
  const Vector2 inset = Row(big ? BigSizeTextLeftTop : SmallSizeTextLeftTop, length);
  // The vertical inset changes its sign because it is applied to the top edge: the default small
  // inset of (-4, -2) gives the offsets (-4, 0) and (0, 2).
  ButtonText->GetRectTransform().SetOffsets({inset.x, 0}, {0, -inset.y});
}

template <class Control>
void Skinned<Control>::ShowGray() {
  isEnable = false;
  // Made at the first graying and kept, so that later ones reuse it and Teardown can destroy it.
  if (!_gray) _gray = Make<Material>(LoadGrayShader());
  this->Object().template GetComponent<Image>()->SetMaterial(_gray);
  // A color text that cannot be parsed falls back to white.
  ButtonText->SetColor(Color::FromHtml(DisableTextColor).value_or(Color::White()));
  PaintAll<Shadow>(*ButtonText, DisableTextShadowColor);
  PaintAll<Outline>(*ButtonText, DisableTextOutlineColor);
}

template <class Control>
void Skinned<Control>::ShowPlain() {
  // Restores the image only. The label keeps its gray colors until PaintLabel runs, which is why
  // EnableButton refreshes them right afterwards.
  isEnable = true;
  this->Object().template GetComponent<Image>()->SetMaterial(nullptr);
}

template <class Control>
void Skinned<Control>::PaintLabel() {
  if (!ButtonText) return;
  const auto paint = [&](std::string_view label, std::string_view outline, std::string_view shadow) {
    ButtonText->SetColor(KQUtilColor::HexStringToColorRGBA_New(label));
    PaintLast<Outline>(*ButtonText, outline);
    PaintLast<Shadow>(*ButtonText, shadow);
  };
  // The style and the current pressed state choose one of four color sets, so a call outside the
  // pointer handlers also paints the right one for a control being held.
  const bool green = ButtonImgType == kq::ButtonImgType::Green;
  if (green && this->IsPressed()) {
    paint(GreenButtonTextPressedColor, GreenButtonTextOutlinePressedColor, GreenButtonTextShadowPressedColor);
  } else if (green) {
    paint(GreenButtonTextUnclickedColor, GreenButtonTextOutlineUnclickColor,
          GreenButtonTextShadowUnclickColor);
  } else if (this->IsPressed()) {
    paint(OrangeButtonTextPressedColor, OrangeButtonTextOutlinePressedColor,
          OrangeButtonTextShadowPressedColor);
  } else {
    paint(OrangeButtonTextUnclickColor, OrangeButtonTextOutlineUnclickColor,
          OrangeButtonTextShadowUnclickColor);
  }
}

template <class Control>
bool Skinned<Control>::BeginPress() {
  // Zero stands for a scale not noted yet. Noting it once matters: a press during the growing back
  // would otherwise record a half-shrunk scale as the one at rest. A scale set by other code after
  // the first press is therefore not picked up.
  if (orignal == Vector3::Zero()) orignal = this->GetTransform().LocalScale();
  return isEnable;
}

template <class Control>
void Skinned<Control>::Shrink() {
  _shrunk = true;
  // The old tween is stopped first, or two of them would drive the same scale.
  Tween::Kill(_scaling);
  // The target is taken from the resting scale, not the current one, so quick repeated presses do
  // not add up: a scale of 1 goes to 0.95 each time.
  _scaling = TweenScale(this->GetTransform(), orignal * kPressedScale, kScaleSeconds);
}

// Even if the control was grayed during the press, or it would stay small.
template <class Control>
void Skinned<Control>::GrowBack() {
  // Without a shrink before it this does nothing, as when the control was already gray at the
  // press or the button has a transition of its own.
  if (!std::exchange(_shrunk, false)) return;
  Tween::Kill(_scaling);
  _scaling = TweenScale(this->GetTransform(), orignal, kScaleSeconds);
}

template <class Control>
void Skinned<Control>::Teardown() {
  Control::Teardown();
  // The material was made by this control, so it is destroyed here. The shader it was made from is
  // left alone.
  DestroyNow(_gray);
}

// The member bodies are visible only in this file, so a skin for another control needs its own
// instantiation here and an extern declaration in the header.
template class Skinned<Button>;
template class Skinned<Toggle>;

std::string KqCommonButton::ButtonTextStr() const {
  KQ_PATCHABLE(std::string, this);
  // Returns the text as it is shown, which can differ from the one set: "OK" reads back as "O K"
  // after the label was fitted.
  return ButtonText->GetText();
}

void KqCommonButton::SetButtonTextStr(const std::string& value) {
  KQ_PATCHABLE(void, this, value);
  ButtonText->SetText(value);
  // Text set directly on the label does not pass through here and keeps the old size until
  // RefreshBtnTextSize is called.
  RefreshBtnTextSize();
}

void KqCommonButton::RefreshBtnTextSize() {
  KQ_PATCHABLE(void, this);
  FitLabel();
}

void KqCommonButton::DisableButton() {
  KQ_PATCHABLE(void, this);
  ShowGray();
}

void KqCommonButton::EnableButton() {
  KQ_PATCHABLE(void, this);
  ShowPlain();
  RefreshButtonColorEnable();
}

void KqCommonButton::RefreshButtonColorEnable() {
  KQ_PATCHABLE(void, this);
  PaintLabel();
}

void KqCommonButton::OnPointerDown(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  // The base goes first, so that IsPressed is up to date when the label is painted from it.
  Button::OnPointerDown(event);
  if (!BeginPress()) return;
  RefreshButtonColorEnable();
  if (GetTransition() == Transition::None) Shrink();
}

void KqCommonButton::OnPointerUp(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  Button::OnPointerUp(event);
  // A button grayed while it was held keeps its gray label colors here, yet still returns to its
  // full size.
  if (isEnable) RefreshButtonColorEnable();
  GrowBack();
}

// From here on the toggle repeats the button's wrappers, so a change to one class usually belongs
// in the other as well.
std::string KqCommonToggle::ButtonTextStr() const {
  KQ_PATCHABLE(std::string, this);
  return ButtonText->GetText();
}

void KqCommonToggle::SetButtonTextStr(const std::string& value) {
  KQ_PATCHABLE(void, this, value);
  ButtonText->SetText(value);
  RefreshBtnTextSize();
}

void KqCommonToggle::RefreshBtnTextSize() {
  KQ_PATCHABLE(void, this);
  FitLabel();
}

void KqCommonToggle::DisableButton() {
  KQ_PATCHABLE(void, this);
  ShowGray();
}

void KqCommonToggle::EnableButton() {
  KQ_PATCHABLE(void, this);
  ShowPlain();
  RefreshButtonColorEnable();
}

void KqCommonToggle::RefreshButtonColorEnable() {
  KQ_PATCHABLE(void, this);
  PaintLabel();
}

void KqCommonToggle::OnPointerDown(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  Toggle::OnPointerDown(event);
  // Even a grayed toggle gets its base handling and has its resting scale noted before this
  // returns.
  if (!BeginPress()) return;
  RefreshButtonColorEnable();
  Shrink();
}

void KqCommonToggle::OnPointerUp(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  Toggle::OnPointerUp(event);
  if (isEnable) RefreshButtonColorEnable();
  GrowBack();
}

namespace {

// Registers the members for either class, so T must offer all of them under the same names. The
// quoted names are independent of the C++ ones: renaming a member does not change the name it is
// registered under.
template <class T>
void DescribeSkin(ClassBuilder<T>& type) {
  type.Field("ButtonImgType", &T::ButtonImgType);
  type.Field("ButtonSizeType", &T::ButtonSizeType);
  type.Field("SmallSize", &T::SmallSize);
  type.Field("BigSize", &T::BigSize);
  type.Field("OrangeButtonTextUnclickColor", &T::OrangeButtonTextUnclickColor);
  type.Field("OrangeButtonTextOutlineUnclickColor", &T::OrangeButtonTextOutlineUnclickColor);
  type.Field("OrangeButtonTextShadowUnclickColor", &T::OrangeButtonTextShadowUnclickColor);
  type.Field("OrangeButtonTextPressedColor", &T::OrangeButtonTextPressedColor);
  type.Field("OrangeButtonTextOutlinePressedColor", &T::OrangeButtonTextOutlinePressedColor);
  type.Field("OrangeButtonTextShadowPressedColor", &T::OrangeButtonTextShadowPressedColor);
  type.Field("GreenButtonTextUnclickedColor", &T::GreenButtonTextUnclickedColor);
  type.Field("GreenButtonTextOutlineUnclickColor", &T::GreenButtonTextOutlineUnclickColor);
  type.Field("GreenButtonTextShadowUnclickColor", &T::GreenButtonTextShadowUnclickColor);
  type.Field("GreenButtonTextPressedColor", &T::GreenButtonTextPressedColor);
  type.Field("GreenButtonTextOutlinePressedColor", &T::GreenButtonTextOutlinePressedColor);
  type.Field("GreenButtonTextShadowPressedColor", &T::GreenButtonTextShadowPressedColor);
  type.Field("DisableTextColor", &T::DisableTextColor);
  type.Field("DisableTextOutlineColor", &T::DisableTextOutlineColor);
  type.Field("DisableTextShadowColor", &T::DisableTextShadowColor);
  type.Field("SmallSizeTextFont", &T::SmallSizeTextFont);
  type.Field("BigSizeTextFont", &T::BigSizeTextFont);
  type.Field("SmallSizeTextLeftTop", &T::SmallSizeTextLeftTop);
  type.Field("BigSizeTextLeftTop", &T::BigSizeTextLeftTop);
  type.Field("ButtonText", &T::ButtonText);
  type.Property("ButtonTextStr", &T::ButtonTextStr, &T::SetButtonTextStr);
  type.Method("RefreshBtnTextSize", &T::RefreshBtnTextSize);
  type.Method("DisableButton", &T::DisableButton);
  type.Method("EnableButton", &T::EnableButton);
  type.Method("RefreshButtonColorEnable", &T::RefreshButtonColorEnable);
}

}  // namespace

KQ_DESCRIBE(ButtonImgType) {
  type.Values(
      {{"None", ButtonImgType::None}, {"Orange", ButtonImgType::Orange}, {"Green", ButtonImgType::Green}});
}

KQ_DESCRIBE(ButtonSizeType) {
  type.Values(
      {{"None", ButtonSizeType::None}, {"Small", ButtonSizeType::Small}, {"Big", ButtonSizeType::Big}});
}

KQ_DESCRIBE(KqCommonButton) {
  // Skinned itself is not described as a base, so its fields are registered directly on the class
  // by DescribeSkin.
  type.Base<Button>();
  DescribeSkin(type);
}

KQ_DESCRIBE(KqCommonToggle) {
  type.Base<Toggle>();
  DescribeSkin(type);
}

}  // namespace kq
