#pragma once

#include "core/kq.h"
#include "engine/tween/tween.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"

namespace kq {

enum class GuideTextAnchorType { Center, Top, Bottom, Left, Right };

/// The tutorial overlay. It dims the screen and swallows the pointer, except in a hole around the control
/// that the player should touch, and types a tip out beside that. Its material has the shader "UI/Spotlight".
class UIGuideImage : public Graphic, public RaycastFilter {
 public:
  void SetRangeWithScreenPos(Vector2 leftBottom, Vector2 rightTop);
  void SetRangeWithUI(const RectTransform& ui);
  void SetRangeWithWorldPos(Vector3 leftBottom, Vector3 rightTop, const Ref<Camera>& cam);

  /// Shows the tip at the side of `clickRect` that `anchor`, a GuideTextAnchorType, names. The tip becomes a
  /// child of `clickRect`. With `overflow` it takes the size of its text; without, it wraps in `textSize`.
  void SetText(const std::string& textTip, Vector2 textSize, Vector2 textAnchorPos, int anchor,
               RectTransform& clickRect, bool overflow = true);
  void SetAnchor(RectTransform& rect, GuideTextAnchorType anchor);
  /// Moves the tip clear of its anchor.
  void SetPosWithTextSize(GuideTextAnchorType anchor);
  /// Brings a tip that sticks out of the overlay back in.
  void SetPreferredPos();

  /// Writes the hole and the colours to the material, as every frame does.
  void SetMaterial();
  using Graphic::SetMaterial;
  void Test();

  bool AllowsHit(Vector2 screenPoint, const Ref<Camera>& camera) override;

  Ref<Image> TextBase;
  Ref<Text> TipText;
  /// The hole in screen pixels: left, right, bottom, top.
  Vector4 range{100, 200, 100, 160};
  Color backgroundColor{0, 0, 0, 0.7f};
  /// Seconds for one character.
  float TextWriterSpeed = 0;
  Color edgeColor = Color::White();
  /// Pulses between this and 0.4.
  float edgeWidth = 0.1f;

 private:
  void OnWake() override;
  void OnFrame() override;

  void TypeOut(const std::string& textTip);

  Ref<Tween> TypeWriterTweenr;
  Ref<Tween> _edgeAnim;
  Ref<Material> _material;
};

}  // namespace kq
