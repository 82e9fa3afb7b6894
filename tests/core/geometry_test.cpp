#include "core/geometry/kq_range.h"
#include "core/geometry/shapes.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using GeometryTest = EngineTest;

TEST_F(GeometryTest, ASegmentStandsForItsWholeLine) {
  const Segment2 slanted({0, 0}, {2, 2});
  EXPECT_TRUE(slanted.IsOnTheRight({1.5f, 1}));
  EXPECT_FALSE(slanted.IsOnTheRight({0.5f, 1}));
  EXPECT_LT(Distance(slanted.PointAtY(5), Vector2{5, 5}), 1e-5);

  const Segment2 level({2, 0}, {0, 0});
  EXPECT_TRUE(level.IsOnTheRight({3, 7}));
  EXPECT_FALSE(level.IsOnTheRight({1, 7}));
  EXPECT_EQ(level.PointAtY(9), Vector2());
}

TEST_F(GeometryTest, BarycentricCoordinatesLeadBackToThePoint) {
  const Triangle2 flat({0, 0}, {1, 0}, {0, 1});
  EXPECT_EQ(flat.area, -0.5f);
  const Triangle3 raised({0, 0, 1}, {1, 0, 1}, {0, 1, 1});
  EXPECT_EQ(raised.area, 0.5f);
  EXPECT_EQ(raised.FromBarycentric(flat.CalculateBarycentric({0.25f, 2})), (Vector3{0.25f, 2, 1}));
  EXPECT_THROW(Triangle2({0, 0}, {1, 1}, {2, 2}).CalculateBarycentric({}), Error);
}

TEST_F(GeometryTest, ARangeNeverHasANegativeLength) {
  KQRangeInt range(3, 7);
  EXPECT_TRUE(range.Contains(3) && range.Contains(7) && !range.Contains(8));
  for (auto [t, value] : {std::pair(0.125f, 3), {0.375f, 5}, {2.0f, 11}}) EXPECT_EQ(range.Lerp(t), value);
  range.Set(5, 3);
  EXPECT_TRUE(LoggedError("end can not less than start"));
  EXPECT_EQ(range.end(), 9);

  KQRangeFloat reals(1, 2);
  reals.set_length(-1);
  EXPECT_TRUE(LoggedError("length can not less than zero"));
  EXPECT_EQ(reals.Lerp(0.5f), 1.5f);
}

}  // namespace
}  // namespace kq
