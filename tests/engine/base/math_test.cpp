/*
 * Pins down the conventions of the math types with worked values: rotation order, matrix
 * inversion, colour parsing, curve evaluation, and the ranges and repeatability of random numbers.
 * Results that pass through rounding are compared within a tolerance, the others exactly. The
 * random test seeds the shared generator before it draws, so its outcome doesn't depend on earlier
 * tests.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/math/color.h"
#include "engine/base/math/curve.h"
#include "engine/base/math/matrix.h"
#include "engine/base/math/random.h"

namespace vexa {
namespace {

TEST(Quaternion, TurnsAboutZThenXThenY) {
  EXPECT_LT(Distance(Quaternion::Euler({0, 90, 0}) * Vector3::Forward(), Vector3::Right()), 1e-6);
  // Right goes to up about Z, up to forward about X, and forward back to right about Y. Taking X
  // first would end at backward instead.
  EXPECT_LT(Distance(Quaternion::Euler({90, 90, 90}) * Vector3::Right(), Vector3::Right()), 1e-6);
  // Slerp takes the short way: 300 degrees is -60, half of that is -30, and this reads as 330.
  EXPECT_LT(Distance(Quaternion::Slerp({}, Quaternion::Euler({0, 0, 300}), 0.5f).EulerAngles(), {0, 0, 330}),
            1e-3);
}

TEST(Quaternion, EulerAnglesAndLookGiveTheRotationBack) {
  // Pitches of 90 and -90 lose one degree of freedom, and 170 has a second set of angles, so the
  // rotations are compared and not the angles.
  for (const Vector3 angles :
       {Vector3{10, 200, 350}, {-80, 5, 90}, {90, 30, 10}, {-90, 0, 45}, {0, 180, 0}, {170, 20, 30}}) {
    const Quaternion rotation = Quaternion::Euler(angles);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(rotation.EulerAngles()), rotation), 0.01f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Look(rotation * Vector3::Forward(), rotation * Vector3::Up()),
                                rotation),
              0.01f);
  }
}

TEST(Matrix, InvertsAProjectionAndRefusesAFlatOne) {
  const Matrix4 projection{{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1.1f, 1}, {0, 0, -0.5f, 0}}};
  const Matrix4 both = projection * Matrix4::Compose({1, 2, 3}, Quaternion::Euler({10, 20, 30}), {2, 1, 4});
  const Vector4 point{4, -5, 6, 1};
  EXPECT_LT(Distance(both.Inverse() * (both * point), point), 1e-4);
  // A scale of 0 on one axis leaves no inverse; the result then maps the point to the zero vector
  // instead of to infinities.
  EXPECT_EQ(Matrix4::Compose({}, {}, {1, 0, 1}).Inverse() * point, Vector4());
}

TEST(Color, ReadsTheHtmlForms) {
  // Short forms double each digit, and a missing alpha becomes FF. The signs in "#-1-1-1" would
  // get past a general number parser.
  const std::pair<const char*, const char*> cases[] = {
      {"#f80", "FF8800FF"},
      {"#F804", "FF880044"},
      {"#0a0B0c", "0A0B0CFF"},
      {"#01020304", "01020304"},
      {"Orange", "FFA500FF"},
      {"f80", ""},
      {"#", ""},
      {"#12345", ""},
      {"#-1-1-1", ""},
      {"#ggg", ""},
  };
  for (const auto& [html, hex] : cases) {
    const std::optional<Color> color = Color::FromHtml(html);
    EXPECT_EQ(color ? color->ToHex() : "", hex) << html;
  }
}

TEST(Curve, FollowsTangentsWeightsAndSteps) {
  EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
  // The ease is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125.
  EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
  // The keys are given out of order and must be sorted; outside them the nearest key's value
  // holds.
  EXPECT_EQ(Curve({{2, 7}, {1, 5}}).Evaluate(-9), 5);
  EXPECT_EQ(Curve({{2, 7}, {1, 5}}).Evaluate(9), 7);
  // An infinite tangent makes a step that holds 5 right up to the next key.
  EXPECT_EQ(Curve({{0, 5, 0, INFINITY}, {1, 7}}).Evaluate(0.99f), 5);
  // With both weights 0 the control points lie on the keys, which makes a straight line.
  EXPECT_NEAR(
      Curve({{0, 0, 0, 0, 0, 0, WeightedMode::Both}, {1, 1, 0, 0, 0, 0, WeightedMode::Both}}).Evaluate(0.25f),
      0.25f, 1e-5);
}

TEST(Random, IsRepeatableAndKeepsToItsRanges) {
  Random::Seed(7);
  const float first = Random::Unit();
  std::set<int> rising;
  std::set<int> falling;
  for (int i = 0; i < 500; ++i) {
    rising.insert(Random::Range(-1, 2));
    // The first bound is included and the second is not, even when they fall: 2, 1 and 0, but not
    // -1.
    falling.insert(Random::Range(2, -1));
    ASSERT_LE(Length(Random::InsideUnitSphere()), 1);
  }
  EXPECT_EQ(rising, (std::set{-1, 0, 1}));
  EXPECT_EQ(falling, (std::set{0, 1, 2}));
  Random::Seed(7);
  EXPECT_EQ(Random::Unit(), first);
}

TEST(PerlinNoise, IsSmoothAndNotFlat) {
  float lowest = 1;
  float highest = 0;
  for (int i = -1000; i < 1000; ++i) {
    const float x = static_cast<float>(i) / 100;
    ASSERT_NEAR(PerlinNoise(x, 0.3f), PerlinNoise(x + 0.01f, 0.3f), 0.02f) << x;
    lowest = std::min(lowest, PerlinNoise(x, 0.3f));
    highest = std::max(highest, PerlinNoise(x, 0.3f));
  }
  EXPECT_GT(highest - lowest, 0.4f);
}

}  // namespace
}  // namespace vexa
