/*
 * Computes a list's content height from its first child and the child count; the class does not do
 * so by itself, so RefreshGrid has to be called after the items change.
 */
#include "ui/widgets/sizing/auto_setup_drop_items.h"

#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/controls/scroll_view.h"

namespace kq {

void AutoSetupDropItems::RefreshGrid() {
  KQ_PATCHABLE(void, this);
  const Ref<ScrollView> view = Object().GetComponentInChildren<ScrollView>(Inactive::Include);
  if (!view || !view->content || view->content->ChildCount() == 0) {
    // Outside the editor nothing is logged, but the return still keeps Child(0) from being read on
    // an empty list.
    if (KQUtilPlatform::IsEditor()) Log::Error(view ? "没有找到任何子对象！" : "没有找到ScrollRect控件！");
    return;
  }
  RectTransform& content = *view->content;
  const float itemHeight = content.Child(0).Object().RequireRectTransform().Size().y;
  // Six items 100 high with the default margins give 50 + 0 + 600 = 650; gaps between items are
  // not counted.
  content.SetSize({content.Size().x, spaceBottom + spaceTop + itemHeight * content.ChildCount()});
  Log::Info("RefreshGrid:自动设置：{}", TextOfAny(content.SizeDelta()));
}

KQ_DESCRIBE(AutoSetupDropItems) {
  type.Base<Component>();
  type.Field("spaceTop", &AutoSetupDropItems::spaceTop);
  type.Field("spaceBottom", &AutoSetupDropItems::spaceBottom);
  type.Method("RefreshGrid", &AutoSetupDropItems::RefreshGrid);
}

}  // namespace kq
