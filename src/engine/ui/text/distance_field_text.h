#pragma once

#include "engine/gfx/camera.h"
#include "engine/ui/text/text.h"

namespace vexa {

/// A label that stays sharp at any scale, and also understands <align=..> and <link=id>.
class DistanceFieldText : public Text {
 public:
  /// The id of the link under the point, if there is one. `camera` is missing for an overlay.
  std::optional<std::string> LinkAt(Vector2 screenPoint, const Ref<Camera>& camera) const;

 protected:
  TextFormat Format() const override;
  bool UsesDistanceField() const override { return true; }
  Ref<Material> DefaultMaterial() const override;
};

}  // namespace vexa
