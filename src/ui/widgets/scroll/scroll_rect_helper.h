#pragma once

#include "core/kq.h"
#include "engine/ui/controls/scroll_view.h"

namespace kq {

/// A scroll view whose content two fingers can zoom, to between 1 and 2.5 times its size. Zooming keeps the
/// content about the world's origin, which is the middle of a canvas whose camera stands there.
class ScrollRectHelper : public ScrollView {
 public:
  void OnBeginDrag(const PointerEventPtr& event) override;
  void OnDrag(const PointerEventPtr& event) override;

 private:
  void OnFrame() override;
  void ZoomBy(float pixels);

  /// The touch count at the last drag event that had several.
  int touchNum = 0;
  /// How far apart the first two fingers were in the last frame.
  float preX = 0;
  float preY = 0;
};

}  // namespace kq
