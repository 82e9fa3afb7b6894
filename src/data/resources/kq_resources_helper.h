#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/callback.h"

namespace vexa {
class Image;
class RawImage;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace vexa

namespace kq {

/// Puts pictures from KQResources onto components. When one cannot be loaded, that is logged and the old
/// picture stays, but the component is still enabled and its object switched as asked.
class KQResourcesHelper {
 public:
  using OnTexture = Action<Ref<Texture>>;

  KQResourcesHelper() = delete;

  /// The path is below "Textures/", and the load is batched. There is no callback if the image is
  /// destroyed meanwhile.
  static void LoadTextureToRawImage(const Ref<RawImage>& rawImage, const std::string& path,
                                    OnTexture callback = nullptr, bool active = true);

  static void LoadSpriteToImage(const Ref<Image>& image, std::string_view atlasName,
                                std::string_view spriteName, bool isActive = true);
  static void LoadSpriteToHotImage(const Ref<Image>& hotImage, std::string_view atlasName,
                                   std::string_view spriteName);
  static void LoadSpriteToSpriteRenderer(const Ref<SpriteRenderer>& render, std::string_view atlasName,
                                         std::string_view spriteName);
  static Ref<Sprite> LoadSpriteFromContainer(std::string_view atlasName, std::string_view spriteName);
  static std::string GetSpriteContainerPath(std::string_view atlasName);

 private:
  static std::string GetTextureContainerPath(const std::string& path);
  static void LoadTextureFromContainerBatched(const std::string& path, bool async, OnTexture callback);
  /// Synchronous, whatever its name says.
  static Ref<Sprite> LoadSpriteFromContainerBatched(std::string_view atlasName, std::string_view spriteName);
};

}  // namespace kq
