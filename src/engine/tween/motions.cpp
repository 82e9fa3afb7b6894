/*
 * Builds the tweens that move values, transforms and text. Each one reads its start value in Begin
 * and, in Show, computes the value for the given progress from that start and writes it through a
 * setter. Straight motions leave the ease unset, while jumps, shakes and punches carry their own
 * timing in a path and use a linear ease. Shakes and punches precompute a row of offsets in Swings
 * when the tween is made, so showing a progress involves no chance.
 */
#include "engine/tween/motions.h"

#include "engine/base/math/random.h"
#include "engine/tween/typing.h"

namespace vexa {
namespace {

/// `Path` gives the value from the start value and the progress.
template <class T, class Path>
class ValueTween final : public Tween {
 public:
  ValueTween(const Ref<EngineObject>& owner, Func<T> get, Action<T> set, Path path, float seconds, Ease ease)
      : Tween(owner, seconds, ease), _get(std::move(get)), _set(std::move(set)), _path(std::move(path)) {}

 private:
  // The start is read here and not at construction, so changes made to the value in between count.
  void Begin() override { _from = _get(); }
  // Computed from the start value and not from the present one, so rounding errors do not add up.
  void Show(float progress) override { _set(_path(_from, progress)); }

  Func<T> _get;
  Action<T> _set;
  Path _path;
  T _from{};
};

template <class T>
Ref<Tween> Straight(const Ref<EngineObject>& owner, Func<T> get, Action<T> set, T to, float seconds) {
  const auto path = [to](const T& from, float progress) {
    // Arithmetic would miss the end by a rounding error.
    if (progress == 1) return to;
    if constexpr (std::is_same_v<T, Quaternion>) {
      return Quaternion::Slerp(from, to, progress);
    } else {
      return Lerp(from, to, progress);
    }
  };
  // Evaluate treats Unset as OutQuad.
  return Make<ValueTween<T, decltype(path)>>(owner, std::move(get), std::move(set), path, seconds,
                                             Ease::Unset);
}

/// One vector of a transform.
struct Channel {
  // Calls through these pointers still reach overrides, which matters because SetLocalPosition is
  // virtual.
  Vector3 (Transform::*get)() const;
  void (Transform::*set)(Vector3);
};

constexpr Channel kPosition{&Transform::LocalPosition, &Transform::SetLocalPosition};
constexpr Channel kScale{&Transform::LocalScale, &Transform::SetLocalScale};
constexpr Channel kAngles{&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles};

Ref<Tween> AlongAxis(const Ref<Transform>& target, Channel channel, Axis axis, float to, float seconds) {
  const int index = static_cast<int>(axis);
  const auto get = [=](Transform& self) { return (self.*channel.get)()[index]; };
  const auto set = [=](Transform& self, float value) {
    // The whole vector is read anew for each step, so the other two axes keep what others have
    // written. An x tween and a y tween can therefore run on one transform together.
    Vector3 whole = (self.*channel.get)();
    whole[index] = value;
    (self.*channel.set)(whole);
  };
  return TweenProperty(target, get, set, to, seconds);
}

template <class Path>
Ref<Tween> AlongPath(const Ref<Transform>& target, Channel channel, Path path, float seconds) {
  const auto get = [=] { return (*target.*channel.get)(); };
  const auto set = [=](Vector3 value) { (*target.*channel.set)(value); };
  // The target is its own owner. The linear ease keeps the path's timing as it was laid out.
  return Make<ValueTween<Vector3, Path>>(*target, get, set, std::move(path), seconds, Ease::Linear);
}

/// From the start value through offsets from it, and back. It comes to rest at each.
class Swings {
 public:
  // One offset more than there are swings: vibrato 10 over 0.5 seconds gives 5 swings and 6
  // offsets. The first and last keep their initial value, the place of rest.
  Swings(int vibrato, float seconds) : _offsets(Count(static_cast<float>(vibrato) * seconds) + 1) {}

  /// Asks for each turning point in turn, telling the share of the strength that a fading motion has left.
  template <class F>
  void Fill(F offsetAt) {
    const auto count = static_cast<float>(_offsets.size() - 1);
    // The two ends are left out. With 5 swings the four turning points are told 1, 0.8, 0.6 and
    // 0.4.
    for (std::size_t i = 1; i + 1 < _offsets.size(); ++i)
      _offsets[i] = offsetAt(1 - static_cast<float>(i - 1) / count);
  }

  Vector3 operator()(Vector3 rest, float progress) const {
    const float place = Clamp01(progress) * static_cast<float>(_offsets.size() - 1);
    // At progress 1 the place is the last offset, which begins no swing. The limit keeps the last
    // swing with a share of 1, and so avoids reading past the end. With 5 swings, progress 0.5 is
    // place 2.5, halfway from offset 2 to 3.
    const std::size_t swing = std::min(static_cast<std::size_t>(place), _offsets.size() - 2);
    // This ease is flat at both ends, which brings the motion to rest at every turning point.
    const float share = Evaluate(Ease::InOutSine, place - static_cast<float>(swing));
    return rest + Lerp(_offsets[swing], _offsets[swing + 1], share);
  }

 private:
  static std::size_t Count(float wanted) {
    // Two swings, out and back, are the least that leave a turning point between the ends. The
    // test also keeps negative numbers out of the unsigned conversion, and the cap bounds the
    // memory.
    return wanted > 2 ? static_cast<std::size_t>(std::min(wanted, 10000.0f)) : 2;
  }

  std::vector<Vector3> _offsets;
};

Swings ShakeSwings(const Shake& shake, float seconds) {
  // Drops the axes that have no strength and brings the rest to unit length. If nothing is left,
  // the fallback serves.
  const auto within = [&](Vector3 direction, Vector3 fallback) {
    for (int axis = 0; axis < 3; ++axis) direction[axis] *= shake.strength[axis] != 0;
    direction = Normalized(direction);
    return direction == Vector3() ? fallback : direction;
  };
  Vector3 direction = within(Random::InsideUnitSphere(), Normalized(shake.strength));
  Swings swings(shake.vibrato, seconds);
  swings.Fill([&](float left) {
    // The cross product is perpendicular to the direction, so turning about it uses the full stray
    // angle.
    const Vector3 hinge = Normalized(Cross(direction, Random::InsideUnitSphere()));
    const float stray = Random::Range(-shake.randomness, shake.randomness);
    // Each swing starts from the reverse of the one before, so the order of the calls matters.
    // With a randomness of 0 the shake goes back and forth on one line.
    direction = within(Quaternion::AngleAxis(stray, hinge) * -direction, -direction);
    return direction * shake.strength * (shake.fadeOut ? left : 1);
  });
  return swings;
}

// Shows a growing prefix of the text in place of blending two values.
class TypingTween final : public Tween {
 public:
  TypingTween(const Ref<EngineObject>& owner, Func<std::string> get, Action<std::string> set,
              std::string text, float seconds)
      : Tween(owner, seconds, Ease::Unset),
        _get(std::move(get)),
        _set(std::move(set)),
        _text(std::move(text)) {}

 private:
  void Begin() override {
    const std::string present = _get();
    // Text that already begins the target is continued: from "Hel" to "Hello" the count runs from
    // 3 to 5. Other text is replaced, starting from nothing.
    if (_text.starts_with(present)) _first = CountTypedCharacters(present);
    _last = CountTypedCharacters(_text);
  }

  void Show(float progress) override {
    // An ease may overshoot, and the clamp keeps the count between the two ends. Halfway from 0 to
    // 5 is 2.5, which rounds to 3.
    const auto count = static_cast<int>(std::lround(Lerp<float>(_first, _last, Clamp01(progress))));
    // The setter runs only when the count changes. The initial -1 matches no count, so the first
    // step always writes, even an empty prefix.
    if (std::exchange(_shown, count) != count) _set(TypedPrefix(_text, count));
  }

  Func<std::string> _get;
  Action<std::string> _set;
  std::string _text;
  int _first = 0;
  int _last = 0;
  int _shown = -1;
};

}  // namespace

Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<float> get, Action<float> set, float to,
                      float seconds) {
  return Straight(owner, std::move(get), std::move(set), to, seconds);
}

Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Vector2> get, Action<Vector2> set, Vector2 to,
                      float seconds) {
  return Straight(owner, std::move(get), std::move(set), to, seconds);
}

Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Vector3> get, Action<Vector3> set, Vector3 to,
                      float seconds) {
  return Straight(owner, std::move(get), std::move(set), to, seconds);
}

Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Color> get, Action<Color> set, Color to,
                      float seconds) {
  return Straight(owner, std::move(get), std::move(set), to, seconds);
}

Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<Quaternion> get, Action<Quaternion> set,
                      Quaternion to, float seconds) {
  return Straight(owner, std::move(get), std::move(set), to, seconds);
}

Ref<Tween> TweenValue(const Ref<EngineObject>& owner, Func<std::string> get, Action<std::string> set,
                      std::string to, float seconds) {
  return Make<TypingTween>(owner, std::move(get), std::move(set), std::move(to), seconds);
}

// Each step goes through the parent as it stands then, so the target arrives at the world point
// even if its parent moves meanwhile.
Ref<Tween> TweenPosition(const Ref<Transform>& target, Vector3 to, float seconds) {
  return TweenProperty(target, &Transform::Position, &Transform::SetPosition, to, seconds);
}

Ref<Tween> TweenLocalPosition(const Ref<Transform>& target, Vector3 to, float seconds) {
  return TweenProperty(target, kPosition.get, kPosition.set, to, seconds);
}

Ref<Tween> TweenLocalPosition(const Ref<Transform>& target, Axis axis, float to, float seconds) {
  return AlongAxis(target, kPosition, axis, to, seconds);
}

Ref<Tween> TweenAnchoredPosition(const Ref<RectTransform>& target, Vector3 to, float seconds) {
  // The x and y are the anchored position, but z comes from the local position.
  const auto get = [](RectTransform& self) { return WithZ(self.AnchoredPosition(), self.LocalPosition().z); };
  const auto set = [](RectTransform& self, Vector3 value) {
    // Depth goes first and only if it differs, so that SetAnchoredPosition has the last word on x
    // and y.
    if (self.LocalPosition().z != value.z) self.SetLocalPosition(WithZ(self.LocalPosition().XY(), value.z));
    self.SetAnchoredPosition(value.XY());
  };
  return TweenProperty(target, get, set, to, seconds);
}

Ref<Tween> TweenScale(const Ref<Transform>& target, Vector3 to, float seconds) {
  return TweenProperty(target, kScale.get, kScale.set, to, seconds);
}

Ref<Tween> TweenScale(const Ref<Transform>& target, Axis axis, float to, float seconds) {
  return AlongAxis(target, kScale, axis, to, seconds);
}

Ref<Tween> TweenRotation(const Ref<Transform>& target, Vector3 degrees, float seconds) {
  // The degrees name an orientation, not a number of turns: 450 about one axis ends where 90 does.
  return TweenProperty(target, &Transform::Rotation, &Transform::SetRotation, Quaternion::Euler(degrees),
                       seconds);
}

Ref<Tween> TweenLocalRotation(const Ref<Transform>& target, Vector3 degrees, float seconds) {
  return TweenProperty(target, &Transform::LocalRotation, &Transform::SetLocalRotation,
                       Quaternion::Euler(degrees), seconds);
}

Ref<Tween> TweenLocalJump(const Ref<Transform>& target, Vector3 to, float height, int jumps, float seconds) {
  const auto path = [=](Vector3 from, float progress) {
    // Each hop runs this from 0 to 1, and a count below 1 means one hop. With 2 jumps, progress
    // 0.25 gives 0.5, the top of the first. At the end it wraps to 0, so the motion lands without
    // extra height.
    const float arc = Repeat(Clamp01(progress) * static_cast<float>(std::max(jumps, 1)), 1);
    // The factor 4 makes the parabola peak at exactly `height`, since arc * (1 - arc) is 0.25 in
    // the middle.
    return Lerp(from, to, progress) + Vector3::Up() * (4 * height * arc * (1 - arc));
  };
  return AlongPath(target, kPosition, path, seconds);
}

Ref<Tween> TweenShakePosition(const Ref<Transform>& target, const Shake& shake, float seconds) {
  return AlongPath(target, kPosition, ShakeSwings(shake, seconds), seconds);
}

Ref<Tween> TweenShakeRotation(const Ref<Transform>& target, const Shake& shake, float seconds) {
  // The strength counts in degrees here, added to the local Euler angles.
  return AlongPath(target, kAngles, ShakeSwings(shake, seconds), seconds);
}

Ref<Tween> TweenPunchRotation(const Ref<Transform>& target, Vector3 degrees, float seconds, int vibrato,
                              float elasticity) {
  Swings swings(vibrato, seconds);
  bool outward = false;
  swings.Fill([&](float left) {
    outward = !outward;
    // Turns alternate between the full punch and the elastic return. For 30 degrees, 5 swings and
    // an elasticity of 1, they are 30, -24, 18 and -12. An elasticity of 0 returns to rest without
    // crossing it.
    return degrees * (outward ? left : -left * Clamp01(elasticity));
  });
  return AlongPath(target, kAngles, std::move(swings), seconds);
}

}  // namespace vexa
