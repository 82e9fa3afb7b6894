#pragma once

#include "core/kq.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_scaler.h"

namespace kq {

/// Sizes a background so that it covers the canvas of the object called "Canvas" and keeps its proportions.
class BGScalerNotHot : public Component {
 public:
  void Scaler();
  /// For a picture of another size.
  void UpdateSize(Vector2 size);

  Vector2 textureOriginSize{2048, 1024};
  /// Added to the height, and in proportion to the width.
  int extraSize = 0;

 private:
  void OnStart() override;
  void OnFrame() override;

  Ref<Canvas> defaultCanvas;
  Ref<CanvasScaler> _canvasScaler;
  float _lastMatchVal = 0;
};

}  // namespace kq
