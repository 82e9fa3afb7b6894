#pragma once

#include "engine/assets/asset_source.h"

struct zip;

namespace vexa {

/// A zip file whose entries are named by asset path. An entry may also be named by its bare file name.
/// Destroying the bundle closes the file.
class AssetBundle final : public AssetSource {
 public:
  /// Missing when there is no such file. One that is no bundle is also logged as an error.
  static Ref<AssetBundle> Open(const std::string& file);
  /// In the order of opening.
  static const std::vector<AssetBundle*>& Opened();

  /// The bytes of a bundle of these entries. The same entries always give the same bytes.
  static Bytes Pack(const std::map<std::string, Bytes>& entries);

  Bytes Read(const std::string& path) override;
  std::string Locate(const std::string& path) const override { return _file + "/" + path; }

 private:
  AssetBundle(std::string file, zip* archive);

  void Teardown() override;

  std::string _file;
  zip* _archive;
};

}  // namespace vexa
