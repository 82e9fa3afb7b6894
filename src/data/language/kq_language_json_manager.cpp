#include "data/language/kq_language_json_manager.h"

#include "core/json/kq_json.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/preferences.h"

namespace kq {
namespace {

constexpr std::string_view kPreference = "_languageJsonObjects";

OrderedMap<std::string, LiveTable>& Languages() {
  struct State {
    OrderedMap<std::string, LiveTable> languages;
  };
  return Immortal<State>().languages;
}

}  // namespace

void KQLanguageJsonManager::Init(const std::string& languageFlag, LiveTable languageInfo) {
  KQ_PATCHABLE(void, languageFlag, languageInfo);
  if (Languages().Contains(languageFlag)) return;
  Languages().Set(languageFlag, std::move(languageInfo));
  Preferences::SetString(kPreference, KQJson::SerializeAny(Languages()));
  Preferences::Save();
}

LiveTable KQLanguageJsonManager::GetLanguageListJson(std::string_view currentLanguage) {
  KQ_PATCHABLE(LiveTable, currentLanguage);
  const LiveTable* rows = Languages().Find(currentLanguage);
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
    Languages().Set(name, LiveTable(GetListConvertFromJson(rows)));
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
