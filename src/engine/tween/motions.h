#pragma once

#include <string>

#include "engine/base/math/color.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"

// Every kind of tween. Each goes from the value it finds to `to`, with the ease Unset unless it says
// otherwise.
namespace vexa {

// Any value. The tween ends with `owner`; null means none.
Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<float> get, Action<float> set, float to,
                      float seconds);
Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Vector2> get, Action<Vector2> set, Vector2 to,
                      float seconds);
Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Vector3> get, Action<Vector3> set, Vector3 to,
                      float seconds);
Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Color> get, Action<Color> set, Color to,
                      float seconds);
/// Turns the shortest way.
Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Quaternion> get, Action<Quaternion> set,
                      Quaternion to, float seconds);
/// Types the text out, going on from the present one if that is a beginning of it. Rich-text tags take no
/// time, and those that are open are closed in every state.
Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<std::string> get, Action<std::string> set,
                      std::string to, float seconds);

/// A property of an engine object, which owns the tween: `TweenProperty(bar, &Bar::Fill, &Bar::SetFill, 1,
/// 2)`.
template <class Target, class Getter, class Setter,
          class T = std::remove_cvref_t<std::invoke_result_t<Getter, Target&>>>
Ref<Tween> TweenProperty(const Ref<Target>& target, Getter get, Setter set, std::type_identity_t<T> to,
                         float seconds) {
  return TweenValue(*target, Func<T>([target, get] { return std::invoke(get, *target); }),
                    Action<T>([target, set](T value) { std::invoke(set, *target, std::move(value)); }),
                    std::move(to), seconds);
}

enum class Axis { X, Y, Z };

// These end with their transform, and throw a MissingObjectError when it is missing already.
Ref<Tween> TweenPosition(const Ref<Transform>& target, Vector3 to, float seconds);
Ref<Tween> TweenLocalPosition(const Ref<Transform>& target, Vector3 to, float seconds);
Ref<Tween> TweenLocalPosition(const Ref<Transform>& target, Axis axis, float to, float seconds);
/// `to.z` is the local z.
Ref<Tween> TweenAnchoredPosition(const Ref<RectTransform>& target, Vector3 to, float seconds);
Ref<Tween> TweenScale(const Ref<Transform>& target, Vector3 to, float seconds);
Ref<Tween> TweenScale(const Ref<Transform>& target, Axis axis, float to, float seconds);
/// To those Euler angles, by the shortest way.
Ref<Tween> TweenRotation(const Ref<Transform>& target, Vector3 degrees, float seconds);
Ref<Tween> TweenLocalRotation(const Ref<Transform>& target, Vector3 degrees, float seconds);

/// To a local position in `jumps` arcs of that height. Linear.
Ref<Tween> TweenLocalJump(const Ref<Transform>& target, Vector3 to, float height, int jumps, float seconds);

struct Shake {
  /// The reach along each axis.
  Vector3 strength;
  /// Swings a second.
  int vibrato = 10;
  /// How many degrees a swing may stray from going straight back.
  float randomness = 90;
  bool fadeOut = true;
};

// Swings about the local position or rotation, ending where they began. Linear.
Ref<Tween> TweenShakePosition(const Ref<Transform>& target, const Shake& shake, float seconds);
Ref<Tween> TweenShakeRotation(const Ref<Transform>& target, const Shake& shake, float seconds);
/// Out by `degrees` and back in ever smaller swings, `vibrato` a second. `elasticity`, from 0 to 1, is how
/// far they go past the start.
Ref<Tween> TweenPunchRotation(const Ref<Transform>& target, Vector3 degrees, float seconds, int vibrato = 10,
                              float elasticity = 1);

}  // namespace vexa
