#pragma once

#include <string>

#include "core/update/kq_update_dispatcher.h"

namespace kq {

/// What KQUpdateManager keeps for one type argument, here and in hot code.
class KQUpdateGroup {
 public:
  explicit KQUpdateGroup(std::string typeName) : _typeName(std::move(typeName)) {}

  static KQUpdateGroup& Of(const std::string& typeName);

  /// Made anew, without the old callbacks, when its object has been destroyed.
  Ref<KQUpdateDispatcher> dispatcher();

  const std::shared_ptr<KQTick> updateTick = std::make_shared<KQTick>();
  const std::shared_ptr<KQTick> lateUpdateTick = std::make_shared<KQTick>();
  const std::shared_ptr<KQTick> fixedUpdateTick = std::make_shared<KQTick>();

 private:
  std::string _typeName;
  Ref<KQUpdateDispatcher> _dispatcher;
};

/// Per-frame callbacks for code that is no component. Each T has a dispatcher and gates of its own.
template <class T>
class KQUpdateManager {
 public:
  KQUpdateManager() = delete;

  static void RegisterUpdate(const Action<float>& callback) { dispatcher()->RegisterUpdate(callback); }
  static void UnregisterUpdate(const Action<float>& callback) { dispatcher()->UnregisterUpdate(callback); }
  static void RegisterLateUpdate(const Action<float>& callback) {
    dispatcher()->RegisterLateUpdate(callback);
  }
  static void UnregisterLateUpdate(const Action<float>& callback) {
    dispatcher()->UnregisterLateUpdate(callback);
  }
  static void RegisterFixedUpdate(const Action<float>& callback) {
    dispatcher()->RegisterFixedUpdate(callback);
  }
  static void UnregisterFixedUpdate(const Action<float>& callback) {
    dispatcher()->UnregisterFixedUpdate(callback);
  }

  static Ref<KQUpdateDispatcher> dispatcher() { return Group().dispatcher(); }
  static KQTick& updateTick() { return *Group().updateTick; }
  static KQTick& lateUpdateTick() { return *Group().lateUpdateTick; }
  static KQTick& fixedUpdateTick() { return *Group().fixedUpdateTick; }

 private:
  static KQUpdateGroup& Group() {
    static KQUpdateGroup& group = KQUpdateGroup::Of(Demangle(typeid(T)));
    return group;
  }
};

}  // namespace kq
