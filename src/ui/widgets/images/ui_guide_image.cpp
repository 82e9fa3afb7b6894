/*
 * Keeps one rectangle in screen pixels and uses it twice: SetMaterial hands it to the shader as
 * fractions of the screen, and AllowsHit leaves the pointer alone inside it. The setters for UI
 * and world positions end in SetRangeWithScreenPos, so each change takes the same path to the
 * material. SetText works in a fixed order: it sizes the tip, anchors it, pushes it off the
 * control, pulls it back into the overlay, fits the backing to it and only then starts the typing.
 */
#include "ui/widgets/images/ui_guide_image.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/screen.h"
#include "engine/tween/motions.h"
#include "engine/tween/typing.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_space.h"

namespace kq {
namespace {

constexpr float kTipGap = 30;
constexpr float kScreenMargin = 20;
constexpr float kBackingExtra = 75;

/// From the centre to that side, with a length of 1 or none.
Vector2 Towards(GuideTextAnchorType anchor) {
  switch (anchor) {
    case GuideTextAnchorType::Top:
      return {0, 1};
    case GuideTextAnchorType::Bottom:
      return {0, -1};
    case GuideTextAnchorType::Left:
      return {-1, 0};
    case GuideTextAnchorType::Right:
      return {1, 0};
    default:
      return {};
  }
}

/// Where something that may lie within `reach` of 0 goes. If it fits nowhere, the upper limit wins.
float KeptWithin(float at, float reach) {
  // Only something beyond the limit is moved, and then to kScreenMargin inside it. With a reach of
  // 400, -450 becomes -380 and 450 becomes 380, while 395 stays.
  if (at < -reach) at = kScreenMargin - reach;
  return at > reach ? reach - kScreenMargin : at;
}

}  // namespace

void UIGuideImage::OnWake() {
  KQ_PATCHABLE(void, this);
  _material = GetMaterial();
  SetMaterial();
  // A tween left from before would write edgeWidth along with the new one.
  Tween::Kill(_edgeAnim);
  // The tween only changes the field. The material gets the new width from SetMaterial, which
  // OnFrame calls through Test.
  const Func<float> get = [this] { return edgeWidth; };
  const Action<float> set = [this](float width) { edgeWidth = width; };
  _edgeAnim = TweenValue(this, get, set, 0.4f, 1)->WithLoops(Tween::kForever, LoopMode::Yoyo);
}

void UIGuideImage::OnFrame() {
  KQ_PATCHABLE(void, this);
  Test();
}

void UIGuideImage::Test() {
  KQ_PATCHABLE(void, this);
  SetMaterial();
}

void UIGuideImage::SetMaterial() {
  KQ_PATCHABLE(void, this);
  // A reversed range is reported and the material keeps its last values. Equal sides pass, which
  // makes a hole without area.
  if (range.x > range.y || range.z > range.w) return Log::Error("Range 范围错误");
  // An overlay that has not woken yet writes them when it does.
  if (!_material) return;
  const Vector2 screen = Screen::Size();
  _material->SetColor("_Color", backgroundColor);
  _material->SetColor("_EdgeColor", edgeColor);
  _material->SetFloat("_EdgeWidth", edgeWidth);
  // Left and right are divided by the width, bottom and top by the height. On a screen of 1000 by
  // 800, the range 100, 200, 100, 160 becomes 0.1, 0.2, 0.125, 0.2.
  _material->SetVector("_CornerParams",
                       {range.x / screen.x, range.y / screen.x, range.z / screen.y, range.w / screen.y});
}

void UIGuideImage::SetRangeWithScreenPos(Vector2 leftBottom, Vector2 rightTop) {
  KQ_PATCHABLE(void, this, leftBottom, rightTop);
  range = {leftBottom.x, rightTop.x, leftBottom.y, rightTop.y};
  SetMaterial();
}

void UIGuideImage::SetRangeWithWorldPos(Vector3 leftBottom, Vector3 rightTop, const Ref<Camera>& cam) {
  KQ_PATCHABLE(void, this, leftBottom, rightTop, cam);
  SetRangeWithScreenPos(RectSpace::WorldToScreen(leftBottom, cam), RectSpace::WorldToScreen(rightTop, cam));
}

void UIGuideImage::SetRangeWithUI(const RectTransform& ui) {
  KQ_PATCHABLE(void, this, ui);
  // Corners 0 and 2 lie opposite each other and serve as the lower left and the upper right one.
  const std::array<Vector3, 4> corners = ui.WorldCorners();
  SetRangeWithWorldPos(corners[0], corners[2], GetCanvas()->ViewCamera());
}

bool UIGuideImage::AllowsHit(Vector2 screenPoint, const Ref<Camera>& camera) {
  KQ_PATCHABLE(bool, this, screenPoint, camera);
  const auto [x, y] = screenPoint;
  // The comparisons are strict, so the border still belongs to the overlay. With the range 100,
  // 200, 100, 160, the point (150, 130) is let through and (100, 130) is not.
  return !(range.x < x && x < range.y && range.z < y && y < range.w);
}

void UIGuideImage::SetText(const std::string& textTip, Vector2 textSize, Vector2 textAnchorPos, int anchor,
                           RectTransform& clickRect, bool overflow) {
  KQ_PATCHABLE(void, this, textTip, textSize, textAnchorPos, anchor, clickRect, overflow);
  RectTransform& tip = TipText->GetRectTransform();
  const auto preferredSize = [&] { return Vector2{TipText->PreferredWidth(), TipText->PreferredHeight()}; };
  // The parent comes first, because the anchors and the anchored position set below are relative
  // to it.
  tip.SetParent(clickRect);
  tip.SetSize(textSize);
  // The whole text is set here so that it can be measured. TypeOut empties it again at the end,
  // after the last call of preferredSize.
  TipText->SetText(textTip);
  TipText->SetAlignment(Alignment::MiddleLeft);
  TipText->SetWrap(!overflow);
  TipText->SetTruncate(overflow);
  if (overflow) tip.SetSize(preferredSize() + Vector2::One());

  const auto side = static_cast<GuideTextAnchorType>(anchor);
  // The order matters: the anchor fixes what textAnchorPos counts from, SetPosWithTextSize moves
  // on from there by the final size, and SetPreferredPos corrects the result.
  SetAnchor(tip, side);
  tip.SetAnchoredPosition(textAnchorPos);
  SetPosWithTextSize(side);
  SetPreferredPos();

  TextBase->Object().SetActive(true);
  // Taken after SetPreferredPos, so that the backing lies where the tip has ended up.
  TextBase->GetTransform().SetPosition(tip.Position());
  TextBase->GetRectTransform().SetSize(preferredSize() + Vector2::One() * kBackingExtra);
  TypeOut(textTip);
}

void UIGuideImage::TypeOut(const std::string& textTip) {
  KQ_PATCHABLE(void, this, textTip);
  // Typing that is still under way would go on writing the old tip into the same text.
  Tween::Kill(TypeWriterTweenr);
  TipText->SetText("");
  // The time grows with the text, so each tip is typed at the same pace: 20 counted characters at
  // 0.05 take one second. With the default of 0 the duration is 0.
  const float seconds = TextWriterSpeed * CountTypedCharacters(textTip);
  TypeWriterTweenr =
      TweenProperty(TipText, &Text::GetText, &Text::SetText, textTip, seconds)->WithEase(Ease::Linear);
}

void UIGuideImage::SetAnchor(RectTransform& rect, GuideTextAnchorType anchor) {
  KQ_PATCHABLE(void, this, rect, anchor);
  // Turns a direction from -1 to 1 into an anchor from 0 to 1. Top, (0, 1), gives (0.5, 1), and
  // Center gives (0.5, 0.5). Both anchors get the same point, so the rectangle does not stretch
  // with its parent.
  const Vector2 point = (Towards(anchor) + Vector2::One()) / 2;
  rect.SetAnchorMin(point);
  rect.SetAnchorMax(point);
}

void UIGuideImage::SetPosWithTextSize(GuideTextAnchorType anchor) {
  KQ_PATCHABLE(void, this, anchor);
  RectTransform& tip = TipText->GetRectTransform();
  // Center has no direction to move in, so its tip goes below.
  const Vector2 direction =
      Towards(anchor) == Vector2() ? Towards(GuideTextAnchorType::Bottom) : Towards(anchor);
  // Half the tip's size plus the gap, along the one axis that the direction has. A tip 60 high at
  // Top moves up by 60 / 2 + 30 = 60 and not sideways.
  tip.SetLocalPosition(
      WithZ(tip.LocalPosition().XY() + direction * (tip.Size() / 2 + Vector2::One() * kTipGap)));
}

void UIGuideImage::SetPreferredPos() {
  KQ_PATCHABLE(void, this);
  RectTransform& tip = TipText->GetRectTransform();
  const RectTransform& overlay = GetRectTransform();
  const Vector3 at = overlay.InverseTransformPoint(tip.Position());
  // How far the tip's centre may lie from the overlay's before an edge sticks out. An overlay 1000
  // wide and a tip 200 wide leave 400 to each side.
  const Vector2 reach = (overlay.Size() - tip.Size()) / 2;
  const float z = tip.LocalPosition().z;
  // y is negated on the way in and out, so that for a tip that is too tall the lower limit wins
  // instead of the upper one.
  tip.SetPosition(overlay.TransformPoint({KeptWithin(at.x, reach.x), -KeptWithin(-at.y, reach.y), at.z}));
  // Puts the depth under the parent back, which the way through the overlay's space can change.
  tip.SetLocalPosition(WithZ(tip.LocalPosition().XY(), z));
}

KQ_DESCRIBE(GuideTextAnchorType) {
  using enum GuideTextAnchorType;
  type.Values({{"Center", Center}, {"Top", Top}, {"Bottom", Bottom}, {"Left", Left}, {"Right", Right}});
}

KQ_DESCRIBE(UIGuideImage) {
  using Self = UIGuideImage;
  type.Base<Graphic>();
  type.Field("TextBase", &Self::TextBase);
  type.Field("TipText", &Self::TipText);
  type.Field("range", &Self::range);
  type.Field("backgroundColor", &Self::backgroundColor);
  type.Field("TextWriterSpeed", &Self::TextWriterSpeed);
  type.Field("edgeColor", &Self::edgeColor);
  type.Field("edgeWidth", &Self::edgeWidth);
  type.Method("SetRangeWithScreenPos", &Self::SetRangeWithScreenPos, {"leftBottom", "rightTop"});
  type.Method("SetRangeWithUI", &Self::SetRangeWithUI, {"ui"});
  type.Method("SetRangeWithWorldPos", &Self::SetRangeWithWorldPos, {"leftBottom", "rightTop", "cam"});
  type.Method("SetText", &Self::SetText,
              {"textTip", "textSize", "textAnchorPos", "anchor", "clickRect", {"overflow", true}});
  type.Method("SetAnchor", &Self::SetAnchor, {"rect", "anchor"});
  type.Method("SetPosWithTextSize", &Self::SetPosWithTextSize, {"anchor"});
  type.Method("SetPreferredPos", &Self::SetPreferredPos);
  // The empty list picks the SetMaterial without arguments, since the base class's functions of
  // that name are visible here too.
  type.Method("SetMaterial", Overload<>(&Self::SetMaterial));
  type.Method("Test", &Self::Test);
}

}  // namespace kq
