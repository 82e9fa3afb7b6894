/*
 * Runs set, area and text operations over lists of shared grid cells, and works out which cells a
 * straight shot crosses. Adding goes through ContainsGridVector, while TryRemove, Intersect and
 * Union go through Find, which treats null entries differently. For shots, Trace walks the line in
 * half-cell steps and passes each step to a visitor, which calls back into Touch to collect cells.
 * The two shot operations differ just in that visitor. Their cells come from a cache that is
 * rewound when a trace starts, so coordinates needed for longer have to be copied out first.
 */
#include "render/grid/grid_lists.h"

#include <cmath>

#include "core/platform/kq_util_platform.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {
namespace {

// Null entries take part in the comparison: a search for null finds the first null entry, whereas
// ContainsGridVector throws when it reaches one.
GridCells::const_iterator Find(const GridCells& cells, const GridCell& wanted) {
  return std::find_if(cells.begin(), cells.end(),
                      [&](const GridCell& cell) { return SameCell(cell, wanted); });
}

/// Where a shot is after some half cells along its longer axis. Servers compute the same in single
/// precision, so the order of these operations is part of the game's rules.
struct ShotStep {
  float major;
  float minor;
  bool onMajorBorder;
  bool onMinorBorder;
  /// Whether the shot goes the same way on both axes.
  bool rising;
};

class Shot {
 public:
  template <class F>
  const Live<GridCells>& Trace(GridVector target, F visit) {
    // Rewinding the cache and emptying the list belong together. The cache is about to overwrite
    // the cells it handed out before, so any left in _touched would change their coordinates
    // during this trace.
    _cache.ResetGridsCache();
    _touched.clear();
    // Widened before std::abs, because the smallest int has no positive counterpart. A tie is not
    // steep, so for (2, 2) the x axis leads.
    _steep = std::abs(std::int64_t{target.y}) > std::abs(std::int64_t{target.x});
    const std::int64_t major = _steep ? target.y : target.x;
    const std::int64_t minor = _steep ? target.x : target.y;
    if (std::abs(major) > kLongest)
      throw ArgumentError("the target of the shot, " + target.ToString() + ", is off the grid");

    // Begins half a cell after the first centre and ends half a cell before the last. For (3, 1),
    // i runs from 1 to 5 and along takes 0.5, 1, 1.5, 2 and 2.5. For (0, 0) the body is not
    // entered, which keeps the division below from a zero divisor.
    for (std::int64_t i = 1; i < 2 * std::abs(major); ++i) {
      const float along = (major > 0 ? 0.5f : -0.5f) * static_cast<float>(i);
      const float across = static_cast<float>(minor) / static_cast<float>(major) * along;
      // Subtracting the floor gives a fraction from 0 upwards for negative values too: -0.5
      // becomes 0.5, so a border sits at one half in both directions.
      const float inCell = across - std::floor(across);
      // Centres have whole coordinates, so the odd steps are the ones that lie on a border of the
      // longer axis. A product of at least 1 means that both components are nonzero and share a
      // sign.
      visit(*this, ShotStep{along, across, i % 2 == 1, inCell * inCell == 0.25f, major * minor >= 1});
    }
    GridVectorListHelper::TryRemove(_touched, GridVector::ZERO);
    // Matching is by coordinates, so a further cell from the cache serves as the search key.
    // Either removal may find nothing, which is fine.
    GridVectorListHelper::TryRemove(_touched, _cache.GetGridVector(target.x, target.y));
    // Assigned, which keeps the room of both lists from one shot to the next.
    *_result.Edit() = _touched;
    return _result;
  }

  void Touch(float major, float minor) {
    // Undoes the exchange of axes made for steep shots, so that visitors can ignore it.
    if (_steep) std::swap(major, minor);
    // Neighbouring steps often touch the same cell, hence the unique add. The visitors pass values
    // that are already rounded, so the casts drop no fraction.
    GridVectorListHelper::AddUnique(_touched,
                                    _cache.GetGridVector(static_cast<int>(major), static_cast<int>(minor)));
  }

 private:
  /// The square of anything longer no longer fits an int, and an invalid cell would be traced for hours.
  static constexpr std::int64_t kLongest = 46340;

  GridVectorCache _cache;
  GridCells _touched;
  /// The one list that both operations hand out.
  Live<GridCells> _result;
  bool _steep = false;
};

}  // namespace

bool GridVectorListHelper::ContainsGridVector(const GridCells& self, const GridVector& gridVector) {
  KQ_PATCHABLE(bool, self, gridVector);
  return std::any_of(self.begin(), self.end(),
                     [&](const GridCell& cell) { return Present(cell) == gridVector; });
}

bool GridVectorListHelper::HasIntersection(const GridCells& self, const GridCells& grids) {
  KQ_PATCHABLE(bool, self, grids);
  return std::any_of(grids.begin(), grids.end(),
                     [&](const GridCell& cell) { return ContainsGridVector(self, Present(cell)); });
}

bool GridVectorListHelper::AddUnique(GridCells& self, const GridCell& gridVector) {
  KQ_PATCHABLE(bool, self, gridVector);
  // A null cell throws here, before the list is changed.
  if (ContainsGridVector(self, Present(gridVector))) return false;
  // Stores the same instance, not a copy, so a later change of that cell in place shows in this
  // list too.
  self.push_back(gridVector);
  return true;
}

void GridVectorListHelper::AddUnique(GridCells& self, const GridCells& grids) {
  KQ_PATCHABLE(void, self, grids);
  for (const GridCell& cell : grids) AddUnique(self, cell);
}

bool GridVectorListHelper::TryRemove(GridCells& self, const GridCell& gridVector) {
  KQ_PATCHABLE(bool, self, gridVector);
  const auto found = Find(self, gridVector);
  if (found == self.end()) return false;
  self.erase(found);
  return true;
}

// Duplicates in `self` that have a match all stay, and the order is kept.
void GridVectorListHelper::Intersect(GridCells& self, const GridCells& other) {
  KQ_PATCHABLE(void, self, other);
  std::erase_if(self, [&](const GridCell& cell) { return Find(other, cell) == other.end(); });
}

void GridVectorListHelper::Union(GridCells& self, const GridCells& other) {
  KQ_PATCHABLE(void, self, other);
  for (const GridCell& cell : other) {
    // Searches the growing list, so a cell repeated in `other` is added once. Duplicates that were
    // in `self` before remain.
    if (Find(self, cell) == self.end()) self.push_back(cell);
  }
}

void GridVectorListHelper::Except(GridCells& self, const std::optional<GridCells>& other) {
  KQ_PATCHABLE(void, self, other);
  if (!other) return;
  // With two equal cells in `self` and one in `other`, one is left. A plain list passed as `other`
  // is copied into the optional, so passing `self` itself does not disturb this loop.
  for (const GridCell& cell : *other) TryRemove(self, cell);
}

GridCells GridVectorListHelper::GetRangeGrids(int range, const GridVector& curPos) {
  KQ_PATCHABLE(GridCells, range, curPos);
  GridCells cells;
  for (std::int64_t i = -std::int64_t{range}; i <= range; ++i) {
    // What the x offset leaves over for y. Range 1 around (5, 5) gives (4, 5), (5, 4), (5, 5), (5,
    // 6) and (6, 5); a negative range gives no cells.
    const std::int64_t reach = range - std::abs(i);
    for (std::int64_t j = -reach; j <= reach; ++j) cells.push_back(MakeCell(curPos.x + i, curPos.y + j));
  }
  return cells;
}

void GridVectorListHelper::ExtendRange(GridCells& self, int addRange) {
  KQ_PATCHABLE(void, self, addRange);
  if (addRange <= 0) return;
  // The count is taken beforehand so that added cells are not extended in turn, and an index is
  // used because adding can move the list's storage.
  for (std::size_t i = 0, count = self.size(); i < count; ++i)
    AddUnique(self, GetRangeGrids(addRange, Present(self[i])));
}

void GridVectorListHelper::OffsetPositive(GridCells& self, const GridVector& offset) {
  KQ_PATCHABLE(void, self, offset);
  if (offset == *GridVector::ZERO) return;
  // Copied because `offset` may refer to a cell of this very list, which can be freed once its
  // entry is replaced.
  const GridVector by = offset;
  for (GridCell& cell : self) cell = Present(cell) + by;
}

void GridVectorListHelper::OffsetNegative(GridCells& self, const GridVector& offset) {
  KQ_PATCHABLE(void, self, offset);
  // Negating the smallest int wraps back to itself, and adding that gives the same wrapped result
  // as subtracting it.
  OffsetPositive(self, *(offset * -1));
}

GridCells GridVectorListHelper::Flip(const GridCells& self) {
  KQ_PATCHABLE(GridCells, self);
  GridCells mirrored;
  for (const GridCell& cell : self)
    mirrored.push_back(MakeCell(-std::int64_t{Present(cell).x}, Present(cell).y));
  return mirrored;
}

GridCell GridVectorListHelper::FindNearestPos(const GridCells& self, const GridVector& dest) {
  KQ_PATCHABLE(GridCell, self, dest);
  // An invalid cell counts as the largest int away. If `dest` is invalid, all distances tie and
  // the first cell wins. A list of one is returned without a comparison, so its entry is not
  // checked for null.
  const auto nearest = std::min_element(self.begin(), self.end(), [&](const GridCell& a, const GridCell& b) {
    return Present(a).ManhattanDistanceTo(dest) < Present(b).ManhattanDistanceTo(dest);
  });
  return nearest == self.end() ? GridVector::INVALID : *nearest;
}

void GridVectorListHelper::Log(const GridCells& self, const std::string& label) {
  KQ_PATCHABLE(void, self, label);
  if (!KQUtilPlatform::IsEditor()) return;
  std::string line = label + " ";
  for (const GridCell& cell : self) line += Present(cell).ToString() + " __ ";
  vexa::Log::Error(line);
}

std::string GridVectorListHelper::Serialize(const std::optional<GridCells>& self) {
  KQ_PATCHABLE(std::string, self);
  std::string joined;
  // A cell's text is never empty, so an empty `joined` reliably marks the first cell. A missing
  // list and an empty one both give empty text.
  for (const GridCell& cell : self.value_or(GridCells()))
    joined += (joined.empty() ? "" : ";") + Present(cell).ToString();
  return joined;
}

GridCells GridVectorListHelper::Deserialize(const std::string& str) {
  KQ_PATCHABLE(GridCells, str);
  GridCells cells;
  if (str.empty()) return cells;
  for (const std::string_view part : text::Split(str, ';'))
    cells.push_back(GridVector::FromString(std::string(part)));
  return cells;
}

const Live<GridCells>& AttackableGridHelperNoHot::GetTouchedGrids(const GridVector& targetPos) {
  KQ_PATCHABLE(const Live<GridCells>&, targetPos);
  return Immortal<Shot>().Trace(targetPos, [](Shot& shot, const ShotStep& at) {
    // An exact corner belongs to GetPairTouchedGrids. For (3, 1) the step at (1.5, 0.5) is skipped
    // here, and the result is (1, 0) and (2, 1).
    if (at.onMajorBorder && at.onMinorBorder) return;
    // On a border these are the cells on both sides of it; elsewhere they are one cell.
    shot.Touch(std::ceil(at.major), at.onMinorBorder ? std::ceil(at.minor) : std::round(at.minor));
    shot.Touch(std::floor(at.major), at.onMinorBorder ? std::floor(at.minor) : std::round(at.minor));
  });
}

const Live<GridCells>& AttackableGridHelperNoHot::GetPairTouchedGrids(const GridVector& targetPos) {
  KQ_PATCHABLE(const Live<GridCells>&, targetPos);
  return Immortal<Shot>().Trace(targetPos, [](Shot& shot, const ShotStep& at) {
    if (!at.onMajorBorder || !at.onMinorBorder) return;
    // The shot leaves one cell for the diagonal one, and these are the other two at that corner.
    // For (3, 1) the corner (1.5, 0.5) gives (2, 0) and (1, 1); a falling shot needs the opposite
    // pairing.
    shot.Touch(std::ceil(at.major), at.rising ? std::floor(at.minor) : std::ceil(at.minor));
    shot.Touch(std::floor(at.major), at.rising ? std::ceil(at.minor) : std::floor(at.minor));
  });
}

KQ_DESCRIBE(GridVectorListHelper) {
  using Helper = GridVectorListHelper;
  type.Method("ContainsGridVector", &Helper::ContainsGridVector, {"self", "gridVector"}).Extension();
  type.Method("HasIntersection", &Helper::HasIntersection, {"self", "grids"}).Extension();
  // Overload picks one of the two functions by its parameter types, since the bare name would be
  // ambiguous.
  type.Method("AddUnique", Overload<GridCells&, const GridCell&>(&Helper::AddUnique), {"self", "gridVector"})
      .Extension();
  type.Method("AddUnique", Overload<GridCells&, const GridCells&>(&Helper::AddUnique), {"self", "grids"})
      .Extension();
  type.Method("TryRemove", &Helper::TryRemove, {"self", "gridVector"}).Extension();
  type.Method("Intersect", &Helper::Intersect, {"self", "other"}).Extension();
  type.Method("Union", &Helper::Union, {"self", "other"}).Extension();
  type.Method("Except", &Helper::Except, {"self", "other"}).Extension();
  type.Method("GetRangeGrids", &Helper::GetRangeGrids, {"range", "curPos"});
  type.Method("ExtendRange", &Helper::ExtendRange, {"self", "addRange"}).Extension();
  type.Method("OffsetPositive", &Helper::OffsetPositive, {"self", "offset"}).Extension();
  type.Method("OffsetNegative", &Helper::OffsetNegative, {"self", "offset"}).Extension();
  type.Method("Flip", &Helper::Flip, {"self"}).Extension();
  type.Method("FindNearestPos", &Helper::FindNearestPos, {"self", "dest"}).Extension();
  type.Method("Log", &Helper::Log, {"self", {"label", ""}}).Extension();
  type.Method("Serialize", &Helper::Serialize, {"self"}).Extension();
  type.Method("Deserialize", &Helper::Deserialize, {"str"});
}

KQ_DESCRIBE(AttackableGridHelperNoHot) {
  type.Method("GetTouchedGrids", &AttackableGridHelperNoHot::GetTouchedGrids, {"targetPos"});
  type.Method("GetPairTouchedGrids", &AttackableGridHelperNoHot::GetPairTouchedGrids, {"targetPos"});
}

}  // namespace kq
