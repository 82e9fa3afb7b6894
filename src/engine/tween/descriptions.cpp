/*
 * Registers the tween types and their starting functions under names, with parameter names and
 * defaults. Function pointers carry neither, so both are spelled out here and have to follow the
 * order of the C++ parameters. Overloaded functions share one registered name and are picked by
 * their exact parameter types.
 */
#include "engine/base/registry/describe.h"
#include "engine/tween/motions.h"

namespace vexa {
namespace {

// The fold registers one "Value" method per type in T, each bound to the TweenValue overload for
// that type.
template <class... T>
void DescribeValueTweens(ClassBuilder<Tween>& type) {
  (type.Method("Value", Overload<const Ref<EngineObject>&, Func<T>, Action<T>, T, float>(&TweenValue),
               {"owner", "getter", "setter", "to", "seconds"}),
   ...);
}

// Gives a shake function a flat parameter list. Start is a template argument, so each use is a
// plain function whose address can be registered. The braces fill Shake by position, so their
// order has to match its fields.
template <auto Start>
Ref<Tween> ShakeWith(const Ref<Transform>& target, Vector3 strength, float seconds, int vibrato,
                     float randomness, bool fadeOut) {
  return Start(target, {strength, vibrato, randomness, fadeOut}, seconds);
}

}  // namespace

VEXA_DESCRIBE(LoopMode) {
  type.Values({{"Restart", LoopMode::Restart}, {"Yoyo", LoopMode::Yoyo}});
}

VEXA_DESCRIBE(Axis) {
  type.Values({{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
}

VEXA_DESCRIBE(Tween) {
  type.Base<EngineObject>();
  type.Method("Kill", &Tween::Kill, {"tween", {"complete", false}});
  type.Method("WithEase", &Tween::WithEase, {"ease"});
  type.Method("WithCurve", &Tween::WithCurve, {"curve"});
  type.Method("WithDelay", &Tween::WithDelay, {"seconds"});
  type.Method("WithLoops", &Tween::WithLoops, {"count", {"mode", LoopMode::Restart}});
  type.Method("InRealTime", &Tween::InRealTime, {{"realTime", true}});
  type.Method("WhenComplete", &Tween::WhenComplete, {"callback"});
  type.Method("WhenKilled", &Tween::WhenKilled, {"callback"});

  using Target = const Ref<Transform>&;
  // These name lists are shared by functions of the same shape; for the rotations, "to" is an
  // orientation in degrees.
  const std::initializer_list<Parameter> whole = {"target", "to", "seconds"};
  const std::initializer_list<Parameter> oneAxis = {"target", "axis", "to", "seconds"};
  // The string version types its text out; the others interpolate between two values.
  DescribeValueTweens<float, Vector2, Vector3, Color, Quaternion, std::string>(type);
  type.Method("Position", &TweenPosition, whole);
  type.Method("LocalPosition", Overload<Target, Vector3, float>(&TweenLocalPosition), whole);
  type.Method("LocalPosition", Overload<Target, Axis, float, float>(&TweenLocalPosition), oneAxis);
  type.Method("AnchoredPosition", &TweenAnchoredPosition, whole);
  type.Method("Scale", Overload<Target, Vector3, float>(&TweenScale), whole);
  type.Method("Scale", Overload<Target, Axis, float, float>(&TweenScale), oneAxis);
  type.Method("Rotation", &TweenRotation, whole);
  type.Method("LocalRotation", &TweenLocalRotation, whole);
  type.Method("LocalJump", &TweenLocalJump, {"target", "to", "height", "jumps", "seconds"});
  // With 10 swings a second, a punch of half a second makes 5. An elasticity of 1 swings back with
  // no loss beyond the fading.
  type.Method("PunchRotation", &TweenPunchRotation,
              {"target", "degrees", "seconds", {"vibrato", 10}, {"elasticity", 1.0f}});

  // A randomness of 90 lets each swing stray up to 90 degrees either way from a straight reversal.
  const std::initializer_list<Parameter> shake = {
      "target", "strength", "seconds", {"vibrato", 10}, {"randomness", 90.0f}, {"fadeOut", true}};
  type.Method("ShakePosition", &ShakeWith<TweenShakePosition>, shake);
  type.Method("ShakeRotation", &ShakeWith<TweenShakeRotation>, shake);
}

VEXA_DESCRIBE(Sequence) {
  type.Base<Tween>();
  type.Factory(&Sequence::Create, {{"owner", nullptr}});
  type.Method("Then", &Sequence::Then, {"step"});
  type.Method("Alongside", &Sequence::Alongside, {"step"});
  type.Method("ThenWait", &Sequence::ThenWait, {"seconds"});
  type.Method("ThenCall", &Sequence::ThenCall, {"callback"});
}

}  // namespace vexa
