#pragma once

#include "engine/tween/motions.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/graphic.h"

// These end with their target, and throw a MissingObjectError when it is missing already.
namespace vexa {

Ref<Tween> TweenAlpha(const Ref<CanvasGroup>& group, float to, float seconds);
/// The alpha of the graphic's colour.
Ref<Tween> TweenAlpha(const Ref<Graphic>& graphic, float to, float seconds);
Ref<Tween> TweenColor(const Ref<Graphic>& graphic, Color to, float seconds);

}  // namespace vexa
