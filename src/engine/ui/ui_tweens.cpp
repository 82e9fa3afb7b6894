/*
 * Builds fades and colour changes by giving TweenProperty a getter, a setter, a goal and a
 * duration.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/base/registry/describe.h"

namespace vexa {

Ref<Tween> TweenAlpha(const Ref<CanvasGroup>& group, float to, float seconds) {
  return TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, seconds);
}

Ref<Tween> TweenAlpha(const Ref<Graphic>& graphic, float to, float seconds) {
  // The setter reads the colour anew and replaces only its alpha, so red, green and blue may
  // change meanwhile. A TweenColor on the same graphic writes alpha as well, so the two would
  // compete.
  return TweenProperty(
      graphic, [](Graphic& self) { return self.GetColor().a; },
      [](Graphic& self, float alpha) { self.SetColor(self.GetColor().WithAlpha(alpha)); }, to, seconds);
}

Ref<Tween> TweenColor(const Ref<Graphic>& graphic, Color to, float seconds) {
  return TweenProperty(graphic, &Graphic::GetColor, &Graphic::SetColor, to, seconds);
}

/// Their home in hot code.
struct UiTween {};

VEXA_DESCRIBE(UiTween) {
  // The casts choose between the two overloads, which share one registered name.
  type.Method("Alpha", Overload<const Ref<CanvasGroup>&, float, float>(&TweenAlpha),
              {"group", "to", "seconds"});
  type.Method("Alpha", Overload<const Ref<Graphic>&, float, float>(&TweenAlpha),
              {"graphic", "to", "seconds"});
  type.Method("Color", &TweenColor, {"graphic", "to", "seconds"});
}

}  // namespace vexa
