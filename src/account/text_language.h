#pragma once

#include <string>

#include "core/kq.h"
#include "engine/base/value.h"
#include "engine/scene/component.h"

namespace kq {

/// The texts of the account UI, which the account service sends at each login. As a component it gives the
/// label on its object the text of its key, once.
class KQSDKTextLanguage final : public Component {
 public:
  static void Init(const ValueMap& dicLanguage);
  /// An unknown key shows as itself after "ERROR_LANG_".
  static std::string GetLang(const std::string& langKey);

  std::string LanguageKey;

 private:
  void OnStart() override;

  static inline TextMap _dicLanguage;
};

/// For labels that may show before any login, when there are no texts from the service yet. The label on
/// its object is written in Chinese, and gets this text unless that is the SDK's language.
class KQSDKEnglishText final : public Component {
 public:
  std::string text;

 private:
  void OnStart() override;
};

}  // namespace kq
