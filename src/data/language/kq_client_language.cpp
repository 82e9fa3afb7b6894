#include "data/language/kq_client_language.h"

#include "core/io/path_parts.h"
#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "data/language/kq_language_json_manager.h"
#include "data/resources/kq_resources_helper.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/gfx/texture.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/ui/graphics/image.h"

namespace kq {
namespace {

constexpr std::string_view kChoiceKey = "SelectLanguage";

struct State {
  Language current = Language::cn;
  std::shared_ptr<TextMap> texts;
};

State& Client() {
  return Immortal<State>();
}

bool IsStored(Language language) {
  return Preferences::GetString(kChoiceKey) == std::to_string(static_cast<int>(language));
}

void Store(Language language) {
  Preferences::SetString(kChoiceKey, std::to_string(static_cast<int>(language)));
  Preferences::Save();
}

bool IsMainlandProduct(std::string_view id) {
  return id == "kqsdk_cn_android" || id == "kqsdk_cn_kelvor" || id == "pellisk_cn_android" ||
         id == "kqsdk_cn_ios";
}

Language LanguageOfDevice() {
  const SystemLanguage language = Device::Current().language;
  Log::Info("systemLanguage:{}", NameOf(language));
  return language == SystemLanguage::ChineseTraditional ? Language::tw : Language::cn;
}

std::string VariantSuffix() {
  const Language language = KQClientLanguage::CurrentLanguage();
  return language == Language::cn ? "" : "@" + LanguageName(language);
}

}  // namespace

std::string LanguageName(Language language) {
  return EnumName(language);
}

Language KQClientLanguage::CurrentLanguage() {
  KQ_PATCHABLE(Language);
  return Client().current;
}

void KQClientLanguage::Initialize(std::string_view productId) {
  KQ_PATCHABLE(void, productId);
  Language& current = Client().current;
  if (!KQUtilPlatform::IsEditor()) {
    current = IsMainlandProduct(productId) ? Language::cn : LanguageOfDevice();
  } else if (const std::string stored = Preferences::GetString(kChoiceKey); !stored.empty()) {
    current = static_cast<Language>(ParseInt(stored));
  }
  if (!IsStored(current)) Store(current);
}

void KQClientLanguage::SwitchLanguage(Language language) {
  KQ_PATCHABLE(void, language);
  if (!IsStored(language)) ChangeLanguage(language);
}

void KQClientLanguage::ChangeLanguage(Language lang) {
  KQ_PATCHABLE(void, lang);
  Client().current = lang;
  Store(lang);
}

void KQClientLanguage::OnSelectLanguage(Language lang) {
  KQ_PATCHABLE(void, lang);
}

std::string KQClientLanguage::GetString(std::string_view key) {
  KQ_PATCHABLE(std::string, key);
  if (!Client().texts) LoadData();
  const std::string* text = Client().texts ? Client().texts->Find(key) : nullptr;
  return text ? *text : std::string(key);
}

void KQClientLanguage::LoadData() {
  KQ_PATCHABLE(void);
  const std::shared_ptr<TextMap> texts = Client().texts = std::make_shared<TextMap>();
  const LiveTable rows = KQLanguageJsonManager::GetLanguageListJson(LanguageName(CurrentLanguage()));
  for (const TableRow& row : *rows) {
    const auto key = row.Find("key");
    const auto value = row.Find("value");
    if (!key || !value) throw Error("a row of texts needs the members \"key\" and \"value\"");
    std::string name = fmt::format("Key{}", *key);
    if (texts->Contains(name)) throw Error(fmt::format("two rows of texts have the key \"{}\"", *key));
    texts->Set(std::move(name), std::string(*value));
  }
}

std::shared_ptr<const TextMap> KQClientLanguage::clientDicts() {
  KQ_PATCHABLE(std::shared_ptr<const TextMap>);
  return Client().texts;
}

std::string KQClientLanguage::ChangeToMultiLangPath(std::string_view path) {
  KQ_PATCHABLE(std::string, path);
  // Pictures in the field are named by this rule, which drops the extension wherever it occurs.
  const std::string_view extension = ExtensionOf(path);
  return text::ReplaceAll(path, extension, "").append(VariantSuffix()).append(extension);
}

void KQClientLanguage::SetLanguageTexture(const Ref<RawImage>& image, std::string_view path,
                                          Action<Ref<Texture>> callback, bool active, bool setNativesize) {
  KQ_PATCHABLE(void, image, path, callback, active, setNativesize);
  const auto finish = [image, callback, setNativesize](const Ref<Texture>& texture) {
    if (image && setNativesize) image->SetNativeSize();
    callback(texture);
  };
  KQResourcesHelper::LoadTextureToRawImage(image, ChangeToMultiLangPath(path), finish, active);
}

void KQClientLanguage::SetLanguageSprite(const Ref<Image>& image, std::string_view atlasName,
                                         std::string_view spriteName, bool isActive, bool setNativeSize) {
  KQ_PATCHABLE(void, image, atlasName, spriteName, isActive, setNativeSize);
  if (!image) return;
  KQResourcesHelper::LoadSpriteToImage(image, atlasName, std::string(spriteName) + VariantSuffix(), isActive);
  if (image && setNativeSize) image->SetNativeSize();
}

KQ_DESCRIBE(Language) {
  type.Values({{"cn", Language::cn},
               {"tw", Language::tw},
               {"en", Language::en},
               {"jp", Language::jp},
               {"cn_main", Language::cn_main},
               {"End", Language::End}});
}

KQ_DESCRIBE(KQClientLanguage) {
  type.Property("CurrentLanguage", &KQClientLanguage::CurrentLanguage);
  type.Property("clientDicts", &KQClientLanguage::clientDicts);
  type.Method("Initialize", &KQClientLanguage::Initialize, {"productId"});
  type.Method("SwitchLanguage", &KQClientLanguage::SwitchLanguage, {"language"});
  type.Method("ChangeLanguage", &KQClientLanguage::ChangeLanguage, {"lang"});
  type.Method("OnSelectLanguage", &KQClientLanguage::OnSelectLanguage, {"lang"});
  type.Method("GetString", &KQClientLanguage::GetString, {"key"});
  type.Method("LoadData", &KQClientLanguage::LoadData);
  type.Method("ChangeToMultiLangPath", &KQClientLanguage::ChangeToMultiLangPath, {"path"});
  type.Method("SetLanguageTexture", &KQClientLanguage::SetLanguageTexture,
              {"image", "path", {"callback", nullptr}, {"active", true}, {"setNativesize", false}});
  type.Method("SetLanguageSprite", &KQClientLanguage::SetLanguageSprite,
              {"image", "atlasName", "spriteName", {"isActive", true}, {"setNativeSize", false}});
}

}  // namespace kq
