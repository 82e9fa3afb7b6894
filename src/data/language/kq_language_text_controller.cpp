#include "data/language/kq_language_text_controller.h"

#include "data/language/kq_client_language.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"

namespace kq {
namespace {

constexpr const char* kNoText = "null text component";

}  // namespace

const std::string& KQLanguageTextController::index() const {
  KQ_PATCHABLE(const std::string&, this);
  return _index;
}

void KQLanguageTextController::set_index(std::string key) {
  KQ_PATCHABLE(void, this, key);
  _index = std::move(key);
}

Ref<Text> KQLanguageTextController::textComponent() const {
  KQ_PATCHABLE(Ref<Text>, this);
  return _text;
}

void KQLanguageTextController::set_textComponent(const Ref<Text>& component) {
  KQ_PATCHABLE(void, this, component);
  _text = component;
}

std::optional<std::string> KQLanguageTextController::text() const {
  KQ_PATCHABLE(std::optional<std::string>, this);
  return _text ? std::optional(_text->GetText()) : std::nullopt;
}

void KQLanguageTextController::set_text(const std::optional<std::string>& value) {
  KQ_PATCHABLE(void, this, value);
  if (!_text) return Log::Warning(kNoText);
  const bool isEnglish = KQClientLanguage::CurrentLanguage() == Language::en;
  _text->SetText(text::ReplaceAll(value.value_or(""), " ", isEnglish ? " " : "\u00A0"));
}

void KQLanguageTextController::FillText() {
  KQ_PATCHABLE(void, this);
  if (!_text) _text = Object().GetComponent<Text>();
  if (!_text) return Log::Warning(kNoText);
  if (_index.empty()) return;
  try {
    set_text(KQClientLanguage::GetString(_index));
  } catch (...) {
    LogCurrentException("KQLanguageTextController.FillText error");
  }
}

void KQLanguageTextController::OnEnable() {
  KQ_PATCHABLE(void, this);
  FillText();
}

KQ_DESCRIBE(KQLanguageTextController) {
  using Self = KQLanguageTextController;
  type.Base<Component>();
  type.Field("index", &Self::index, &Self::set_index);
  type.Field("textComponent", &Self::textComponent, &Self::set_textComponent);
  type.Property("text", &Self::text, &Self::set_text);
  type.Method("FillText", &Self::FillText);
}

}  // namespace kq
