#include "data/language/kq_language_json_manager.h"

#include "core/json/kq_json.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/preferences.h"

namespace kq {
namespace {

constexpr std::string_view kPreference = "_languageJsonObjects";

OrderedMap<std::string, StoredTable>& Languages() {
  struct State {
    OrderedMap<std::string, StoredTable> languages;
  };
  return Immortal<State>().languages;
}

}  // namespace

void KQLanguageJsonManager::Init(const std::string& languageFlag, Table languageInfo) {
  KQ_PATCHABLE(void, languageFlag, languageInfo);
  if (Languages().Contains(languageFlag)) return;
  Languages().Set(languageFlag, std::make_shared<Table>(std::move(languageInfo)));
  Preferences::SetString(kPreference, KQJson::SerializeAny(Languages()));
  Preferences::Save();
}

StoredTable KQLanguageJsonManager::GetLanguageListJson(std::string_view currentLanguage) {
  KQ_PATCHABLE(StoredTable, currentLanguage);
  const StoredTable* rows = Languages().Find(currentLanguage);
  if (!rows) throw Error(fmt::format("no texts were found for the language \"{}\"", currentLanguage));
  return *rows;
}

void KQLanguageJsonManager::SetLanguageListJson(std::string_view currentLanguage) {
  KQ_PATCHABLE(void, currentLanguage);
  const Value saved = KQJson::Deserialize(Preferences::GetString(kPreference, "{}"));
  if (!saved.Find(currentLanguage)) {
    return Log::Error("Editor模式下多语言未初始化,此时请求语言为{},请运行一次后再试", currentLanguage);
  }
  for (const auto& [name, rows] : saved.AsMap()) {
    Languages().Set(name, std::make_shared<Table>(GetListConvertFromJson(rows)));
  }
}

Table KQLanguageJsonManager::GetListConvertFromJson(const Value& bundle) {
  KQ_PATCHABLE(Table, bundle);
  return TableFromJson(bundle);
}

KQ_DESCRIBE(KQLanguageJsonManager) {
  type.Method("Init", &KQLanguageJsonManager::Init, {"languageFlag", "languageInfo"});
  type.Method("GetLanguageListJson", &KQLanguageJsonManager::GetLanguageListJson, {"currentLanguage"});
  type.Method("SetLanguageListJson", &KQLanguageJsonManager::SetLanguageListJson, {"currentLanguage"});
  type.Method("GetListConvertFromJson", &KQLanguageJsonManager::GetListConvertFromJson, {"bundle"});
}

}  // namespace kq
