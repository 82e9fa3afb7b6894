/*
 * Describes the math types to the class registry, giving the fields, properties, methods and
 * operators of each under the names registered here. The two templates hold what several types
 * share: DescribeVector builds on DescribeArithmetic and serves the three vectors, while Color
 * takes the arithmetic alone. Lambdas and Overload pin down one signature where a plain function
 * name would be ambiguous or the operation is an expression.
 */
#include "engine/base/math/color.h"
#include "engine/base/math/curve.h"
#include "engine/base/math/matrix.h"
#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

// V needs +, -, a product with V and with float, and a Lerp that accepts it; a type lacking one of
// these fails to compile here.
template <class V>
void DescribeArithmetic(ClassBuilder<V>& type) {
  type.Method("operator+", [](V a, V b) { return a + b; });
  type.Method("operator-", [](V a, V b) { return a - b; });
  type.Method("operator*", [](V a, V b) { return a * b; });
  // Shares its name with the product above, so the type of the right operand tells the two apart.
  type.Method("operator*", [](V a, float k) { return a * k; });
  type.Method("Lerp", [](V from, V to, float t) { return Lerp(from, to, t); }, {"from", "to", "t"});
}

template <class V>
void DescribeVector(ClassBuilder<V>& type) {
  DescribeArithmetic(type);
  // One parameter makes this the negation, beside the two-parameter subtraction of the same name.
  type.Method("operator-", [](V a) { return -a; });
  // Computed with the operands swapped, so 2 * v and v * 2 give the same result.
  type.Method("operator*", [](float k, V a) { return a * k; });
  type.Method("operator/", [](V a, float k) { return a / k; });
  // Length is a free function taking the vector, not a member, so OnObject adapts it to serve as a
  // property. The next two work the same way.
  type.Property("length", OnObject(&Length<V>));
  type.Property("squaredLength", OnObject(&SquaredLength<V>));
  type.Property("normalized", OnObject(&Normalized<V>));
  // Overload names the parameter types to choose one Dot among several; Distance below is a
  // template and is chosen by its argument V.
  type.Method("Dot", Overload<V, V>(&Dot), {"a", "b"});
  type.Method("Distance", &Distance<V>, {"a", "b"});
}

}  // namespace

// Hot code compares and prints a struct by its fields, so neither is described here.

VEXA_DESCRIBE(Vector2) {
  type.Struct();
  type.Field("x", &Vector2::x);
  type.Field("y", &Vector2::y);
  type.Property("zero", &Vector2::Zero);
  type.Property("one", &Vector2::One);
  DescribeVector(type);
}

VEXA_DESCRIBE(Vector3) {
  type.Struct();
  type.Field("x", &Vector3::x);
  type.Field("y", &Vector3::y);
  type.Field("z", &Vector3::z);
  type.Property("zero", &Vector3::Zero);
  type.Property("one", &Vector3::One);
  type.Property("right", &Vector3::Right);
  type.Property("up", &Vector3::Up);
  type.Property("forward", &Vector3::Forward);
  type.Property("xy", &Vector3::XY);
  type.Method("Cross", &Cross, {"a", "b"});
  // Adds the shared operators and measures to the members above; Cross stays outside the template
  // because it is described for Vector3 alone.
  DescribeVector(type);
}

VEXA_DESCRIBE(Vector4) {
  type.Struct();
  type.Field("x", &Vector4::x);
  type.Field("y", &Vector4::y);
  type.Field("z", &Vector4::z);
  type.Field("w", &Vector4::w);
  DescribeVector(type);
}

VEXA_DESCRIBE(Quaternion) {
  type.Struct();
  type.Field("x", &Quaternion::x);
  type.Field("y", &Quaternion::y);
  type.Field("z", &Quaternion::z);
  type.Field("w", &Quaternion::w);
  type.Property("identity", &Quaternion::Identity);
  type.Property("eulerAngles", &Quaternion::EulerAngles);
  type.Property("inverse", &Quaternion::Inverse);
  type.Method("Euler", &Quaternion::Euler, {"degrees"});
  type.Method("AngleAxis", &Quaternion::AngleAxis, {"degrees", "axis"});
  type.Method("Look", &Quaternion::Look, {"forward", "up"});
  type.Method("Slerp", &Quaternion::Slerp, {"from", "to", "t"});
  type.Method("Angle", &Quaternion::Angle, {"a", "b"});
  // The right operand decides between the two products: a quaternion combines two rotations, a
  // vector is rotated. The order matters in the first, as quaternion products do not commute.
  type.Method("operator*", [](Quaternion a, Quaternion b) { return a * b; });
  type.Method("operator*", [](Quaternion q, Vector3 v) { return q * v; });
}

VEXA_DESCRIBE(Rect) {
  type.Struct();
  type.Field("x", &Rect::x);
  type.Field("y", &Rect::y);
  type.Field("width", &Rect::width);
  type.Field("height", &Rect::height);
  // Derived from the four fields and given no setter, so a rectangle is moved or resized through
  // x, y, width and height.
  type.Property("min", &Rect::Min);
  type.Property("max", &Rect::Max);
  type.Property("size", &Rect::Size);
  type.Property("center", &Rect::Center);
  type.Method("Contains", &Rect::Contains, {"point"});
}

VEXA_DESCRIBE(Bounds) {
  type.Struct();
  // Here the corners are the stored fields and centre and size are derived, the reverse of Rect.
  type.Field("min", &Bounds::min);
  type.Field("max", &Bounds::max);
  type.Property("center", &Bounds::Center);
  type.Property("size", &Bounds::Size);
}

VEXA_DESCRIBE(Color) {
  type.Struct();
  type.Field("r", &Color::r);
  type.Field("g", &Color::g);
  type.Field("b", &Color::b);
  type.Field("a", &Color::a);
  // Static functions described as properties. Each returns a new Color by value, so changing the
  // result does not alter the constant.
  type.Property("white", &Color::White);
  type.Property("black", &Color::Black);
  type.Property("gray", &Color::Gray);
  type.Property("red", &Color::Red);
  type.Property("green", &Color::Green);
  type.Property("blue", &Color::Blue);
  type.Property("cyan", &Color::Cyan);
  type.Property("magenta", &Color::Magenta);
  type.Property("yellow", &Color::Yellow);
  type.Property("clear", &Color::Clear);
  type.Method("WithAlpha", &Color::WithAlpha, {"alpha"});
  type.Method("ToHex", &Color::ToHex);
  type.Method("Parse",
              [](std::string_view text) {
                const std::optional<Color> color = Color::FromHtml(text);
                // FromHtml reports bad text with an empty optional; here it becomes an exception
                // that quotes the text, so a caller gets either a colour or an ArgumentError.
                if (!color) throw ArgumentError("\"" + std::string(text) + "\" is not a colour");
                return *color;
              },
              {"text"});
  // Gives colours the operators and Lerp but no length, dot product or negation.
  DescribeArithmetic(type);
}

VEXA_DESCRIBE(Color32) {
  type.Struct();
  type.Field("r", &Color32::r);
  type.Field("g", &Color32::g);
  type.Field("b", &Color32::b);
  type.Field("a", &Color32::a);
  // Widens without loss, dividing each byte by 255.
  type.Method("operator implicit", &Color::From);
  // The way back loses precision: channels are clamped and rounded, so 1.5 becomes 255 and 0.5
  // becomes 128. Color32 has no arithmetic described, so sums go through Color and return this
  // way.
  type.Method("operator implicit", [](Color color) { return color.ToColor32(); });
}

VEXA_DESCRIBE(WeightedMode) {
  // The names are listed by hand, so a new enumerator has to be added here as well.
  type.Values({{"None", WeightedMode::None},
               {"In", WeightedMode::In},
               {"Out", WeightedMode::Out},
               {"Both", WeightedMode::Both}});
}

VEXA_DESCRIBE(CurveKey) {
  type.Struct();
  type.Field("time", &CurveKey::time);
  type.Field("value", &CurveKey::value);
  type.Field("inTangent", &CurveKey::inTangent);
  type.Field("outTangent", &CurveKey::outTangent);
  type.Field("inWeight", &CurveKey::inWeight);
  type.Field("outWeight", &CurveKey::outWeight);
  type.Field("weightedMode", &CurveKey::weightedMode);
}

VEXA_DESCRIBE(Curve) {
  // A curve without keys is valid and evaluates to 0.
  type.Constructor<>();
  type.Constructor<std::vector<CurveKey>>({"keys"});
  // Goes through SetKeys, which sorts by time and drops keys whose time is NaN, so the list read
  // back may differ from the one assigned.
  type.Field("keys", &Curve::Keys, &Curve::SetKeys);
  type.Method("Linear", &Curve::Linear, {"startTime", "startValue", "endTime", "endValue"});
  type.Method("EaseInOut", &Curve::EaseInOut, {"startTime", "startValue", "endTime", "endValue"});
  type.Method("Evaluate", &Curve::Evaluate, {"time"});
  type.Method("AddKey", &Curve::AddKey, {"key"});
}

VEXA_DESCRIBE(Random) {
  // Hot code uses System and Vexa side by side, and System has a Random.
  type.Named("Chance");
  type.Method("Seed", &Random::Seed, {"seed"});
  type.Method("Unit", &Random::Unit);
  // Two overloads under one name: whole numbers and floats are told apart by the argument types.
  type.Method("Range", Overload<int, int>(&Random::Range), {"min", "max"});
  type.Method("Range", Overload<float, float>(&Random::Range), {"min", "max"});
  type.Method("InsideUnitSphere", &Random::InsideUnitSphere);
  // A free function rather than a member of Random, described here so that it is found beside the
  // other generators.
  type.Method("PerlinNoise", &PerlinNoise, {"x", "y"});
}

}  // namespace vexa
