#pragma once

#include "engine/base/registry/live.h"
#include "render/grid/grid_vector.h"

namespace kq {

/// Treats a list of cells as a set or an area. Cells are compared by their coordinates, and the instances
/// in a list, which may be shared, are never changed.
class GridVectorListHelper {
 public:
  static bool ContainsGridVector(const GridCells& self, const GridVector& gridVector);
  static bool HasIntersection(const GridCells& self, const GridCells& grids);

  /// True when the cell was new.
  static bool AddUnique(GridCells& self, const GridCell& gridVector);
  static void AddUnique(GridCells& self, const GridCells& grids);
  /// Removes the first match.
  static bool TryRemove(GridCells& self, const GridCell& gridVector);
  static void Intersect(GridCells& self, const GridCells& other);
  static void Union(GridCells& self, const GridCells& other);
  /// One removal for each element of `other`.
  static void Except(GridCells& self, const std::optional<GridCells>& other);

  /// The diamond around `curPos`, by x and then by y.
  static GridCells GetRangeGrids(int range, const GridVector& curPos);
  static void ExtendRange(GridCells& self, int addRange);
  static void OffsetPositive(GridCells& self, const GridVector& offset);
  static void OffsetNegative(GridCells& self, const GridVector& offset);
  /// Mirrored across the column 0.
  static GridCells Flip(const GridCells& self);
  /// The earliest of the nearest; GridVector::INVALID for an empty list.
  static GridCell FindNearestPos(const GridCells& self, const GridVector& dest);

  /// Only in the editor.
  static void Log(const GridCells& self, const std::string& label = "");
  /// "x,y;x,y".
  static std::string Serialize(const std::optional<GridCells>& self);
  static GridCells Deserialize(const std::string& str);
};

/// What lies in the way of a straight shot from the centre of (0, 0) to that of a target, both left out.
/// Both hand out the same list, which the next call of either refills; its cells are shared, and good until
/// then.
class AttackableGridHelperNoHot {
 public:
  /// The cells that the shot passes through.
  static const Live<GridCells>& GetTouchedGrids(const GridVector& targetPos);
  /// For each corner that it passes exactly, the two cells beside it.
  static const Live<GridCells>& GetPairTouchedGrids(const GridVector& targetPos);
};

}  // namespace kq
