#include "data/language/kq_language_builtin.h"

#include "data/language/kq_client_language.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

struct BuiltinText {
  std::string_view field;
  const char* const* key;
  const char* cn;
  const char* tw;
  const char* jp;
  const char* en;

  const char* In(Language language) const {
    if (language == Language::cn) return cn;
    if (language == Language::en) return en;
    return language == Language::jp && jp ? jp : tw;
  }
};

constexpr const char* kAsTw = nullptr;

constexpr BuiltinText kTexts[] = {
#define BUILTIN_TEXT(field, key, cn, tw, jp, en) {#field, &KQLanguageBuiltin::field, cn, tw, jp, en},
#include "data/language/builtin_texts.inc"
#undef BUILTIN_TEXT
};

}  // namespace

std::string KQLanguageBuiltin::GetLoadedString(std::string_view key) {
  KQ_PATCHABLE(std::string, key);
  for (const BuiltinText& text : kTexts) {
    if (*text.key == key) return text.In(KQClientLanguage::CurrentLanguage());
  }
  return std::string("ERROR_KEY: ").append(key);
}

KQ_DESCRIBE(KQLanguageBuiltin) {
  type.Method("GetLoadedString", &KQLanguageBuiltin::GetLoadedString, {"key"});
  for (const BuiltinText& text : kTexts) {
    // A keyword in C++, but not in C#.
    type.Property(text.field == "register_" ? "register" : text.field, text.key);
  }
}

}  // namespace kq
