#pragma once

#include "core/kq.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"

namespace kq {

enum class ButtonImgType { None, Orange, Green };
enum class ButtonSizeType { None, Small, Big };

/// The game's common look for a control whose own object holds the background image, and whose label has a
/// Shadow and an Outline. Any style but Green is orange, and any size but Big is small.
template <class Control>
class Skinned : public Control {
 public:
  kq::ButtonImgType ButtonImgType = kq::ButtonImgType::Orange;
  kq::ButtonSizeType ButtonSizeType = kq::ButtonSizeType::Small;
  /// The nominal sizes, for whoever lays the control out.
  Vector2 SmallSize{180, 64};
  Vector2 BigSize{256, 86};

  std::string OrangeButtonTextUnclickColor = "#FDFFDA";
  std::string OrangeButtonTextOutlineUnclickColor = "#C94D31";
  std::string OrangeButtonTextShadowUnclickColor = "#C94D31";
  std::string OrangeButtonTextPressedColor = "#D4CD99";
  std::string OrangeButtonTextOutlinePressedColor = "#923621";
  std::string OrangeButtonTextShadowPressedColor = "#923621";
  std::string GreenButtonTextUnclickedColor = "#FFFFFF";
  std::string GreenButtonTextOutlineUnclickColor = "#3D8D55";
  std::string GreenButtonTextShadowUnclickColor = "#3D8D55";
  std::string GreenButtonTextPressedColor = "#BBCCB0";
  std::string GreenButtonTextOutlinePressedColor = "#184525";
  std::string GreenButtonTextShadowPressedColor = "#184525";
  std::string DisableTextColor = "#FFFFFF";
  std::string DisableTextOutlineColor = "#525252";
  std::string DisableTextShadowColor = "#525252";

  // One row for each length of the label, from 1; the last serves all longer ones.
  std::vector<int> SmallSizeTextFont{42, 42, 42, 38};
  std::vector<int> BigSizeTextFont{52, 52, 52, 48};
  std::vector<Vector2> SmallSizeTextLeftTop{{-4, -2}, {-4, -2}, {-4, -2}, {-8, -2}};
  std::vector<Vector2> BigSizeTextLeftTop{{-5, -4}, {-5, -4}, {-5, -4}, {-10, -4}};

  Ref<Text> ButtonText;

 protected:
  Skinned() = default;

  void FitLabel();
  void ShowGray();
  void ShowPlain();
  void PaintLabel();
  /// Notes the scale at rest, and tells whether the control shows presses.
  bool BeginPress();
  void Shrink();
  void GrowBack();

  bool isEnable = true;

  /// The gray look is this control's own.
  void Teardown() override;

 private:
  /// The scale at rest, as it was at the first press.
  Vector3 orignal;
  bool _shrunk = false;
  Ref<Tween> _scaling;
  Ref<Material> _gray;
};

extern template class Skinned<Button>;
extern template class Skinned<Toggle>;

/// It shrinks while pressed only if it has no transition of its own.
class KqCommonButton : public Skinned<Button> {
 public:
  std::string ButtonTextStr() const;
  void SetButtonTextStr(const std::string& value);
  /// Sizes the label by its length, and spaces one of two characters out.
  void RefreshBtnTextSize();
  /// Changes the look only: the control still answers.
  void DisableButton();
  void EnableButton();
  void RefreshButtonColorEnable();

  void OnPointerDown(const PointerEventPtr& event) override;
  void OnPointerUp(const PointerEventPtr& event) override;
};

/// The same for a toggle, which always shrinks while pressed.
class KqCommonToggle : public Skinned<Toggle> {
 public:
  std::string ButtonTextStr() const;
  void SetButtonTextStr(const std::string& value);
  void RefreshBtnTextSize();
  void DisableButton();
  void EnableButton();
  void RefreshButtonColorEnable();

  void OnPointerDown(const PointerEventPtr& event) override;
  void OnPointerUp(const PointerEventPtr& event) override;
};

}  // namespace kq
