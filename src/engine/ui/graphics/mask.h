#pragma once

#include "engine/ui/ui_component.h"

namespace vexa {

/// Cuts off what its object's descendants draw. The pointer does not hit them outside its rectangle.
class MaskBase : public UiComponent {
 protected:
  MaskBase() = default;

  void OnEnable() override;
  void OnDisable() override;
};

/// Cuts at its rectangle, taken as upright on the canvas. It needs no graphic and costs no draw call.
class RectMask : public MaskBase {};

/// Cuts at the shape that its object's graphic draws.
class Mask : public MaskBase {
 public:
  /// Whether that graphic is seen as well.
  bool showGraphic = true;
};

}  // namespace vexa
