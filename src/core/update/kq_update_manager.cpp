#include "core/update/kq_update_manager.h"

#include <map>

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/scene.h"

namespace kq {
namespace {

Transform& Container() {
  constexpr const char* kName = "KQUpdateManagers";
  Ref<SceneObject> container = Scenes::Find(kName);
  if (!container) {
    container = SceneObject::Create(kName);
    container->KeepAcrossLoads();
  }
  return container->GetTransform();
}

}  // namespace

KQUpdateGroup& KQUpdateGroup::Of(const std::string& typeName) {
  KQ_PATCHABLE(KQUpdateGroup&, typeName);
  return Immortal<std::map<std::string, KQUpdateGroup>>().try_emplace(typeName, typeName).first->second;
}

Ref<KQUpdateDispatcher> KQUpdateGroup::dispatcher() {
  KQ_PATCHABLE(Ref<KQUpdateDispatcher>, this);
  if (!_dispatcher) {
    _dispatcher = CreatePersistent<KQUpdateDispatcher>("KQUpdateManager<" + _typeName + ">");
    _dispatcher->GetTransform().SetParent(Container());
    _dispatcher->Initialize(updateTick, lateUpdateTick, fixedUpdateTick);
  }
  return _dispatcher;
}

KQ_DESCRIBE(KQUpdateGroup) {
  type.Method("Of", &KQUpdateGroup::Of, {"typeName"}).Internal();
  type.Property("dispatcher", &KQUpdateGroup::dispatcher).Internal();
  type.Property("updateTick", &KQUpdateGroup::updateTick).Internal();
  type.Property("lateUpdateTick", &KQUpdateGroup::lateUpdateTick).Internal();
  type.Property("fixedUpdateTick", &KQUpdateGroup::fixedUpdateTick).Internal();
}

}  // namespace kq
