#pragma once

#include <initializer_list>

#include "engine/assets/yaml.h"
#include "engine/base/registry/registry.h"

namespace vexa {

class AssetSource;

/// Turns YAML into values of described types (docs/templates.md has the forms). Every mistake is thrown
/// as a FileError with its line, and the assets made for that document are destroyed with the reader.
class FieldReader {
 public:
  /// Asset paths are looked up from `source`; without one they are mistakes.
  explicit FieldReader(AssetSource* source = nullptr) : _source(source) {}
  virtual ~FieldReader();

  /// Sets what each entry of the map names, in the order written. Keys in `except` are the caller's.
  void ReadFields(const YamlNode& map, Instance object, std::initializer_list<std::string_view> except = {});

  Any Read(const YamlNode& node, const Type& type);
  template <class T>
  T Read(const YamlNode& node) {
    return std::move(*Read(node, TypeOf<T>()).template GetIf<T>());
  }

  /// An asset path, a reference inside the document, or the fields of a new asset.
  Ref<EngineObject> ReadObject(const YamlNode& node, const Class& wanted);

  /// The document has been read without a mistake: its assets stay.
  void Keep() { _made.clear(); }

 protected:
  /// What "$name" stands for.
  virtual Ref<EngineObject> ResolveInner(const YamlNode& node, const Class& wanted);
  /// Connects an event or a callback property.
  virtual void ReadWires(const YamlNode& node, Instance object);

  AssetSource* _source;
  std::vector<Ref<EngineObject>> _made;

 private:
  void ReadField(const YamlNode& entry, Instance object);
  void ReadInto(const YamlNode& node, Any& value);
  void ReadCollection(const YamlNode& node, Any& value);
  void ReadRecord(const YamlNode& node, Any& value);
  void ReadShared(const YamlNode& node, Any& value);
};

}  // namespace vexa
