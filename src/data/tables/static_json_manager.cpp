#include "data/tables/static_json_manager.h"

#include "data/language/kq_client_language.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

StaticJsonManager::Tables& StaticJsonManager::_dicResult() {
  struct Store : Tables {};
  return Immortal<Store>();
}

StoredTable StaticJsonManager::GetTableData(std::string_view tableName) {
  KQ_PATCHABLE(StoredTable, tableName);
  const std::string own = fmt::format("{}_{}", LanguageName(KQClientLanguage::CurrentLanguage()), tableName);
  if (const StoredTable* table = _dicResult().Find(own)) return *table;
  const std::string fallback = fmt::format("none_{}", tableName);
  if (const StoredTable* table = _dicResult().Find(fallback)) return *table;
  Log::Error("defaultKey不存在:{}", fallback);
  return nullptr;
}

Table StaticJsonManager::GetListConvertFromJson(const Value& bundle) {
  KQ_PATCHABLE(Table, bundle);
  return TableFromJson(bundle);
}

StaticJsonManager::TableGroups StaticJsonManager::GetDicConvertFromJson(const Value& bundle) {
  KQ_PATCHABLE(TableGroups, bundle);
  TableGroups groups;
  for (const auto& [groupName, tables] : bundle.AsMap()) {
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
