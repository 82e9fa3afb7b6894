#pragma once

#include "core/kq.h"
#include "engine/scene/component.h"

namespace kq {

class HotInterfaceLogic {
 public:
  /// Hands over to the game: calls "LoadingClient"."Init" with the boot controller.
  static void ShowLoadingClient(const Ref<Component>& startup);
};

class HotInterfaceCommand {
 public:
  static inline std::string MainCity = "MainCity";
};

/// Passes every frame and every physics step on to the hot class "HotBehaviourUpdater".
class HotUpdater final : public Component {
 public:
  /// Makes the one updater, unless it is there.
  static void Begin();

 private:
  void OnFrame() override;
  void OnPhysicsStep() override;

  static inline Ref<HotUpdater> _inst;
};

/// For a scene that is opened without the boot: loads the game and its loose assets.
class HotLoadingInit final : public Component {
  void OnWake() override;
};

/// The same, and passes frames on too.
class InitHotInTestScene final : public Component {
  void OnWake() override;
};

}  // namespace kq
