/*
 * Finds a scene's file, parses it and opens the tree built from it. A name is tried against the
 * sources in search order, and the first scene file found goes through YamlNode::Parse and
 * TreeReader to Scenes::Open. Load and Unload queue their work and hand back a SceneRequest at
 * once, which the queued step fills in and completes.
 */
#include "engine/assets/scene_loader.h"

#include <filesystem>

#include "engine/assets/asset_source.h"
#include "engine/assets/tree_reader.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/work_queue.h"

namespace vexa {
namespace {

bool IsScene(std::string_view path) {
  return path.ends_with(".scene") || path.ends_with(".vexa");
}

// "Scenes/Menu.scene" becomes "Menu", while "Boss.v2" keeps its ending, which is not a scene's.
std::string BareName(std::string_view name) {
  const std::filesystem::path path(name);
  return (IsScene(name) ? path.stem() : path.filename()).string();
}

/// Built-in scenes that are asked for by a bare name live in Scenes/.
std::optional<std::string> FindScene(AssetSource& source, std::string_view name) {
  for (const std::string& candidate : {std::string(name), "Scenes/" + std::string(name)}) {
    for (const std::string& path : source.Match(candidate)) {
      if (IsScene(path)) return path;
    }
  }
  return std::nullopt;
}

}  // namespace

Ref<Scene> SceneLoader::LoadNow(std::string_view name, SceneMode mode) {
  for (AssetSource* source : AssetSource::SearchOrder()) {
    const std::optional<std::string> path = FindScene(*source, name);
    if (!path) continue;
    const YamlNode document = YamlNode::Parse(AsText(source->Read(*path)), source->Locate(*path));
    // The whole tree is read before Open is called, so a mistake in the document throws while the
    // open scenes are as they were.
    return Scenes::Open(BareName(*path), mode, TreeReader::ReadScene(document, *source));
  }
  throw FileError(name, "there is no such scene");
}

std::shared_ptr<SceneRequest> SceneLoader::Later(std::function<Ref<Scene>()> change) {
  auto request = std::make_shared<SceneRequest>();
  WorkQueue::Post([request, change = std::move(change)] {
    Guarded([&] { request->_scene = change(); });
    // Set outside the guard, so a failed change completes the request too, with no scene.
    request->_done = true;
    request->_completed.RaiseGuarded();
    // A handler may hold the request itself; dropping it here keeps the two from keeping each
    // other alive.
    request->_completed.Clear();
  });
  return request;
}

std::shared_ptr<SceneRequest> SceneLoader::Load(std::string name, SceneMode mode) {
  return Later([name = std::move(name), mode] { return LoadNow(name, mode); });
}

std::shared_ptr<SceneRequest> SceneLoader::Unload(std::string name) {
  return Later([name = std::move(name)] {
    // Shortened as in LoadNow, so a scene can be unloaded by the path it was loaded from.
    DestroyNow(Scenes::Named(BareName(name)));
    return nullptr;
  });
}

VEXA_DESCRIBE(SceneRequest) {
  type.Base<Waitable>();
  type.Property("scene", &SceneRequest::GetScene);
  type.Event("completed", &SceneRequest::Completed);
}

VEXA_DESCRIBE(SceneLoader) {
  type.Method("Load", &SceneLoader::Load, {"name", {"mode", SceneMode::Single}});
  type.Method("Unload", &SceneLoader::Unload, {"name"});
}

}  // namespace vexa
