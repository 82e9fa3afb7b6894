#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/language/language.h"
#include "engine/base/callback.h"
#include "engine/base/ordered_map.h"

namespace vexa {
class Image;
class RawImage;
class Texture;
}  // namespace vexa

namespace kq {

/// The current language, the texts that hot code has registered for it, and its variants of pictures.
class KQClientLanguage {
 public:
  KQClientLanguage() = delete;

  static Language CurrentLanguage();

  /// Chooses the language at start: by the product, else by the device. Only the editor goes by the
  /// stored choice, and throws a FormatError when that is no number.
  static void Initialize(std::string_view productId);
  /// Does nothing when that language is the stored one, even if it is not the current one.
  static void SwitchLanguage(Language language);
  static void ChangeLanguage(Language lang);
  static void OnSelectLanguage(Language lang);

  /// A row's text is found under "Key" + its key, and an unknown key is its own text. The first call
  /// builds the table, which then keeps its language until LoadData.
  static std::string GetString(std::string_view key);
  /// Throws an Error for a language without rows and at a row that is incomplete or repeats a key. The
  /// rows before it stay.
  static void LoadData();
  /// Null until the table has been built.
  static std::shared_ptr<const TextMap> clientDicts();

  /// "bg.png" becomes "bg@tw.png", except in simplified Chinese.
  static std::string ChangeToMultiLangPath(std::string_view path);

  /// As in KQResourcesHelper, with the current language's variant of the texture or of the sprite.
  static void SetLanguageTexture(const Ref<RawImage>& image, std::string_view path,
                                 Action<Ref<Texture>> callback = nullptr, bool active = true,
                                 bool setNativesize = false);
  static void SetLanguageSprite(const Ref<Image>& image, std::string_view atlasName,
                                std::string_view spriteName, bool isActive = true,
                                bool setNativeSize = false);
};

}  // namespace kq
