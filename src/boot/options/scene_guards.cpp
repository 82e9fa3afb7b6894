#include "boot/options/scene_guards.h"

#include "boot/startup.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

void CheckStartupScene::OnWake() {
  KQ_PATCHABLE(void, this);
  if (!Startup::isBegin) Startup::ChangeToStartupScene();
}

void CheckOnlyOne::OnWake() {
  KQ_PATCHABLE(void, this);
  if (!_inst) _inst = this;
  if (_inst != this) Destroy(Object());
}

void HideNotEditor::OnStart() {
  KQ_PATCHABLE(void, this);
  Object().SetActive(false);
}

void EmptyVexaBehaviour::OnStart() {
  KQ_PATCHABLE(void, this);
  onStart();
}

void EmptyVexaBehaviour::OnDestroy() {
  KQ_PATCHABLE(void, this);
  onDestroy();
}

void EmptyVexaBehaviour::OnEnable() {
  KQ_PATCHABLE(void, this);
  onEnable();
}

void EmptyVexaBehaviour::OnDisable() {
  KQ_PATCHABLE(void, this);
  onDisable();
}

void LogCollector::Init() {
  KQ_PATCHABLE(void);
  if (_inst) return Log::Info("已经初始化过日志采集器了");
  _inst = CreatePersistent<LogCollector>("LogCollector");
}

void LogCollector::Destroy() {
  KQ_PATCHABLE(void);
  if (_inst) vexa::Destroy(std::exchange(_inst, nullptr)->Object());
}

KQ_DESCRIBE(CheckStartupScene) {
  type.Base<Component>();
}

KQ_DESCRIBE(CheckOnlyOne) {
  type.Base<Component>();
}

KQ_DESCRIBE(HideNotEditor) {
  type.Base<Component>();
}

KQ_DESCRIBE(EmptyVexaBehaviour) {
  type.Base<Component>();
  type.Property("onStart", &EmptyVexaBehaviour::onStart);
  type.Property("onDestroy", &EmptyVexaBehaviour::onDestroy);
  type.Property("onEnable", &EmptyVexaBehaviour::onEnable);
  type.Property("onDisable", &EmptyVexaBehaviour::onDisable);
}

KQ_DESCRIBE(LogCollector) {
  type.Base<Component>();
  type.Method("Init", &LogCollector::Init);
  type.Method("Destroy", &LogCollector::Destroy);
}

}  // namespace kq
