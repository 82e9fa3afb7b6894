/*
 * Adds link lookup, extended markup and a distance field material to Text. LinkAt brings a screen
 * point into the rectangle's space and tests it against the generator's boxes.
 */
#include "engine/ui/text/distance_field_text.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/canvas/rect_space.h"

namespace vexa {

std::optional<std::string> DistanceFieldText::LinkAt(Vector2 screenPoint, const Ref<Camera>& camera) const {
  const std::optional<Vector2> point = RectSpace::ScreenToLocal(GetRectTransform(), screenPoint, camera);
  if (!point) return std::nullopt;
  const TextGenerator& text = Generator();
  for (const TextLinkRange& link : text.Tags().links) {
    // A link's range may yield several boxes, and a hit in one is enough.
    for (const Rect& box : text.Boxes(link.start, link.end)) {
      if (box.Contains(*point)) return link.id;
    }
  }
  return std::nullopt;
}

TextFormat DistanceFieldText::Format() const {
  TextFormat format = Text::Format();
  if (IsRichText()) format.markup = Markup::Extended;
  return format;
}

// One material serves every label that uses the default, so a change to it shows in all of them.
Ref<Material> DistanceFieldText::DefaultMaterial() const {
  static Ref<Material> shared;
  if (!shared) shared = Make<Material>(Shader::Find("UI/DistanceField"));
  return shared;
}

VEXA_DESCRIBE(DistanceFieldText) {
  type.Base<Text>();
  type.Method("LinkAt", &DistanceFieldText::LinkAt, {"screenPoint", {"camera", nullptr}});
}

}  // namespace vexa
