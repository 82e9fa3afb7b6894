/*
 * Implements the grid coordinate, its shared constants, its integer and text codes, and a cache
 * that reuses cell instances. Operators and MakeCell produce new cells, whereas Copy, Addition and
 * Minus change the cell itself, which shows through every pointer that shares it. Sums are widened
 * with Wide and narrowed by Wrap, so they wrap instead of overflowing. Readers of text pass
 * through ParseCell and throw on a bad number. The constants are built at start-up in the order
 * they are written, and IsInvalid depends on two of them.
 */
#include "render/grid/grid_vector.h"

#include <fmt/core.h>

#include <climits>
#include <cmath>

#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {
namespace {

// Held in 64 bits so that a product with an int coordinate is computed without overflow.
constexpr std::int64_t TO_INT = 10000;

/// Sums are made in 64 bits and wrapped here, since an int must not overflow.
int Wrap(std::int64_t number) {
  // Keeps the low 32 bits: 2147483648 becomes -2147483648.
  return static_cast<int>(number);
}

// One operand has to be widened before the sum; converting the finished sum would be too late.
std::int64_t Wide(int number) {
  return number;
}

int ParseCoordinate(std::string_view part) {
  // Trimming lets "1, 2" be read like "1,2". The error message quotes the part untrimmed.
  const std::optional<int> number = text::Parse<int>(text::Trim(part));
  if (!number) throw ArgumentError(fmt::format("\"{}\" is not a grid coordinate", part));
  return *number;
}

GridCell ParseCell(std::string_view x, std::string_view y) {
  // Read in a statement of its own because the order in which arguments are evaluated is not
  // fixed. This way a bad x is the one reported when both are bad.
  const int column = ParseCoordinate(x);
  return MakeCell(column, ParseCoordinate(y));
}

}  // namespace

GridCell MakeCell(std::int64_t x, std::int64_t y) {
  return std::make_shared<GridVector>(Wrap(x), Wrap(y));
}

// Gives a changeable cell even from a const pointer, since the const covers the pointer and not
// what it points to.
GridVector& Present(const GridCell& cell) {
  if (!cell) throw ArgumentError("a grid cell is null");
  return *cell;
}

bool SameCell(const GridCell& a, const GridCell& b) {
  // With one side null the pointers differ, so the answer is false rather than an exception.
  return a && b ? *a == *b : a == b;
}

// These pointers can be reassigned and the const ones below cannot, but the cells behind all of
// them are shared and changeable. Use zero() for a cell that will be modified.
GridCell GridVector::RIGHT = MakeCell(1, 0);
GridCell GridVector::LEFT = MakeCell(-1, 0);
GridCell GridVector::TOP = MakeCell(0, 1);
GridCell GridVector::BOTTOM = MakeCell(0, -1);
const GridCell GridVector::INVALID = MakeCell(INT_MAX, INT_MAX);
// Must follow INVALID, whose value it reads. The code of INVALID wraps to 2147473647, which
// decodes to (214747, 3647).
const GridCell GridVector::INVALID_2 = FromInt(INVALID->ToInt());
const GridCell GridVector::ZERO = MakeCell(0, 0);

GridCell GridVector::zero() {
  KQ_PATCHABLE(GridCell);
  return MakeCell(0, 0);
}

float GridVector::DistanceTo(const GridVector& grid) const {
  KQ_PATCHABLE(float, this, grid);
  // The difference wraps as an int first; squaring happens in float, where large values lose
  // precision instead of overflowing. From (0, 0) to (3, 4) gives 5.
  const auto across = static_cast<float>(Wrap(Wide(grid.x) - x));
  const auto up = static_cast<float>(Wrap(Wide(grid.y) - y));
  return std::sqrt(across * across + up * up);
}

int GridVector::ManhattanDistanceTo(const GridVector& grid) const {
  KQ_PATCHABLE(int, this, grid);
  if (grid.IsInvalid() || IsInvalid()) return INT_MAX;
  // Each difference is wrapped and then widened again, because std::abs of the smallest int does
  // not fit an int. The sum wraps as well.
  return Wrap(std::abs(Wide(Wrap(Wide(grid.x) - x))) + std::abs(Wide(Wrap(Wide(grid.y) - y))));
}

bool GridVector::IsInvalid() const {
  KQ_PATCHABLE(bool, this);
  // Both forms are checked, so a cell that was INVALID before a trip through ToInt and FromInt is
  // still recognised.
  return *this == *INVALID || *this == *INVALID_2;
}

bool GridVector::IsHorizontalOrVertical(const GridVector& pos) const {
  KQ_PATCHABLE(bool, this, pos);
  // Also true for two equal cells.
  return x == pos.x || y == pos.y;
}

int GridVector::ToInt() const {
  KQ_PATCHABLE(int, this);
  return ToInt(x, y);
}

int GridVector::ToInt(int inputX, int inputY) {
  KQ_PATCHABLE(int, inputX, inputY);
  // (3, -2) gives 29998.
  return Wrap(inputY + inputX * TO_INT);
}

int GridVector::ToIntForAdd(const GridVector& a, const GridVector& b) {
  KQ_PATCHABLE(int, a, b);
  // Equals the code of a + b without allocating a cell for the sum: (1, 2) and (3, 4) give 40006.
  return ToInt(Wrap(Wide(a.x) + b.x), Wrap(Wide(a.y) + b.y));
}

int GridVector::ToIntForSub(const GridVector& a, const GridVector& b) {
  KQ_PATCHABLE(int, a, b);
  return ToInt(Wrap(Wide(a.x) - b.x), Wrap(Wide(a.y) - b.y));
}

GridCell GridVector::FromInt(int val) {
  KQ_PATCHABLE(GridCell, val);
  const std::int64_t column = val / TO_INT;
  // Division truncates towards zero, so the remainder carries the sign of `val`.
  const std::int64_t row = val % TO_INT;
  // A remainder this large is a small row of the other sign, in the next column out.
  const int carry = std::abs(row) <= 9000 ? 0 : val > 0 ? 1 : -1;
  return MakeCell(column + carry, row - carry * TO_INT);
}

std::string GridVector::ToString() const {
  KQ_PATCHABLE(std::string, this);
  return fmt::format("{},{}", x, y);
}

GridCell GridVector::FromString(const std::string& str) {
  KQ_PATCHABLE(GridCell, str);
  const std::vector<std::string_view> parts = text::Split(str, ',');
  // Parts after the second are not read.
  if (parts.size() < 2) throw ArgumentError(fmt::format("\"{}\" is not a grid cell", str));
  return ParseCell(parts[0], parts[1]);
}

std::string GridVector::ListToString(const GridCells& vecs, bool allowEmpty) {
  KQ_PATCHABLE(std::string, vecs, allowEmpty);
  if (vecs.empty() && !allowEmpty) throw ArgumentError("ERROR: NO VECS");
  std::string joined;
  for (const GridCell& cell : vecs) joined += (joined.empty() ? "" : ",") + Present(cell).ToString();
  return joined;
}

GridCells GridVector::ListFromString(const std::optional<std::string>& str, bool allowEmpty) {
  KQ_PATCHABLE(GridCells, str, allowEmpty);
  // Missing text throws whatever `allowEmpty` says; the flag covers empty text.
  if (!str) throw ArgumentError("the text of a list of grid cells is null");
  if (str->empty() && !allowEmpty) throw ArgumentError("ERROR: EMPTY VECS");
  if (str->empty()) return {};
  const std::vector<std::string_view> parts = text::Split(*str, ',');
  // Checked before the loop, which reads parts[i + 1] and would run past the end on an odd count.
  if (parts.size() % 2 != 0)
    throw ArgumentError(fmt::format("\"{}\" holds an odd count of coordinates", *str));
  GridCells cells;
  for (std::size_t i = 0; i < parts.size(); i += 2) cells.push_back(ParseCell(parts[i], parts[i + 1]));
  return cells;
}

void GridVector::Copy(const GridVector& pos) {
  KQ_PATCHABLE(void, this, pos);
  *this = pos;
}

// Both sums are made before either coordinate is assigned, so a cell can be added to itself and is
// then doubled.
void GridVector::Addition(const GridVector& pos) {
  KQ_PATCHABLE(void, this, pos);
  *this = {Wrap(Wide(x) + pos.x), Wrap(Wide(y) + pos.y)};
}

void GridVector::Minus(const GridVector& pos) {
  KQ_PATCHABLE(void, this, pos);
  *this = {Wrap(Wide(x) - pos.x), Wrap(Wide(y) - pos.y)};
}

GridCell GridVector::operator+(const GridVector& b) const {
  KQ_PATCHABLE(GridCell, this, b);
  return MakeCell(Wide(x) + b.x, Wide(y) + b.y);
}

GridCell GridVector::operator-(const GridVector& b) const {
  KQ_PATCHABLE(GridCell, this, b);
  return MakeCell(Wide(x) - b.x, Wide(y) - b.y);
}

GridCell GridVector::operator*(int value) const {
  KQ_PATCHABLE(GridCell, this, value);
  return MakeCell(Wide(x) * value, Wide(y) * value);
}

bool GridVector::operator==(const GridVector& pos) const {
  KQ_PATCHABLE(bool, this, pos);
  return x == pos.x && y == pos.y;
}

GridCell GridVectorCache::GetGridVector(int x, int y) {
  KQ_PATCHABLE(GridCell, this, x, y);
  // Grows by one cell when all have been handed out since the last reset. This comes before the
  // reference below is taken, because growing may move the storage.
  if (_gridsIndex == _gridsCache.size()) _gridsCache.push_back(MakeCell(0, 0));
  // A reused instance is overwritten even if an earlier caller still holds it: a cell handed out
  // as (1, 2) reads (5, 6) if that is the first request after a reset.
  const GridCell& cell = _gridsCache[_gridsIndex++];
  *cell = {x, y};
  return cell;
}

void GridVectorCache::ResetGridsCache() {
  KQ_PATCHABLE(void, this);
  // The cells stay in the list, so later requests up to that number allocate nothing.
  _gridsIndex = 0;
}

KQ_DESCRIBE(GridVector) {
  type.Constructor<int, int>({"x", "y"});
  type.Constructor<const GridVector&>({"grid"});
  type.Field("x", &GridVector::x);
  type.Field("y", &GridVector::y);
  type.Property("RIGHT", &GridVector::RIGHT);
  type.Property("LEFT", &GridVector::LEFT);
  type.Property("TOP", &GridVector::TOP);
  type.Property("BOTTOM", &GridVector::BOTTOM);
  type.Property("INVALID", &GridVector::INVALID);
  type.Property("INVALID_2", &GridVector::INVALID_2);
  type.Property("ZERO", &GridVector::ZERO);
  type.Property("zero", &GridVector::zero);
  type.Property("IsInvalid", &GridVector::IsInvalid);
  type.Method("DistanceTo", &GridVector::DistanceTo, {"grid"});
  type.Method("ManhattanDistanceTo", &GridVector::ManhattanDistanceTo, {"grid"});
  type.Method("IsHorizontalOrVertical", &GridVector::IsHorizontalOrVertical, {"pos"});
  type.Method("ToInt", Overload<>(&GridVector::ToInt));
  type.Method("ToInt", Overload<int, int>(&GridVector::ToInt), {"inputX", "inputY"});
  type.Method("ToIntForAdd", &GridVector::ToIntForAdd, {"a", "b"});
  type.Method("ToIntForSub", &GridVector::ToIntForSub, {"a", "b"});
  type.Method("FromInt", &GridVector::FromInt, {"val"});
  type.Method("ToString", &GridVector::ToString);
  type.Method("FromString", &GridVector::FromString, {"str"});
  type.Method("ListToString", &GridVector::ListToString, {"vecs", {"allowEmpty", true}});
  type.Method("ListFromString", &GridVector::ListFromString, {"str", {"allowEmpty", true}});
  type.Method("Copy", &GridVector::Copy, {"pos"});
  type.Method("Addition", &GridVector::Addition, {"pos"});
  type.Method("Minus", &GridVector::Minus, {"pos"});
  // The lambdas turn member operators into functions of two arguments.
  type.Method("operator+", [](const GridVector& a, const GridVector& b) { return a + b; }, {"a", "b"});
  type.Method("operator-", [](const GridVector& a, const GridVector& b) { return a - b; }, {"a", "b"});
  type.Method("operator*", [](const GridVector& pos, int value) { return pos * value; }, {"pos", "value"});
  // Registered through SameCell, so comparing with null gives an answer instead of needing two
  // cells.
  type.Method("operator==", &SameCell, {"pos1", "pos2"});
  type.Method("operator!=", [](const GridCell& a, const GridCell& b) { return !SameCell(a, b); },
              {"hot1", "hot2"});
}

KQ_DESCRIBE(GridVectorCache) {
  type.Constructor<>();
  type.Method("GetGridVector", &GridVectorCache::GetGridVector, {"x", "y"});
  type.Method("ResetGridsCache", &GridVectorCache::ResetGridsCache);
}

}  // namespace kq
