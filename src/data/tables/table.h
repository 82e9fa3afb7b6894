#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kq.h"
#include "engine/base/registry/live.h"
#include "engine/base/value.h"

namespace kq {

/// A map from column names to texts, in the order of the columns. There are hundreds of thousands of these,
/// so rows with the same columns share the names, and a row keeps all its texts in one block.
class TableRow {
 public:
  /// No name occurs twice.
  using Columns = std::shared_ptr<const std::vector<std::string>>;

  TableRow() = default;
  /// Takes one text for each column.
  TableRow(Columns columns, std::span<const std::string_view> texts);
  TableRow(std::initializer_list<std::pair<std::string_view, std::string_view>> cells);

  std::size_t size() const { return _columns ? _columns->size() : 0; }
  const std::string& ColumnAt(std::size_t index) const { return (*_columns)[index]; }
  std::string_view TextAt(std::size_t index) const;

  std::optional<std::string_view> Find(std::string_view column) const;
  /// Builds the row anew.
  void Set(std::string_view column, std::string_view text);

 private:
  /// Where a text starts in the block; one past the last gives the end.
  std::size_t StartOf(std::size_t index) const;

  Columns _columns;
  /// The 32-bit offset at which each text ends, and then the texts.
  std::string _block;
};

using Table = std::vector<TableRow>;
/// Hot code gets the same list each time that it is given the same pointer.
using StoredTable = std::shared_ptr<const Table>;
/// A table that hot code holds itself, and may change.
using LiveTable = Live<Table>;

/// Each member becomes its text form. Throws an ArgumentError unless the value is a list of maps without
/// null members.
Table TableFromJson(const Value& rows);

}  // namespace kq

/// To hot code a row is a dictionary.
template <>
struct vexa::TypeTraits<kq::TableRow> {
  static constexpr TypeKind kind = TypeKind::Map;
  static const CollectionOperations operations;

  static constexpr Type Make() {
    Type type = BasicType<kq::TableRow>(kind);
    type.key = type.element = &TypeOf<std::string>();
    type.collection = &operations;
    return type;
  }
};
