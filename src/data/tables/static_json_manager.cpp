/*
 * Keeps the tables that bundles deliver and finds them by language and name. GetTableData reads
 * the shared store, while the two converters only turn JSON into tables and leave storing to their
 * caller.
 */
#include "data/tables/static_json_manager.h"

#include "data/language/kq_client_language.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

StaticJsonManager::Tables& StaticJsonManager::_dicResult() {
  // A type of its own gives this store an Immortal instance that no other user of Tables can
  // share.
  struct Store : Tables {};
  return Immortal<Store>();
}

std::optional<LiveTable> StaticJsonManager::GetTableData(std::string_view tableName) {
  KQ_PATCHABLE(std::optional<LiveTable>, tableName);
  const auto& tables = *_dicResult();
  // For a table "item", the language's own record is tried first, and then "none_item".
  const std::string own = fmt::format("{}_{}", LanguageName(KQClientLanguage::CurrentLanguage()), tableName);
  if (const LiveTable* table = tables.Find(own)) return *table;
  const std::string fallback = fmt::format("none_{}", tableName);
  if (const LiveTable* table = tables.Find(fallback)) return *table;
  Log::Error("defaultKey不存在:{}", fallback);
  return std::nullopt;
}

Table StaticJsonManager::GetListConvertFromJson(const Value& bundle) {
  KQ_PATCHABLE(Table, bundle);
  return TableFromJson(bundle);
}

StaticJsonManager::TableGroups StaticJsonManager::GetDicConvertFromJson(const Value& bundle) {
  KQ_PATCHABLE(TableGroups, bundle);
  TableGroups groups;
  for (const auto& [groupName, tables] : bundle.AsMap()) {
    // Made before its members are looked at, so a group whose only member is skipped still
    // appears, empty.
    auto& group = groups[groupName];
    for (const auto& [name, rows] : tables.AsMap()) {
      if (name != "STATIC_DATA_EXTRA_FILE") group.Set(name, GetListConvertFromJson(rows));
    }
  }
  return groups;
}

KQ_DESCRIBE(StaticJsonManager) {
  type.Property("_dicResult", &StaticJsonManager::_dicResult());
  type.Method("GetTableData", &StaticJsonManager::GetTableData, {"tableName"});
  type.Method("GetListConvertFromJson", &StaticJsonManager::GetListConvertFromJson, {"bundle"});
  type.Method("GetDicConvertFromJson", &StaticJsonManager::GetDicConvertFromJson, {"bundle"});
}

}  // namespace kq
