#include "core/update/kq_update_dispatcher.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

void KQUpdateDispatcher::Initialize(std::shared_ptr<KQTick> updateTick,
                                    std::shared_ptr<KQTick> lateUpdateTick,
                                    std::shared_ptr<KQTick> fixedUpdateTick) {
  KQ_PATCHABLE(void, this, updateTick, lateUpdateTick, fixedUpdateTick);
  // A kind without its gate could never run again, so the old gates stay.
  if (!updateTick || !lateUpdateTick || !fixedUpdateTick) throw ArgumentError("a gate is null");
  _update.tick = std::move(updateTick);
  _lateUpdate.tick = std::move(lateUpdateTick);
  _fixedUpdate.tick = std::move(fixedUpdateTick);
}

void KQUpdateDispatcher::RegisterUpdate(const Update& callback) {
  KQ_PATCHABLE(void, this, callback);
  Register(_update, callback);
}

void KQUpdateDispatcher::UnregisterUpdate(const Update& callback) {
  KQ_PATCHABLE(void, this, callback);
  Unregister(_update, callback);
}

void KQUpdateDispatcher::RegisterLateUpdate(const Update& callback) {
  KQ_PATCHABLE(void, this, callback);
  Register(_lateUpdate, callback);
}

void KQUpdateDispatcher::UnregisterLateUpdate(const Update& callback) {
  KQ_PATCHABLE(void, this, callback);
  Unregister(_lateUpdate, callback);
}

void KQUpdateDispatcher::RegisterFixedUpdate(const Update& callback) {
  KQ_PATCHABLE(void, this, callback);
  Register(_fixedUpdate, callback);
}

void KQUpdateDispatcher::UnregisterFixedUpdate(const Update& callback) {
  KQ_PATCHABLE(void, this, callback);
  Unregister(_fixedUpdate, callback);
}

void KQUpdateDispatcher::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (_update.tick && _update.tick->Tick()) RunPass(_update);
}

void KQUpdateDispatcher::OnLateFrame() {
  KQ_PATCHABLE(void, this);
  if (_lateUpdate.tick && _lateUpdate.tick->Tick()) RunPass(_lateUpdate);
}

void KQUpdateDispatcher::OnPhysicsStep() {
  KQ_PATCHABLE(void, this);
  if (_fixedUpdate.tick && _fixedUpdate.tick->TickFixed()) RunPass(_fixedUpdate);
}

void KQUpdateDispatcher::Register(Kind& kind, const Update& callback) {
  KQ_PATCHABLE(void, this, kind, callback);
  if (!callback) {
    Log::Error("null callback");
  } else if (kind.isIterating) {
    _registerBuffer.insert(callback);
  } else if (!kind.callbacks.insert(callback).second) {
    Log::Warning("callback already registered,{}", callback.Describe());
  }
}

void KQUpdateDispatcher::Unregister(Kind& kind, const Update& callback) {
  KQ_PATCHABLE(void, this, kind, callback);
  if (!callback.Target()) {
    Log::Error("null callback");
  } else if (kind.isIterating) {
    _unregisterBuffer.insert(callback);
  } else {
    kind.callbacks.erase(callback);
  }
}

void KQUpdateDispatcher::RunPass(Kind& kind) {
  KQ_PATCHABLE(void, this, kind);
  const float delta = kind.tick->PopDelta();
  kind.isIterating = true;
  for (const Update& callback : kind.callbacks) Guarded([&] { callback(delta); });
  kind.isIterating = false;

  for (const Update& callback : std::exchange(_registerBuffer, {})) {
    if (callback) Register(kind, callback);
  }
  for (const Update& callback : std::exchange(_unregisterBuffer, {})) kind.callbacks.erase(callback);
  // Those whose owner is gone, and who can no longer ask to be removed.
  std::erase_if(kind.callbacks, [](const Update& callback) { return !callback; });
}

KQ_DESCRIBE(KQUpdateDispatcher) {
  type.Base<Component>();
  type.Method("Initialize", &KQUpdateDispatcher::Initialize,
              {"updateTick", "lateUpdateTick", "fixedUpdateTick"});
  type.Method("RegisterUpdate", &KQUpdateDispatcher::RegisterUpdate, {"callback"});
  type.Method("UnregisterUpdate", &KQUpdateDispatcher::UnregisterUpdate, {"callback"});
  type.Method("RegisterLateUpdate", &KQUpdateDispatcher::RegisterLateUpdate, {"callback"});
  type.Method("UnregisterLateUpdate", &KQUpdateDispatcher::UnregisterLateUpdate, {"callback"});
  type.Method("RegisterFixedUpdate", &KQUpdateDispatcher::RegisterFixedUpdate, {"callback"});
  type.Method("UnregisterFixedUpdate", &KQUpdateDispatcher::UnregisterFixedUpdate, {"callback"});
}

}  // namespace kq
