#pragma once

#include <functional>
#include <initializer_list>

#include "engine/base/bytes.h"
#include "engine/scene/scene_object.h"

namespace vexa {

class AssetSource;

/// Something that scene objects use and may share: a picture, a material, a clip. Loaded from a file or
/// made with Make<T>(), it lives until it is destroyed, its bundle is unloaded, or UnloadUnusedAssets
/// finds no Ref to it. A file of an extension without an importer is a TextAsset.
class Asset : public EngineObject {
 public:
  /// What "file#name" means: a sprite of an atlas, say. Missing when there is no such part.
  virtual Ref<EngineObject> Part(std::string_view /*name*/) { return nullptr; }

 protected:
  Asset() = default;
};

class TextAsset final : public Asset {
 public:
  explicit TextAsset(Bytes bytes) : _bytes(std::move(bytes)) {}

  const Bytes& GetBytes() const { return _bytes; }
  /// Without a byte order mark.
  std::string_view Text() const;

 private:
  Bytes _bytes;
};

/// The root of a dormant tree that was loaded from a ".prefab" file, to be copied with Instantiate.
class Template final : public SceneObject {
 public:
  Template() : SceneObject("") {}
};

/// Destroys the assets and templates that no Ref names, and over the next frames those that only they used.
void UnloadUnusedAssets();

struct Import {
  /// For other files that this one names.
  AssetSource& source;
  /// The full path in the source, and the same as messages should name it.
  const std::string& path;
  const std::string& file;
  /// Null when any class will do. One file may give several: a picture is a texture and a sprite.
  const Class* wanted;
  Bytes content;
};

/// Makes assets from files of some extensions. Define one at namespace scope, beside the asset's class.
/// The function throws a FileError for a malformed file.
struct Importer {
  using Function = Ref<EngineObject> (*)(Import& import);

  Importer(std::initializer_list<const char*> extensions, Function function);

  static Function For(std::string_view path);

  /// Reads a YAML file that holds the fields of an asset, and under "type" its class if that is not T.
  template <class T>
  static Ref<EngineObject> Fields(Import& import) {
    return ReadAsset(import, typeid(T));
  }

 private:
  static Ref<EngineObject> ReadAsset(Import& import, const std::type_info& type);
};

}  // namespace vexa
