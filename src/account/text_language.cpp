/*
 * Holds the account UI's texts in one static table, which Init replaces as a whole and GetLang
 * reads. Each label takes its text once, in OnStart, so Init must run before the label starts, and
 * a later Init does not change it.
 */
#include "account/text_language.h"

#include "account/kq_sdk.h"
#include "core/text/text_form.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/ui/text/text.h"

namespace kq {

void KQSDKTextLanguage::Init(const ValueMap& dicLanguage) {
  KQ_PATCHABLE(void, dicLanguage);
  _dicLanguage.clear();
  for (const auto& [key, value] : dicLanguage) _dicLanguage.Set(key, TextOf(value));
}

std::string KQSDKTextLanguage::GetLang(const std::string& langKey) {
  KQ_PATCHABLE(std::string, langKey);
  if (langKey.empty()) return {};
  const std::string* found = _dicLanguage.Find(langKey);
  return found ? *found : "ERROR_LANG_" + langKey;
}

void KQSDKTextLanguage::OnStart() {
  KQ_PATCHABLE(void, this);
  // " ok " looks up "ok"; a key of blanks only leaves the label as it is.
  LanguageKey = std::string(text::Trim(LanguageKey));
  if (!LanguageKey.empty()) Object().GetComponent<Text>()->SetText(GetLang(LanguageKey));
}

KQ_DESCRIBE(KQSDKTextLanguage) {
  type.Base<Component>();
  type.Field("LanguageKey", &KQSDKTextLanguage::LanguageKey);
  type.Method("Init", &KQSDKTextLanguage::Init, {"dicLanguage"});
  type.Method("GetLang", &KQSDKTextLanguage::GetLang, {"langKey"});
}

void KQSDKEnglishText::OnStart() {
  KQ_PATCHABLE(void, this);
  // An unset language counts as "cn" and keeps the label's own text. So do "tw" and whatever
  // begins with "cn"; "en" gets `text`.
  const std::string language = KQSDK::language().value_or("cn");
  if (!language.starts_with("cn") && language != "tw") Object().GetComponent<Text>()->SetText(text);
}

KQ_DESCRIBE(KQSDKEnglishText) {
  type.Base<Component>();
  type.Field("text", &KQSDKEnglishText::text);
}

}  // namespace kq
