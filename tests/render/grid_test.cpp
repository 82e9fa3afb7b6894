/*
 * Checks grid cells without starting the engine: their integer and text forms, the list helpers,
 * and the cells that a shot crosses. The tests are mostly tables that write cells as text, "x,y"
 * joined by semicolons, so parsing and printing must work before the other results mean anything.
 * Order within a list counts, because the printed texts are compared.
 */
#include <gtest/gtest.h>

#include <climits>

#include "render/grid/grid_lists.h"

namespace kq {
namespace {

using Lists = GridVectorListHelper;

TEST(GridVector, TheIntegerCodeWrapsAndCarriesSmallRows) {
  // A code is x * 10000 + y, and a remainder beyond 9000 either way is carried into x. So 9000
  // stays "0,9000", while 9001 becomes 1 * 10000 - 999. Each case must also convert back to the
  // same code.
  const std::pair<int, const char*> cases[] = {
      {29998, "3,-2"},   {9000, "0,9000"}, {9001, "1,-999"},           {-9001, "-1,999"},
      {-10001, "-1,-1"}, {-9999, "-1,1"},  {INT_MIN, "-214748,-3648"}, {2147473647, "214747,3647"}};
  for (const auto& [code, cell] : cases) {
    EXPECT_EQ(GridVector::FromInt(code)->ToString(), cell);
    EXPECT_EQ(GridVector::FromString(cell)->ToInt(), code);
  }
  const GridCell twin = GridVector::FromInt(GridVector::INVALID->ToInt());
  EXPECT_TRUE(twin->IsInvalid());
  EXPECT_EQ(GridVector::ZERO->ManhattanDistanceTo(*twin), INT_MAX);
  EXPECT_EQ((*GridVector::INVALID + GridVector(1, 0))->x, INT_MIN);
}

TEST(GridVector, TextsAreReadStrictly) {
  EXPECT_EQ(GridVector::FromString(" +3 , -4,junk")->ToString(), "3,-4");
  EXPECT_EQ(GridVector::ListToString(GridVector::ListFromString("1,2,3,4")), "1,2,3,4");
  for (const char* bad : {"1", "1,x", "1,2;", "1,2;;3,4", "1,99999999999"})
    EXPECT_THROW(Lists::Deserialize(bad), ArgumentError) << bad;
  EXPECT_THROW(GridVector::ListFromString("1,2,3"), ArgumentError);
  EXPECT_THROW(GridVector::ListFromString(std::nullopt), ArgumentError);
  EXPECT_THROW(GridVector::ListFromString("", false), ArgumentError);
  EXPECT_THROW(GridVector::ListToString({}, false), ArgumentError);
}

TEST(GridLists, WorkAsSetsAndAreasByCoordinates) {
  const auto cells = Lists::Deserialize;
  const std::tuple<const char*, std::function<void(GridCells&)>, const char*> cases[] = {
      {"1,1;1,1", [&](GridCells& self) { Lists::Except(self, cells("1,1")); }, "1,1"},
      {"1,1", [&](GridCells& self) { Lists::Union(self, cells("2,2;2,2;1,1")); }, "1,1;2,2"},
      {"1,1;2,2;1,1", [&](GridCells& self) { Lists::Intersect(self, cells("1,1")); }, "1,1;1,1"},
      {"0,0", [](GridCells& self) { Lists::ExtendRange(self, 1); }, "0,0;-1,0;0,-1;0,1;1,0"},
      {"1,2;3,4", [](GridCells& self) { Lists::OffsetPositive(self, *self[0]); }, "2,4;4,6"},
      {"1,2;3,4",
       [](GridCells& self) {
         Lists::OffsetNegative(self, {1, 1});
       },
       "0,1;2,3"},
      {"1,2", [](GridCells& self) { self = Lists::Flip(self); }, "-1,2"},
      {"5,5;1,1;1,-1",
       [](GridCells& self) {
         self = {Lists::FindNearestPos(self, {0, 0})};
       },
       "1,1"},
  };
  for (const auto& [before, change, after] : cases) {
    GridCells self = cells(before);
    // This copies the list but shares its cells, so a helper that altered a cell in place, rather
    // than putting a new one in the list, would show up here.
    const GridCells instances = self;
    change(self);
    EXPECT_EQ(Lists::Serialize(self), after);
    EXPECT_EQ(Lists::Serialize(instances), before) << "the instances may be shared";
  }
  EXPECT_EQ(Lists::FindNearestPos({}, {0, 0}), GridVector::INVALID);
}

TEST(Shots, TouchTheCellsOnTheWayAndBesideEachCorner) {
  // Shots start at 0,0, and neither end is listed. The line to 3,1 passes through the corner at
  // (1.5, 0.5): it touches 1,0 and 2,1 on its way, and 2,0 and 1,1 are the pair beside that
  // corner.
  const char* const cases[][3] = {
      {"3,0", "1,0;2,0", ""},        {"2,1", "1,0;1,1", ""},
      {"3,1", "1,0;2,1", "2,0;1,1"}, {"2,2", "1,1", "1,0;0,1;2,1;1,2"},
      {"1,1", "", "1,0;0,1"},        {"1,-1", "", "1,0;0,-1"},
      {"-2,1", "-1,0;-1,1", ""},     {"0,3", "0,1;0,2", ""},
      {"1,3", "0,1;1,2", "0,2;1,1"}, {"0,0", "", ""},
  };
  for (const auto& [target, touched, pairs] : cases) {
    // The text is taken at once because the helper hands out one list that the next call refills.
    EXPECT_EQ(Lists::Serialize(*AttackableGridHelperNoHot::GetTouchedGrids(*GridVector::FromString(target))),
              touched)
        << target;
    EXPECT_EQ(
        Lists::Serialize(*AttackableGridHelperNoHot::GetPairTouchedGrids(*GridVector::FromString(target))),
        pairs)
        << target;
  }
  EXPECT_THROW(AttackableGridHelperNoHot::GetTouchedGrids(*GridVector::INVALID), ArgumentError);
}

}  // namespace
}  // namespace kq
