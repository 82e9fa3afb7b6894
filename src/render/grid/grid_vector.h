#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/kq.h"

namespace kq {

class GridVector;
/// Hot code shares coordinates by reference and changes them in place.
using GridCell = std::shared_ptr<GridVector>;
using GridCells = std::vector<GridCell>;

/// A cell of the battle grid: x grows to the right, y upwards. Arithmetic wraps at 32 bits, as the
/// game's and the servers' does.
class GridVector {
 public:
  GridVector(int x, int y) : x(x), y(y) {}

  static GridCell RIGHT;
  static GridCell LEFT;
  static GridCell TOP;
  static GridCell BOTTOM;
  /// No cell.
  static const GridCell INVALID;
  /// What the integer code of INVALID decodes to.
  static const GridCell INVALID_2;
  static const GridCell ZERO;
  /// A new (0, 0), which may be changed.
  static GridCell zero();

  float DistanceTo(const GridVector& grid) const;
  /// The largest int when either cell is invalid.
  int ManhattanDistanceTo(const GridVector& grid) const;
  bool IsInvalid() const;
  bool IsHorizontalOrVertical(const GridVector& pos) const;

  /// The integer code, x * 10000 + y. Rows from -999 to 999 survive it.
  int ToInt() const;
  static int ToInt(int inputX, int inputY);
  static int ToIntForAdd(const GridVector& a, const GridVector& b);
  static int ToIntForSub(const GridVector& a, const GridVector& b);
  static GridCell FromInt(int val);

  /// "x,y". The readers throw an ArgumentError for anything else.
  std::string ToString() const;
  static GridCell FromString(const std::string& str);
  /// "x,y,x,y".
  static std::string ListToString(const GridCells& vecs, bool allowEmpty = true);
  static GridCells ListFromString(const std::optional<std::string>& str, bool allowEmpty = true);

  // In place.
  void Copy(const GridVector& pos);
  void Addition(const GridVector& pos);
  void Minus(const GridVector& pos);

  GridCell operator+(const GridVector& b) const;
  GridCell operator-(const GridVector& b) const;
  GridCell operator*(int value) const;
  bool operator==(const GridVector& pos) const;

  int x;
  int y;
};

GridCell MakeCell(std::int64_t x, std::int64_t y);

/// Throws an ArgumentError for an absent cell.
GridVector& Present(const GridCell& cell);

/// By coordinates; two absent cells are the same.
bool SameCell(const GridCell& a, const GridCell& b);

/// Hands the same instances out again after each reset.
class GridVectorCache {
 public:
  GridCell GetGridVector(int x, int y);
  void ResetGridsCache();

 private:
  GridCells _gridsCache;
  std::size_t _gridsIndex = 0;
};

}  // namespace kq
