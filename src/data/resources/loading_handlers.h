#pragma once

#include "data/resources/kq_resources.h"
#include "engine/assets/asset_bundle.h"

namespace kq {

/// Reads assets for one KQBundleType. Unless a mode says otherwise it has no scenes, videos or bundles.
class ResourceLoadingHandler {
 public:
  /// At most one of the two is set.
  struct AsyncLoad {
    std::shared_ptr<AssetRequest> operation;
    Ref<EngineObject> asset;
  };

  virtual ~ResourceLoadingHandler() = default;

  virtual Ref<EngineObject> DoLoadResource(std::string_view path, const Class* type,
                                           bool showErrorIfNotExisted) = 0;
  /// By default the asset is loaded at once.
  virtual AsyncLoad DoLoadResourceAsync(std::string_view path, const Class* type, bool showErrorIfNotExisted);
  virtual void LoadSceneAB(std::string_view sceneAssetPath);
  virtual std::string GetMP4LocalUrl(std::string_view mp4Name);
  virtual void ClearBundle();
};

/// The loose files of the editor's project. Outside the editor a load throws an Error.
class ResourceLoadingAssetDatabaseHandler final : public ResourceLoadingHandler {
 public:
  ResourceLoadingAssetDatabaseHandler();
  ~ResourceLoadingAssetDatabaseHandler() override;

  static std::string ProcessAssetPath(std::string_view path, const Class* type);

  Ref<EngineObject> DoLoadResource(std::string_view path, const Class* type,
                                   bool showErrorIfNotExisted) override;
  void LoadSceneAB(std::string_view sceneAssetPath) override;
  std::string GetMP4LocalUrl(std::string_view mp4Name) override;

 private:
  Ref<AssetFolder> _project;
};

/// The built-in resources.
class ResourceLoadingFullHandler final : public ResourceLoadingHandler {
 public:
  Ref<EngineObject> DoLoadResource(std::string_view path, const Class* type,
                                   bool showErrorIfNotExisted) override;
  AsyncLoad DoLoadResourceAsync(std::string_view path, const Class* type,
                                bool showErrorIfNotExisted) override;
};

/// A mode that builds may name but that has no assets: every load throws an Error.
class ResourceLoadingMiniHandler final : public ResourceLoadingHandler {
 public:
  Ref<EngineObject> DoLoadResource(std::string_view path, const Class* type,
                                   bool showErrorIfNotExisted) override;
};

/// The shipped mode. A bundle is opened on first use with all that it depends on, and stays open, or
/// counts as failed, until ClearBundle.
class ResourceLoadingSplitHandler final : public ResourceLoadingHandler {
 public:
  /// Goes on using the given map, and opens the bundle of the sprite atlases.
  /// The map is the one given, which its giver shares, or a new one.
  explicit ResourceLoadingSplitHandler(std::optional<Live<KQResources::LoadedBundles>> dicLoadedAssets);

  /// Puts a path that does not begin with "Assets/" below the root of the hot resources.
  static std::string GetAssetPath(std::string_view path);
  /// Supplies the extension of a template or a material. Any other path without one is logged, and is
  /// cut down to its file name.
  static std::string ProcessPathExt(std::string_view assetPath, const Class* type);
  /// Throws an Error outside the editor. Inside there is nothing to do, as bundles hold shaders as source.
  static void ReplaceABShader(const Ref<EngineObject>& obj);

  Ref<EngineObject> DoLoadResource(std::string_view path, const Class* type,
                                   bool showErrorIfNotExisted) override;
  AsyncLoad DoLoadResourceAsync(std::string_view path, const Class* type,
                                bool showErrorIfNotExisted) override;
  void LoadSceneAB(std::string_view sceneAssetPath) override;
  std::string GetMP4LocalUrl(std::string_view mp4Name) override;
  void ClearBundle() override;

 private:
  Ref<AssetBundle> LoadAB(const std::string& bundleName, bool logFailure);
  Ref<AssetBundle> GetAssetBundle(const std::string& assetPath, const std::string& loadName,
                                  bool showErrorIfNotExisted);

  Live<KQResources::LoadedBundles> _dicLoadedAssets;
};

}  // namespace kq
