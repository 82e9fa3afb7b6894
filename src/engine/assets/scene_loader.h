#pragma once

#include <memory>

#include "engine/base/waitable.h"
#include "engine/scene/scene.h"

namespace vexa {

class SceneRequest final : public Waitable {
 public:
  bool IsDone() const override { return _done; }
  /// Missing after an unload or a failure.
  const Ref<Scene>& GetScene() const { return _scene; }

  Event<>& Completed() { return _completed; }

 private:
  friend class SceneLoader;

  bool _done = false;
  Ref<Scene> _scene;
  Event<> _completed;
};

/// Opens scenes of the open bundles and of the built-in resources, by path or by bare name. Their files
/// end in ".scene" or ".vexa", and are written alike.
class SceneLoader {
 public:
  /// Throws a FileError for a scene that is missing or malformed; the open scenes are then untouched.
  static Ref<Scene> LoadNow(std::string_view name, SceneMode mode = SceneMode::Single);

  /// These take place at the beginning of the next frame, in the order of asking. A failure is logged.
  static std::shared_ptr<SceneRequest> Load(std::string name, SceneMode mode = SceneMode::Single);
  static std::shared_ptr<SceneRequest> Unload(std::string name);

 private:
  static std::shared_ptr<SceneRequest> Later(std::function<Ref<Scene>()> change);
};

}  // namespace vexa
