/*
 * Outlines a graphic by adding eight shifted copies of its mesh, four diagonal and four along the
 * axes. For fancy text the copies then lose their second coordinates.
 */
#include "ui/widgets/images/better_outline.h"

#include "engine/base/registry/describe.h"

namespace kq {

void BetterOutline::ModifyMesh(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  // Must be read before AddCopies grows the mesh. With 6 here and 54 vertices afterwards, the
  // first 48 are cleared.
  const std::size_t own = mesh.Indices().size();
  const Vector2 far = EffectDistance();
  // 0.707 is about half the square root of two: at distance (10, 10) the diagonal copies also lie
  // about 10 away.
  const Vector2 corner = far * 0.707f;
  const Vector2 offsets[] = {{-corner.x, -corner.y},
                             {-corner.x, corner.y},
                             {corner.x, -corner.y},
                             corner,
                             {-far.x, 0},
                             {far.x, 0},
                             {0, -far.y},
                             {0, far.y}};
  AddCopies(mesh, offsets);
  if (!HasFancyText()) return;
  // That shader takes its decorations from the second coordinates, and the copies must stay plain.
  for (UiVertex& vertex : mesh.Vertices().first(mesh.Vertices().size() - own)) vertex.uv2 = {};
}

bool BetterOutline::HasFancyText() const {
  KQ_PATCHABLE(bool, this);
  const Ref<Text> text = Object().GetComponent<Text>();
  // An object without a Text gives a null shader, hence false.
  const Ref<Shader> shader = text ? text->GetMaterial()->GetShader() : nullptr;
  return shader && shader->Name() == "Text Effects/Fancy Text";
}

KQ_DESCRIBE(BetterOutline) {
  type.Base<Shadow>();
}

}  // namespace kq
