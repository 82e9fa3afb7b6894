#pragma once

#include <map>
#include <memory>
#include <set>

#include "engine/assets/asset.h"
#include "engine/base/registry/registry.h"
#include "engine/base/waitable.h"

namespace vexa {

/// A load that is served at the beginning of a later frame, in the order of asking.
class AssetRequest final : public Waitable {
 public:
  bool IsDone() const override { return _done; }
  /// Missing until the request is done, and afterwards when the load gave nothing.
  const Ref<EngineObject>& GetAsset() const { return _asset; }

 private:
  friend class AssetSource;

  bool _done = false;
  Ref<EngineObject> _asset;
};

/// A set of files that assets are made from: a folder or a bundle.
///
/// A name is a file's path, with or without its extension, in any case. While an asset lives, loading its
/// file again gives the same object. Destroying the source leaves its assets alone.
class AssetSource : public EngineObject {
 public:
  /// Missing when there is no such file, or it makes nothing of that class; null takes any class.
  /// A malformed file is logged as an error and gives nothing either.
  Ref<EngineObject> Load(std::string_view name, const Class* type = nullptr);
  template <class T>
  Ref<T> Load(std::string_view name) {
    return Load(name, &ClassOf<T>()).template As<T>();
  }
  /// Like Load, but a malformed file is thrown as a FileError.
  Ref<EngineObject> LoadOrThrow(std::string_view name, const Class* type);
  std::shared_ptr<AssetRequest> LoadAsync(std::string_view name, const Class* type = nullptr);

  /// Destroys the source together with every asset that was loaded from it.
  void UnloadWithAssets();

  /// The files that the name may mean, an exact match first.
  std::vector<std::string> Match(std::string_view name);
  std::vector<std::string> Paths() const;
  /// `path` is one that Match or Paths gave. Throws a FileError.
  virtual Bytes Read(const std::string& path) = 0;
  /// The file as messages name it.
  virtual std::string Locate(const std::string& path) const = 0;

  /// The source to load from when a file of this one names `name`: this one, another bundle, or the
  /// built-in resources. Null when none has it.
  AssetSource* HolderOf(std::string_view name);
  /// The open bundles, the latest first, then the mounted source, and then the built-in resources.
  static std::vector<AssetSource*> SearchOrder();
  /// Lets this source be searched as a bundle is, until it is destroyed or another is mounted.
  void Mount();

 protected:
  void Index(const std::string& path);
  /// Lets a file be found by a further name.
  void Alias(std::string_view name, const std::string& path);
  /// Asked when a name is not known; true if it may be now.
  virtual bool Rescan() { return false; }

 private:
  Ref<EngineObject> LoadFile(const std::string& path, const Class* type);

  std::set<std::string> _paths;
  std::map<std::string, std::set<std::string>> _byName;
  std::multimap<std::string, ObjectId> _loaded;
  /// The files being read, to catch one that needs itself.
  std::set<std::pair<std::string, const Class*>> _loading;
};

/// The loose files below a folder. No name reaches outside it.
class AssetFolder final : public AssetSource {
 public:
  /// Each file's path in the source is `prefix` followed by its path below the folder.
  explicit AssetFolder(std::string folder, std::string prefix = {});

  Bytes Read(const std::string& path) override;
  std::string Locate(const std::string& path) const override;

 private:
  bool Rescan() override;

  std::string _folder;
  std::string _prefix;
};

/// The resources that ship inside the program: assets/ in the source tree.
AssetSource& BuiltinResources();

}  // namespace vexa
