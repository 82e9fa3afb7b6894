/*
 * Finds files by loose names, makes assets from them and remembers which are alive. A load goes
 * from the name to the matching paths, then for each path to a living asset or, failing that,
 * through Read to the importer for the extension. An importer may come back here for other files,
 * so the paths being read are tracked to stop a cycle. Asynchronous loads wait in one queue and
 * take the same route later.
 */
#include "engine/assets/asset_source.h"

#include <chrono>
#include <deque>
#include <filesystem>

#include "engine/assets/asset_bundle.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/scene/frame_loop.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

bool Suits(const EngineObject& asset, const Class* type) {
  return !type || asset.GetClass().IsA(*type);
}

// An id rather than a Ref, so mounting does not keep the source alive; once it is destroyed, Find
// gives null and the search passes it by.
constinit ObjectId mounted;

class LoadQueue {
 public:
  LoadQueue() { FrameLoop::On(Phase::Begin).Add(this, &LoadQueue::Serve); }

  void Add(Action<> load) { _loads.push_back(std::move(load)); }

 private:
  /// Spends about a quarter of a frame, and at least the time of one load.
  void Serve() {
    using Stopwatch = std::chrono::steady_clock;
    if (_loads.empty()) return;
    const Stopwatch::time_point end = Stopwatch::now() + std::chrono::milliseconds(4);
    do {
      // The entry leaves the queue before it runs, so that the load may itself call Add.
      const Action<> load = std::move(_loads.front());
      _loads.pop_front();
      load();
    } while (!_loads.empty() && Stopwatch::now() < end);
  }

  std::deque<Action<>> _loads;
};

}  // namespace

void AssetSource::Index(const std::string& path) {
  // A known path already has its names, which lets a rescan offer the same files again.
  if (!_paths.insert(path).second) return;
  Alias(path, path);
  Alias(fs::path(path).replace_extension().string(), path);
}

// One name may lead to several files: "ui/icon" stands for both "ui/icon.png" and "ui/icon.txt".
void AssetSource::Alias(std::string_view name, const std::string& path) {
  _byName[text::Lower(name)].insert(path);
}

std::vector<std::string> AssetSource::Match(std::string_view name) {
  const std::string key = text::Lower(name);
  // A rescan happens only when the name is unknown, and the name is then looked up again. The
  // lookup below therefore never adds an empty entry.
  if (IsDying() || (!_byName.contains(key) && !(Rescan() && _byName.contains(key)))) return {};
  std::vector<std::string> paths(_byName[key].begin(), _byName[key].end());
  // Names are compared without regard to case, so the path spelled exactly as asked goes first.
  // The others keep their sorted order.
  std::stable_partition(paths.begin(), paths.end(), [&](const std::string& path) { return path == name; });
  return paths;
}

std::vector<std::string> AssetSource::Paths() const {
  return {_paths.begin(), _paths.end()};
}

Ref<EngineObject> AssetSource::Load(std::string_view name, const Class* type) {
  Ref<EngineObject> asset;
  Guarded([&] { asset = LoadOrThrow(name, type); });
  return asset;
}

Ref<EngineObject> AssetSource::LoadOrThrow(std::string_view name, const Class* type) {
  for (const std::string& path : Match(name)) {
    if (Ref<EngineObject> asset = LoadFile(path, type)) return asset;
  }
  // Whole file names are tried first, so a '#' in a real file name still works. Otherwise
  // "atlas.png#sword" loads "atlas.png" as any class and asks it for the part "sword".
  const std::size_t hash = name.rfind('#');
  const Ref<Asset> whole =
      hash == name.npos ? nullptr : LoadOrThrow(name.substr(0, hash), nullptr).As<Asset>();
  const Ref<EngineObject> part = whole ? whole->Part(name.substr(hash + 1)) : nullptr;
  return part && Suits(*part, type) ? part : nullptr;
}

Ref<EngineObject> AssetSource::LoadFile(const std::string& path, const Class* type) {
  // An importer that makes a second kind of asset from a file loads the default kind first, so that one is
  // first here.
  for (auto [entry, end] = _loaded.equal_range(path); entry != end;) {
    // Entries of destroyed assets are dropped in passing. A living one of another class stays,
    // since one file may give several kinds.
    EngineObject* loaded = entry->second.Find();
    if (loaded && Suits(*loaded, type)) return loaded;
    entry = loaded ? std::next(entry) : _loaded.erase(entry);
  }

  const std::string file = Locate(path);
  // Meeting the same path and class again during its own import means a cycle. The class is part
  // of the key because an importer may load the same file as another kind first.
  if (!_loading.emplace(path, type).second) throw FileError(file, "the file needs itself");
  const ScopeExit done([&] { _loading.erase({path, type}); });
  Import import{*this, path, file, type, Read(path)};
  Ref<EngineObject> asset = Importer::For(path)(import);
  if (!asset) return nullptr;
  if (!Suits(*asset, type)) {
    // Nothing will refer to an asset of the wrong class, so it is destroyed here.
    DestroyNow(asset);
    return nullptr;
  }
  if (asset->Name().empty()) asset->SetName(fs::path(path).stem().string());
  _loaded.emplace(path, asset.Id());
  return asset;
}

std::shared_ptr<AssetRequest> AssetSource::LoadAsync(std::string_view name, const Class* type) {
  auto request = std::make_shared<AssetRequest>();
  // The name is copied because the caller's text may be gone by the time the load runs. `type`
  // stays a pointer and must remain valid until then. A source that is missing by then still
  // completes the request, without an asset.
  Immortal<LoadQueue>().Add([request, source = Ref(this), name = std::string(name), type] {
    if (source) request->_asset = source->Load(name, type);
    request->_done = true;
  });
  return request;
}

void AssetSource::UnloadWithAssets() {
  // The table is emptied first, so nothing that happens during the destruction can change what is
  // being walked.
  for (const auto& [path, id] : std::exchange(_loaded, {})) DestroyNow(id.Find());
  DestroyNow(this);
}

// Only the file has to exist: for "atlas.png#sword" a source with "atlas.png" is chosen, whether
// or not it has that part.
AssetSource* AssetSource::HolderOf(std::string_view name) {
  const auto holds = [&](AssetSource* source) {
    const std::size_t hash = name.rfind('#');
    return (hash != name.npos && !source->Match(name.substr(0, hash)).empty()) ||
           !source->Match(name).empty();
  };
  if (holds(this)) return this;
  const std::vector<AssetSource*> others = SearchOrder();
  const auto found = std::find_if(others.begin(), others.end(), holds);
  return found == others.end() ? nullptr : *found;
}

std::vector<AssetSource*> AssetSource::SearchOrder() {
  const std::vector<AssetBundle*>& bundles = AssetBundle::Opened();
  std::vector<AssetSource*> sources(bundles.rbegin(), bundles.rend());
  // The cast holds because only Mount, a method of AssetSource, sets `mounted`.
  if (EngineObject* source = mounted.Find()) sources.push_back(static_cast<AssetSource*>(source));
  sources.push_back(&BuiltinResources());
  return sources;
}

void AssetSource::Mount() {
  mounted = Id();
}

AssetFolder::AssetFolder(std::string folder, std::string prefix)
    : _folder(std::move(folder)), _prefix(std::move(prefix)) {
  SetName(_folder);
}

Bytes AssetFolder::Read(const std::string& path) {
  return files::Read(Locate(path));
}

// With folder "data" and prefix "game/", "game/ui/a.png" becomes "data/ui/a.png". The path must
// begin with the prefix, as the indexed ones do; only its length is cut off.
std::string AssetFolder::Locate(const std::string& path) const {
  return _folder + "/" + path.substr(_prefix.size());
}

// Adds files that have appeared but forgets none that were deleted. An error ends the walk and
// keeps what was found so far. True only tells Match to look again.
bool AssetFolder::Rescan() {
  std::error_code error;
  for (fs::recursive_directory_iterator entry(_folder, error), end; entry != end; entry.increment(error)) {
    if (entry->is_regular_file(error)) Index(_prefix + entry->path().lexically_relative(_folder).string());
  }
  return true;
}

AssetSource& BuiltinResources() {
  static Ref<AssetFolder> resources;
  if (!resources) resources = Make<AssetFolder>(Folders::BuiltinResources());
  return *resources;
}

VEXA_DESCRIBE(AssetRequest) {
  type.Base<Waitable>();
  type.Property("asset", &AssetRequest::GetAsset);
}

VEXA_DESCRIBE(AssetSource) {
  type.Base<EngineObject>();
  type.Property("builtin", &BuiltinResources);
  type.Property("paths", &AssetSource::Paths);
  type.Method("Load", OnObject([](AssetSource& self, const Class& kind, std::string_view name) {
                return self.Load(name, &kind);
              }),
              {"type", "name"})
      .Generic();
  type.Method("LoadAsync", &AssetSource::LoadAsync, {"name", {"type", nullptr}});
  type.Method("UnloadWithAssets", &AssetSource::UnloadWithAssets);
}

}  // namespace vexa
