/*
 * Keeps the open scenes with their roots, and searches through them. One World holds the list of
 * open scenes and, apart from it, the persistent scene, which therefore survives when the open
 * ones are closed. Objects enter a scene through Adopt, and Teardown destroys the roots that
 * remain. The searches for objects share Scenes::Walk, whose visitor can end the walk by returning
 * false.
 */
#include "engine/scene/scene.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

struct World {
  /// The first is the active one.
  std::vector<Scene*> open;
  Ref<Scene> persistent;
  Event<Ref<Scene>> opened;
};

void CloseOpenScenes() {
  // A hook that creates an object while the last scene closes opens an unnamed one, which goes as well.
  std::vector<Scene*>& open = Immortal<World>().open;
  while (!open.empty()) DestroyNow(open.back());
}

}  // namespace

void Scene::Adopt(std::span<const Ref<SceneObject>> objects) {
  std::vector<SceneObject*> changed;
  // Loosens every object before any joins, so that one listed together with its own parent becomes
  // a root too, instead of being carried along as a child.
  for (const Ref<SceneObject>& object : objects) {
    if (object) object->GetTransform().SetParent(nullptr);
  }
  for (const Ref<SceneObject>& object : objects) {
    // An object listed twice is in this scene by its second turn and is skipped.
    if (!object || object->IsDying() || object->_scene == this) continue;
    object->GetTransform().Detach();
    // Must come before UpdateActive, which counts a root as active only if it has a scene.
    object->JoinScene(this);
    object->UpdateActive(changed);
  }
  SceneObject::RunActivationHooks(changed);
}

void Scene::Adopt(SceneObject& object) {
  const Ref<SceneObject> one[] = {object};
  Adopt(one);
}

void Scene::AddRoot(SceneObject& object) {
  // List iterators stay valid while other roots come and go, so RemoveRoot needs no search. The
  // object must not be a root already, or its earlier entry would lose its place.
  _places[&object] = _roots.insert(_roots.end(), &object);
}

void Scene::RemoveRoot(SceneObject& object) {
  if (const auto place = _places.extract(&object)) _roots.erase(place.mapped());
}

void Scene::Teardown() {
  // Comes first, so that Active does not hand out this scene to hooks that create objects while it
  // closes.
  std::erase(Immortal<World>().open, this);
  // Reads the front afresh each turn, as hooks may add or remove roots. Taking the root off before
  // destroying it keeps the loop moving.
  while (!_roots.empty()) {
    SceneObject& root = *_roots.front();
    RemoveRoot(root);
    DestroyNow(root);
  }
}

Scene& Scenes::Active() {
  std::vector<Scene*>& open = Immortal<World>().open;
  if (open.empty()) open.push_back(new Scene(""));
  return *open.front();
}

Scene& Scenes::Persistent() {
  Ref<Scene>& persistent = Immortal<World>().persistent;
  if (!persistent) persistent = new Scene("(persistent)");
  return *persistent;
}

Ref<Scene> Scenes::Named(std::string_view name) {
  for (Scene* scene : Immortal<World>().open) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

Ref<Scene> Scenes::Open(std::string name, SceneMode mode, std::span<const Ref<SceneObject>> roots) {
  if (mode == SceneMode::Single) {
    CloseOpenScenes();
  } else {
    // Otherwise this scene would become the active one, and take new roots with it when it closes.
    Active();
  }
  Ref<Scene> scene = Immortal<World>().open.emplace_back(new Scene(std::move(name)));
  scene->Adopt(roots);
  // Hooks run by Adopt may have destroyed the scene; then nothing is raised and the caller gets
  // null.
  if (scene) Opened().RaiseGuarded(scene);
  return scene;
}

Event<Ref<Scene>>& Scenes::Opened() {
  return Immortal<World>().opened;
}

// The visitor must not open or close scenes or remove the root being walked, since that would
// invalidate the iterators in use. A skipped root counts as true, so the walk goes on past it.
void Scenes::Walk(Inactive inactive, const std::function<bool(SceneObject&)>& visit) {
  const auto walk = [&](const Scene* scene) {
    return std::all_of(scene->_roots.begin(), scene->_roots.end(), [&](const SceneObject* root) {
      return (inactive == Inactive::Skip && !root->IsActive()) || root->Walk(inactive, visit);
    });
  };
  const std::vector<Scene*>& open = Immortal<World>().open;
  if (std::all_of(open.begin(), open.end(), walk)) walk(&Persistent());
}

Ref<SceneObject> Scenes::Find(std::string_view path) {
  const bool fromRoot = path.starts_with('/');
  if (fromRoot) path.remove_prefix(1);
  // "/Panel/Title" looks for a root named Panel, then for Title below it. If that leads nowhere,
  // the walk goes on to the next root named Panel.
  const std::size_t slash = path.find('/');
  Ref<SceneObject> found;
  Walk(Inactive::Skip, [&](SceneObject& each) {
    if (each.Name() != path.substr(0, slash) || (fromRoot && each.GetTransform().Parent())) return true;
    const Ref<Transform> end =
        slash == path.npos ? each.GetTransform() : each.GetTransform().Find(path.substr(slash + 1));
    // The walk skips inactive objects, but the rest of the path may still lead to one.
    if (end && end->Object().IsActive()) found = end->Object();
    return !found;
  });
  return found;
}

Ref<SceneObject> Scenes::FindWithTag(std::string_view tag) {
  const std::vector<Ref<SceneObject>> found = FindAllWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<Ref<SceneObject>> Scenes::FindAllWithTag(std::string_view tag) {
  std::vector<Ref<SceneObject>> found;
  Walk(Inactive::Skip, [&](SceneObject& each) {
    if (each.Tag() == tag) found.emplace_back(each);
    return true;
  });
  return found;
}

void Scenes::DestroyEverything() {
  CloseOpenScenes();
  DestroyNow(Immortal<World>().persistent);
  // Hooks of the persistent objects may have created others, for which Active opened a new scene.
  CloseOpenScenes();
}

VEXA_DESCRIBE(Scene) {
  type.Base<EngineObject>();
  type.Property("roots", &Scene::Roots);
  type.Method("Adopt", Overload<SceneObject&>(&Scene::Adopt), {"root"});
}

VEXA_DESCRIBE(SceneMode) {
  type.Values({{"Single", SceneMode::Single}, {"Additive", SceneMode::Additive}});
}

VEXA_DESCRIBE(Scenes) {
  type.Property("active", &Scenes::Active);
  type.Event("opened", &Scenes::Opened);
  type.Method("Named", &Scenes::Named, {"name"});
  // Leaves out the roots, so a scene opened this way is given none.
  type.Method("Open", [](std::string name, SceneMode mode) { return Scenes::Open(std::move(name), mode); },
              {"name", {"mode", SceneMode::Single}});
  type.Method("Find", &Scenes::Find, {"path"});
  type.Method("FindWithTag", &Scenes::FindWithTag, {"tag"});
  type.Method("FindAllWithTag", &Scenes::FindAllWithTag, {"tag"});
  type.Method("FindComponent",
              [](const Class& kind) {
                Ref<Component> found;
                Scenes::Walk(Inactive::Skip,
                             [&](SceneObject& each) { return !(found = each.GetComponent(kind)); });
                return found;
              },
              {"type"})
      .Generic();
}

}  // namespace vexa
