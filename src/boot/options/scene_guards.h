#pragma once

#include "core/kq.h"
#include "engine/scene/component.h"

namespace kq {

/// Goes to the start-up scene if the process did not begin there.
class CheckStartupScene final : public Component {
  void OnWake() override;
};

/// Destroys its object if another one with this component lives.
class CheckOnlyOne final : public Component {
  void OnWake() override;

  static inline Ref<CheckOnlyOne> _inst;
};

/// Switches its object off as it starts: it is there for the editor's eyes.
class HideNotEditor final : public Component {
  void OnStart() override;
};

class EmptyVexaBehaviour final : public Component {
 public:
  Action<> onStart;
  Action<> onDestroy;
  Action<> onEnable;
  Action<> onDisable;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
};

/// A place for a game's log collection. It collects nothing itself.
class LogCollector final : public Component {
 public:
  static void Init();
  static void Destroy();

 private:
  static inline Ref<LogCollector> _inst;
};

}  // namespace kq
