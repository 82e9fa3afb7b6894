#pragma once

#include "data/tables/table.h"

namespace kq {

/// The game's static data: the tables of every bundle that has been read, in all languages.
class StaticJsonManager {
 public:
  using Tables = Live<OrderedMap<std::string, LiveTable>>;
  using TableGroups = OrderedMap<std::string, OrderedMap<std::string, Table>>;

  StaticJsonManager() = delete;

  /// By record name: a language's name or "none", then "_" and the table's name. Hot code holds the store
  /// and its tables themselves.
  static Tables& _dicResult();

  /// The table of the current language, else the one for all languages. A missing one is logged.
  static std::optional<LiveTable> GetTableData(std::string_view tableName);

  static Table GetListConvertFromJson(const Value& bundle);
  /// Takes a map of maps of tables.
  static TableGroups GetDicConvertFromJson(const Value& bundle);
};

}  // namespace kq
