#pragma once

#include "core/kq.h"
#include "engine/scene/scene_object.h"

namespace kq {

/// Puts its object at a drawing depth, once: UI through a canvas of its own, anything else through its
/// renderers.
class KQUtilDepth final : public Component {
 public:
  /// Takes effect at once, each time.
  static void SetDepth(const Ref<SceneObject>& go, bool isUI, int depth);
  /// Does nothing once the values have been applied.
  void Refresh();

  bool isUI = false;
  /// The sorting order, and for UI also the place among the siblings.
  int depth = 0;

 private:
  void OnEnable() override;

  bool _haveRefresh = false;
};

}  // namespace kq
