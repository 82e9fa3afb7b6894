#include <map>

#include "core/errors.h"
#include "core/settings/build_settings.h"
#include "data/language/kq_client_language.h"
#include "data/language/kq_language_builtin.h"
#include "data/language/kq_language_json_manager.h"
#include "data/language/kq_language_text_controller.h"
#include "engine/base/registry/registry.h"
#include "engine/base/text.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text/text.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using LanguageTest = EngineTest;
using Client = KQClientLanguage;

std::string SavedPreference(std::string_view key) {
  Preferences::Reload();
  return Preferences::GetString(key);
}

TEST_F(LanguageTest, APlayerGoesByTheProductAndThenByTheDevice) {
  const std::tuple<const char*, SystemLanguage, Language, const char*> cases[] = {
      {"kqsdk_cn_ios", SystemLanguage::ChineseTraditional, Language::cn, "0"},
      {"KQSDK_CN_IOS", SystemLanguage::ChineseTraditional, Language::tw, "1"},
      {"", SystemLanguage::Japanese, Language::cn, "0"},
  };
  for (auto [product, device, language, stored] : cases) {
    Client::ChangeLanguage(Language::en);
    Device::Current().language = device;
    Client::Initialize(product);
    EXPECT_EQ(Client::CurrentLanguage(), language) << product;
    EXPECT_EQ(SavedPreference("SelectLanguage"), stored) << product;
  }
}

TEST_F(LanguageTest, TheEditorAndASwitchGoByTheStoredChoice) {
  Preferences::SetString("SelectLanguage", "2");
  Client::SwitchLanguage(Language::en);
  EXPECT_EQ(Client::CurrentLanguage(), Language::cn);

  BuildSettings::Current().isEditor = true;
  Client::Initialize("kqsdk_cn_ios");
  EXPECT_EQ(Client::CurrentLanguage(), Language::en);
  Client::SwitchLanguage(Language::jp);
  EXPECT_EQ(SavedPreference("SelectLanguage"), "3");

  Preferences::SetString("SelectLanguage", "jp");
  EXPECT_THROW(Client::Initialize(""), FormatError);
}

TEST_F(LanguageTest, TheTableKeepsItsLanguageUntilItIsLoadedAgain) {
  KQLanguageJsonManager::Init("cn", Table{{{"key", "1"}, {"value", "你好"}}});
  KQLanguageJsonManager::Init("cn", {});
  KQLanguageJsonManager::Init("en", Table{{{"value", "Hello"}, {"key", "1"}}});
  EXPECT_EQ(SavedPreference("_languageJsonObjects"),
            R"({"cn":[{"key":"1","value":"\u4f60\u597d"}],"en":[{"value":"Hello","key":"1"}]})");

  EXPECT_EQ(Client::GetString("1"), "1");
  Client::ChangeLanguage(Language::en);
  EXPECT_EQ(Client::GetString("Key1"), "你好");
  Client::LoadData();
  EXPECT_EQ(Client::GetString("Key1"), "Hello");
}

TEST_F(LanguageTest, BadRowsStopTheLoadAndKeepWhatCameBefore) {
  EXPECT_THROW(Client::GetString("Key1"), Error);
  EXPECT_EQ(Client::GetString("Key1"), "Key1");
  KQLanguageJsonManager::SetLanguageListJson("cn");
  EXPECT_TRUE(LoggedError("Editor模式下多语言未初始化,此时请求语言为cn,请运行一次后再试"));

  for (const char* bad : {R"({"key":1,"value":"again"})", R"({"key":2})"}) {
    Preferences::SetString("_languageJsonObjects",
                           fmt::format(R"({{"cn":[{{"key":1,"value":"one"}},{}]}})", bad));
    KQLanguageJsonManager::SetLanguageListJson("cn");
    EXPECT_THROW(Client::LoadData(), Error) << bad;
    EXPECT_EQ(*Client::clientDicts(), (TextMap{{"Key1", "one"}})) << bad;
  }
}

TEST_F(LanguageTest, AControllerFillsItsTextEachTimeItIsEnabled) {
  const Ref<SceneObject> label =
      Spawn("components: [{KQLanguageTextController: {index: Key1}}, {Text: {text: old}}]");
  const auto controller = label->GetComponent<KQLanguageTextController>();
  EXPECT_TRUE(LoggedError("KQLanguageTextController.FillText error: "));
  EXPECT_EQ(controller->text(), "old");

  for (auto [language, shown] : {std::pair(Language::tw, "a\u00A0b"), {Language::en, "a b"}}) {
    KQLanguageJsonManager::Init(LanguageName(language), Table{{{"key", "1"}, {"value", "a b"}}});
    Client::ChangeLanguage(language);
    Client::LoadData();
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), shown);
  }

  Spawn("components: [KQLanguageTextController]");
  EXPECT_TRUE(LoggedWarning("null text component"));
}

TEST_F(LanguageTest, VariantsOfPaths) {
  const std::tuple<Language, const char*, const char*> cases[] = {
      {Language::cn, "Tex/a.png", "Tex/a.png"},
      {Language::cn_main, "Tex/a.png", "Tex/a@cn_main.png"},
      {Language::jp, "Tex.d/a", "Tex.d/a@jp"},
      {Language::jp, "a.", "a.@jp"},
      {Language::tw, "Tex/a.png.d/b.png", "Tex/a.d/b@tw.png"},
  };
  for (auto [language, path, variant] : cases) {
    Client::ChangeLanguage(language);
    EXPECT_EQ(Client::ChangeToMultiLangPath(path), variant);
  }
}

TEST_F(LanguageTest, BuiltInTextsFallBackToTraditionalChinese) {
  using Texts = KQLanguageBuiltin;
  const std::tuple<Language, const char*, const char*> cases[] = {
      {Language::cn, Texts::confirm, "确定"},
      {Language::jp, Texts::confirm, "確定"},
      {Language::jp, Texts::exitGameTip, "ゲームを終了しますか？"},
      {Language::cn_main, Texts::exitGameTip, "是否退出遊戲?"},
      {Language::en, Texts::netShut, "Network disconnected. Please\u00A0try\u00A0again"},
      {Language::en, Texts::gameTip, ""},
      {Language::en, "confirm", "ERROR_KEY: confirm"},
  };
  for (auto [language, key, text] : cases) {
    Client::ChangeLanguage(language);
    EXPECT_EQ(Texts::GetLoadedString(key), text);
  }
}

TEST_F(LanguageTest, EveryTranslationHasThePlaceholdersOfTheOriginal) {
  const auto placeholders = [](Language language) {
    Client::ChangeLanguage(language);
    std::map<std::string, std::pair<bool, bool>> byKey;
    for (const Property& field : ClassOf<KQLanguageBuiltin>().properties) {
      const std::string key = field.Get({}).To<std::string>();
      const std::string text = KQLanguageBuiltin::GetLoadedString(key);
      byKey[key] = {text::Contains(text, "{0}"), text::Contains(text, "{1}")};
    }
    return byKey;
  };
  const auto original = placeholders(Language::cn);
  EXPECT_EQ(original.size(), 123);
  for (const Language language : {Language::tw, Language::jp, Language::en})
    EXPECT_EQ(placeholders(language), original);
}

}  // namespace
}  // namespace kq
