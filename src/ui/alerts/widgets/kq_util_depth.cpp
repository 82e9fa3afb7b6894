/*
 * Applies a sorting depth to an object, either through a canvas of its own or through the
 * renderers below it. SetDepth stores the values and applies them at once; OnEnable applies those
 * already stored, unless that has been done.
 */
#include "ui/alerts/widgets/kq_util_depth.h"

#include "engine/base/registry/describe.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/canvas/canvas.h"

namespace kq {

void KQUtilDepth::SetDepth(const Ref<SceneObject>& go, bool isUI, int depth) {
  KQ_PATCHABLE(void, go, isUI, depth);
  KQUtilDepth& component = *go->GetOrAddComponent<KQUtilDepth>();
  component.isUI = isUI;
  component.depth = depth;
  // Without this, a second SetDepth would store new values that Refresh then skips.
  component._haveRefresh = false;
  component.Refresh();
}

void KQUtilDepth::OnEnable() {
  KQ_PATCHABLE(void, this);
  Refresh();
}

void KQUtilDepth::Refresh() {
  KQ_PATCHABLE(void, this);
  if (std::exchange(_haveRefresh, true)) return;
  if (!isUI) {
    // Each renderer found gets the same number, which overwrites any order they had among
    // themselves.
    for (const Ref<Renderer>& renderer : Object().GetComponentsInChildren<Renderer>())
      renderer->sortingOrder = depth;
    return;
  }
  const Ref<Canvas> canvas = Object().GetOrAddComponent<Canvas>();
  Object().GetOrAddComponent<GraphicRaycaster>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(depth);
  GetTransform().SetSiblingIndex(depth);
}

KQ_DESCRIBE(KQUtilDepth) {
  type.Base<Component>();
  type.Field("isUI", &KQUtilDepth::isUI);
  type.Field("depth", &KQUtilDepth::depth);
  type.Method("SetDepth", &KQUtilDepth::SetDepth, {"go", "isUI", "depth"});
  type.Method("Refresh", &KQUtilDepth::Refresh);
}

}  // namespace kq
