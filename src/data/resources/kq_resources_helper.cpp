#include "data/resources/kq_resources_helper.h"

#include "core/platform/kq_util_platform.h"
#include "data/resources/resource_loading.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/graphics/image.h"

namespace kq {
namespace {

void Present(Component& component, bool active) {
  component.SetEnabled(true);
  component.Object().SetActive(active);
}

std::string SpriteFailure(std::string_view atlasName, std::string_view spriteName) {
  return fmt::format("load sprite failed, atlas:{} sprite:{}", atlasName, spriteName);
}

}  // namespace

void KQResourcesHelper::LoadTextureToRawImage(const Ref<RawImage>& rawImage, const std::string& path,
                                              OnTexture callback, bool active) {
  KQ_PATCHABLE(void, rawImage, path, callback, active);
  if (!rawImage) {
    Log::Error("null RawImage");
    return callback(nullptr);
  }
  const auto show = [image = rawImage.Get(), path, callback, active](const Ref<Texture>& texture) {
    if (texture) {
      image->SetTexture(texture);
    } else if (KQUtilPlatform::IsEditor()) {
      Log::Warning("load texture failed, path:{}", path);
    }
    Present(*image, active);
    callback(texture);
  };
  LoadTextureFromContainerBatched(path, false, {rawImage.Get(), show});
}

std::string KQResourcesHelper::GetTextureContainerPath(const std::string& path) {
  KQ_PATCHABLE(std::string, path);
  return path.starts_with("Textures/") ? path : "Textures/" + path;
}

void KQResourcesHelper::LoadTextureFromContainerBatched(const std::string& path, bool async,
                                                        OnTexture callback) {
  KQ_PATCHABLE(void, path, async, callback);
  if (!ResourceLoading::IsValidPath(path)) return callback(nullptr);
  KQResources::LoadBatched<Texture>(
      GetTextureContainerPath(path), async,
      [callback](const Ref<EngineObject>& asset) { callback(asset.As<Texture>()); });
}

void KQResourcesHelper::LoadSpriteToImage(const Ref<Image>& image, std::string_view atlasName,
                                          std::string_view spriteName, bool isActive) {
  KQ_PATCHABLE(void, image, atlasName, spriteName, isActive);
  if (!image) return Log::Error("null image");
  if (const Ref<Sprite> sprite = LoadSpriteFromContainerBatched(atlasName, spriteName)) {
    image->SetSprite(sprite);
  } else {
    Log::Warning(SpriteFailure(atlasName, spriteName));
  }
  Present(*image, isActive);
}

void KQResourcesHelper::LoadSpriteToHotImage(const Ref<Image>& hotImage, std::string_view atlasName,
                                             std::string_view spriteName) {
  KQ_PATCHABLE(void, hotImage, atlasName, spriteName);
  if (!hotImage) return Log::Error("null hotImage");
  if (const Ref<Sprite> sprite = LoadSpriteFromContainerBatched(atlasName, spriteName)) {
    hotImage->SetSprite(sprite);
  } else {
    Log::Error("{} objname:{}", SpriteFailure(atlasName, spriteName), hotImage->Name());
  }
  Present(*hotImage, true);
}

void KQResourcesHelper::LoadSpriteToSpriteRenderer(const Ref<SpriteRenderer>& render,
                                                   std::string_view atlasName, std::string_view spriteName) {
  KQ_PATCHABLE(void, render, atlasName, spriteName);
  if (!render) return Log::Error("null render");
  if (const Ref<Sprite> sprite = LoadSpriteFromContainerBatched(atlasName, spriteName)) {
    render->sprite = sprite;
  } else {
    Log::Warning(SpriteFailure(atlasName, spriteName));
  }
  Present(*render, true);
}

std::string KQResourcesHelper::GetSpriteContainerPath(std::string_view atlasName) {
  KQ_PATCHABLE(std::string, atlasName);
  return fmt::format("SpriteAtlas/{}.spriteatlas", atlasName);
}

Ref<Sprite> KQResourcesHelper::LoadSpriteFromContainer(std::string_view atlasName,
                                                       std::string_view spriteName) {
  KQ_PATCHABLE(Ref<Sprite>, atlasName, spriteName);
  const std::string path = GetSpriteContainerPath(atlasName);
  if (!ResourceLoading::IsValidPath(path)) return nullptr;
  const Ref<SpriteAtlas> atlas = KQResources::Load<SpriteAtlas>(path);
  Ref<Sprite> sprite = atlas ? atlas->GetSprite(spriteName) : nullptr;
  if (!sprite) Log::Error("load sprite failed, atlasName:{} spriteName:{}", atlasName, spriteName);
  return sprite;
}

Ref<Sprite> KQResourcesHelper::LoadSpriteFromContainerBatched(std::string_view atlasName,
                                                              std::string_view spriteName) {
  KQ_PATCHABLE(Ref<Sprite>, atlasName, spriteName);
  const std::string path = GetSpriteContainerPath(atlasName);
  if (!ResourceLoading::IsValidPath(path)) return nullptr;
  const Ref<SpriteAtlas> atlas = KQResources::Load<SpriteAtlas>(path);
  if (!atlas) {
    Log::Error("load sprite failed 2, atlasName:{} spriteName:{}", atlasName, spriteName);
    return nullptr;
  }
  Ref<Sprite> sprite = atlas->GetSprite(spriteName);
  if (!sprite) Log::Warning("load sprite failed 1, atlasName:{} spriteName:{}", atlasName, spriteName);
  return sprite;
}

KQ_DESCRIBE(KQResourcesHelper) {
  using Self = KQResourcesHelper;
  type.Method("LoadTextureToRawImage", &Self::LoadTextureToRawImage,
              {"rawImage", "path", {"callback", nullptr}, {"active", true}});
  type.Method("LoadSpriteToImage", &Self::LoadSpriteToImage,
              {"image", "atlasName", "spriteName", {"isActive", true}});
  type.Method("LoadSpriteToHotImage", &Self::LoadSpriteToHotImage, {"hotImage", "atlasName", "spriteName"});
  type.Method("LoadSpriteToSpriteRenderer", &Self::LoadSpriteToSpriteRenderer,
              {"render", "atlasName", "spriteName"});
  type.Method("LoadSpriteFromContainer", &Self::LoadSpriteFromContainer, {"atlasName", "spriteName"});
  type.Method("GetSpriteContainerPath", &Self::GetSpriteContainerPath, {"atlasName"});
}

}  // namespace kq
