#include <filesystem>

#include "command.h"
#include "core/io/kq_util_file.h"
#include "core/io/kq_util_path.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/platform/files.h"

namespace kq::tool {
namespace {

namespace fs = std::filesystem;

/// The file of each asset, by its asset path.
using Contents = std::map<std::string, std::string>;

bool IsAsset(const std::string& assetPath) {
  return !assetPath.ends_with(".meta") && assetPath.find("/.") == std::string::npos;
}

std::map<std::string, Contents> SortIntoBundles(const std::string& assets) {
  if (!fs::is_directory(assets)) throw FileError(assets, "there is no such folder");
  std::map<std::string, Contents> bundles;
  KQUtilFile::ProcessAllFiles(assets, [&](const std::string& file) {
    const std::string assetPath = "Assets" / fs::path(file).lexically_relative(assets);
    if (IsAsset(assetPath)) bundles[KQUtilPath::GetBundleNameByAssetPath(assetPath)][assetPath] = file;
    return true;
  });
  if (bundles.empty()) throw FileError(assets, "there are no assets in it");
  return bundles;
}

Bytes Pack(const std::string& name, const Contents& contents) {
  // A video is played straight from its file, which only goes by a bundle's name.
  if (name.ends_with(KQUtilPath::MP4Ext)) {
    const std::string& file = contents.begin()->second;
    if (contents.size() > 1) throw FileError(file, "another video would also be called " + name);
    return files::Read(file);
  }
  std::map<std::string, Bytes> entries;
  for (const auto& [assetPath, file] : contents) entries[assetPath] = files::Read(file);
  return AssetBundle::Pack(entries);
}

void PackBundles(const Arguments& given) {
  const std::map<std::string, Contents> bundles = SortIntoBundles(given.at("ASSETS"));
  const std::string out = (fs::absolute(given.at("OUT")) / "").lexically_normal().parent_path();

  // Nothing reaches the output folder until every bundle has been written.
  const std::string draft = out + ".partial";
  KQUtilFile::ResetDir(draft);
  const ScopeExit discard([&] { Guarded([&] { KQUtilFile::DeleteDir(draft); }); });
  for (const auto& [name, contents] : bundles) {
    if (fs::is_directory(fs::path(out) / name)) throw FileError(out, "a folder is in the way of " + name);
    files::Write(fs::path(draft) / name, Pack(name, contents));
  }
  KQUtilFile::MoveDir(draft, out, KQUtilFile::MoveDirType::OverrideSame);
  for (const auto& [name, contents] : bundles) fmt::print("{}\t{}\n", name, contents.size());
}

const Command command("pack-bundles",
                      "Packs a game's assets into bundles, and lists each with its number of assets",
                      {{"ASSETS", "The Assets folder, which holds ResourcesHot"},
                       {"OUT", "The folder for the bundles, such as DATA/KQAssetBundles"}},
                      PackBundles);

}  // namespace
}  // namespace kq::tool
