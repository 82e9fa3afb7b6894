#include "boot/hot/hot_updater.h"

#include "boot/hot/kq_hot_app_domain.h"
#include "data/resources/kq_resources.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

void CallHot(std::string_view scriptName, std::string_view funcName, const HotArguments& arguments) {
  const std::shared_ptr<KQHotAppDomainBase> domain = KQHotAppDomain::inst();
  if (!domain) throw Error("the hot-code host has not been initialised");
  domain->CallStaticMethod(scriptName, funcName, arguments);
}

/// Hot code disposes of its domain before it starts a new boot pass; there is nobody to call until that is
/// done.
void Forward(std::string_view funcName) {
  const std::shared_ptr<KQHotAppDomainBase> domain = KQHotAppDomain::inst();
  if (!domain || !domain->IsDisposed()) CallHot("HotBehaviourUpdater", funcName, kNoArguments);
}

}  // namespace

void HotInterfaceLogic::ShowLoadingClient(const Ref<Component>& startup) {
  KQ_PATCHABLE(void, startup);
  CallHot("LoadingClient", "Init", std::vector<Any>{startup});
}

void HotUpdater::Begin() {
  KQ_PATCHABLE(void);
  if (!_inst) _inst = CreatePersistent<HotUpdater>("HotUpdater");
}

void HotUpdater::OnFrame() {
  KQ_PATCHABLE(void, this);
  Forward("HotUpdate");
}

void HotUpdater::OnPhysicsStep() {
  KQ_PATCHABLE(void, this);
  Forward("HotFixedUpdate");
}

void HotLoadingInit::OnWake() {
  KQ_PATCHABLE(void, this);
  KQHotAppDomain::Init(nullptr, nullptr, nullptr);
  KQResources::Init(KQBundleType::AssetDatabase);
}

void InitHotInTestScene::OnWake() {
  KQ_PATCHABLE(void, this);
  KQHotAppDomain::Init(nullptr, nullptr, nullptr);
  HotUpdater::Begin();
  KQResources::Init(KQBundleType::AssetDatabase);
}

KQ_DESCRIBE(HotInterfaceLogic) {
  type.Method("ShowLoadingClient", &HotInterfaceLogic::ShowLoadingClient, {"startup"});
}

KQ_DESCRIBE(HotInterfaceCommand) {
  type.Property("MainCity", &HotInterfaceCommand::MainCity);
}

KQ_DESCRIBE(HotUpdater) {
  type.Base<Component>();
  type.Method("Begin", &HotUpdater::Begin);
}

KQ_DESCRIBE(HotLoadingInit) {
  type.Base<Component>();
}

KQ_DESCRIBE(InitHotInTestScene) {
  type.Base<Component>();
}

}  // namespace kq
