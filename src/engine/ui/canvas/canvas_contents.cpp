/*
 * Turns the objects below a canvas into draw calls and finds the graphic that a screen point hits.
 * Collect walks the tree into items in drawing order, scopes that the items refer to by index, and
 * sheets that each cover a run of items. Draws then works out the scopes, compares every item's
 * look with the stored one and refills the sheets that differ. Raycast reads the same items
 * backwards, and asks groups and masks directly instead of using the scopes. Both call Collect
 * first, because items hold plain pointers that belong to the structure they were gathered from.
 */
#include "engine/ui/canvas/canvas_contents.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/clipping.h"
#include "engine/ui/canvas/rect_space.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/mask.h"

namespace vexa {
namespace {

Color32 Tinted(Color32 color, Color tint) {
  return (Color::From(color) * tint).ToColor32();
}

void AppendMesh(const MeshBuilder& from, const Matrix4& matrix, Color tint, const std::optional<Rect>& clip,
                Mesh& to) {
  std::vector<Vertex>& vertices = to.EditVertices();
  const auto first = static_cast<std::uint32_t>(vertices.size());
  const bool tinted = tint != Color::White();
  for (Vertex vertex : from.Vertices()) {
    vertex.position = matrix.TransformPoint(vertex.position);
    if (tinted) vertex.color = Tinted(vertex.color, tint);
    vertices.push_back(vertex);
  }
  std::vector<std::uint32_t>& indices = to.EditIndices();
  const std::size_t firstIndex = indices.size();
  // Source indices count from the source's own first vertex, so they shift by what the mesh
  // already held: with 8 vertices there, index 2 becomes 10.
  for (const std::uint32_t index : from.Indices()) indices.push_back(first + index);
  // Clipping comes after the transform because the rectangle is in the target's space, not the
  // graphic's.
  if (clip) ClipTail(vertices, first, indices, firstIndex, *clip);
}

}  // namespace

void CanvasContents::Release() {
  for (const Sheet& sheet : _sheets) DestroyNow(sheet.mesh);
  _sheets.clear();
  _draws.clear();
  // Forgetting the version makes the next Collect gather again and rebuild the sheets dropped
  // here, as long as the scene's version is not 0.
  _structureVersion = 0;
}

void CanvasContents::Collect() {
  // The exchange stores the new version and compares the old one in a single step, so an unchanged
  // structure costs no walk.
  if (std::exchange(_structureVersion, Scenes::StructureVersion()) == Scenes::StructureVersion()) return;
  _items.clear();
  _scopes.assign(1, {});
  _sheetCount = 0;
  // No owner is null, so the first item appended is certain to open a sheet.
  _lastOwner = nullptr;

  // Groups above the canvas fade it too. They are chained from the nearest outwards, which is
  // harmless because their alphas are just multiplied. Rectangle masks up there are left out.
  int scope = 0;
  for (const SceneObject* above = ParentOf(_canvas.Object()); above; above = ParentOf(*above))
    scope = OpenScope(scope, FindRunning<CanvasGroup>(*above), nullptr);
  CollectTree(_canvas.Object(), &_canvas, scope, 0);

  // Sheets past the new count are left from a larger structure. Those before it keep their meshes
  // and looks, so a sheet whose items look the same is not refilled.
  for (std::size_t i = _sheetCount; i < _sheets.size(); ++i) DestroyNow(_sheets[i].mesh);
  _sheets.resize(_sheetCount);
}

// Visits depth first, a parent before its children, which gives the drawing order. A mask's
// graphic is listed twice, around its children: at depth 0 it gives Push 0, the children get
// Inside 1, and the closing entry is Pop 1.
void CanvasContents::CollectTree(const SceneObject& object, const Canvas* owner, int scope,
                                 std::uint8_t maskDepth) {
  if (const Canvas* nested = FindRunning<Canvas>(object); nested && nested != &_canvas) {
    // A canvas that sorts on its own is left out together with its whole subtree.
    if (nested->OverrideSorting()) return;
    owner = nested;
  }
  scope = OpenScope(scope, FindRunning<CanvasGroup>(object), nullptr);

  using Mode = Stencil::Mode;
  Graphic* graphic = FindRunning<Graphic>(object);
  // A mask needs a graphic for its shape. At depth 255 a further mask is treated as a plain
  // graphic, which keeps the increment below from wrapping to 0.
  const Mask* mask = graphic && maskDepth < UINT8_MAX ? FindRunning<Mask>(object) : nullptr;
  const Mode mode = mask ? Mode::Push : maskDepth > 0 ? Mode::Inside : Mode::Off;
  if (graphic) Append({graphic, scope, {mode, maskDepth}, mask}, owner);

  if (mask) ++maskDepth;
  // The rectangle mask opens its scope after the object's own graphic was appended, so it clips
  // the children and not that graphic.
  const int inner = OpenScope(scope, nullptr, FindRunning<RectMask>(object));
  for (const Transform* child : object.GetTransform().Children()) {
    if (child->Object().IsActive()) CollectTree(child->Object(), owner, inner, maskDepth);
  }
  if (mask) Append({graphic, scope, {Mode::Pop, maskDepth}, mask}, owner);
}

void CanvasContents::Append(const Item& item, const Canvas* owner) {
  // A sheet starts whenever the owner changes, even back to an earlier one: owners A, B, A make
  // three sheets, since merging the two runs of A would break the drawing order.
  if (std::exchange(_lastOwner, owner) != owner) {
    if (_sheetCount == _sheets.size()) _sheets.emplace_back();
    _sheets[_sheetCount++].firstItem = _items.size();
  }
  _items.push_back(item);
}

int CanvasContents::OpenScope(int outer, const CanvasGroup* group, const RectMask* mask) {
  if (!group && !mask) return outer;
  _scopes.push_back({outer, group, mask});
  return static_cast<int>(_scopes.size()) - 1;
}

// Runs for every Draws, because alpha and placement can change without a new structure. One
// forward pass is enough: a scope is added after its outer one, so the outer values are already up
// to date.
void CanvasContents::UpdateScopes() {
  for (Scope& scope : std::span(_scopes).subspan(1)) {
    const Scope& outer = _scopes[scope.outer];
    scope.alpha = outer.alpha * (scope.group ? scope.group->Alpha() : 1);
    scope.clip = outer.clip;
    if (!scope.mask) continue;
    // The clip is an upright box in the canvas's space, so a rotated mask clips to the box around
    // it.
    const Bounds bounds = RectSpace::BoundsIn(_canvas.GetTransform(), scope.mask->GetRectTransform());
    const Rect own = Rect::Between(bounds.min.XY(), bounds.max.XY());
    scope.clip = outer.clip ? Intersection(*outer.clip, own) : own;
  }
}

CanvasContents::Look CanvasContents::LookOf(const Item& item) const {
  const Graphic& graphic = *item.graphic;
  const Scope& scope = _scopes[item.scope];
  // A graphic that opts out of masking loses both clip and stencil, but the shape of a mask keeps
  // them regardless, so that nested masks stay within the outer ones.
  const bool masked = graphic.maskable || item.mask;
  return {.graphic = graphic.Id(),
          .placeVersion = graphic.GetTransform().Version(),
          .meshVersion = graphic.MeshVersion(),
          .tint = graphic.Tint().WithAlpha(graphic.Tint().a * scope.alpha),
          .clip = masked ? scope.clip : std::nullopt,
          .material = graphic.ModifiedMaterial(graphic.GetMaterial()).Id(),
          .texture = graphic.MainTexture().Id(),
          .stencil = masked ? item.stencil : Stencil(),
          .writesColor = !item.mask || (item.mask->showGraphic && item.stencil.mode == Stencil::Mode::Push)};
}

bool CanvasContents::UpdateLooks(Sheet& sheet, std::span<const Item> items) const {
  bool changed = sheet.looks.size() != items.size();
  sheet.looks.resize(items.size());
  // The loop does not stop at the first difference, since Fill reads the stored look of every
  // item.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Look look = LookOf(items[i]);
    if (look == sheet.looks[i]) continue;
    sheet.looks[i] = look;
    changed = true;
  }
  return changed;
}

void CanvasContents::Fill(Sheet& sheet, std::span<const Item> items) const {
  if (!sheet.mesh) sheet.mesh = Make<Mesh>();
  Mesh& mesh = *sheet.mesh;
  mesh.Clear();
  sheet.draws.clear();
  const Matrix4 toCanvas = _canvas.GetTransform().WorldToLocal();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Look& look = sheet.looks[i];
    if (look.tint.a <= 0) continue;
    const Graphic& graphic = *items[i].graphic;
    const int first = static_cast<int>(mesh.Indices().size());
    AppendMesh(graphic.GetMesh(), toCanvas * graphic.GetTransform().LocalToWorld(), look.tint, look.clip,
               mesh);
    const int count = static_cast<int>(mesh.Indices().size()) - first;
    if (count == 0) continue;

    // Skipped graphics add no indices, so neighbouring draws are contiguous and can merge by
    // count: indices 0 to 5 and 6 to 11 become one draw of 12. Only the last draw is considered,
    // which preserves the order.
    Draw* last = sheet.draws.empty() ? nullptr : &sheet.draws.back();
    if (last && last->material.Id() == look.material && last->texture.Id() == look.texture &&
        last->stencil == look.stencil && last->writesColor == look.writesColor) {
      last->indexCount += count;
    } else {
      sheet.draws.push_back({.mesh = mesh,
                             .firstIndex = first,
                             .indexCount = count,
                             .material = Ref<Material>(look.material),
                             .texture = Ref<Texture>(look.texture),
                             .toWorld = _canvas.GetTransform().LocalToWorld(),
                             .stencil = look.stencil,
                             .writesColor = look.writesColor});
    }
  }
}

std::span<const Draw> CanvasContents::Draws() {
  Collect();
  UpdateScopes();
  _draws.clear();
  for (std::size_t i = 0; i < _sheets.size(); ++i) {
    Sheet& sheet = _sheets[i];
    // A sheet ends where the next begins: with first items 0 and 4 out of 10, the runs are 0 to 3
    // and 4 to 9.
    const std::size_t end = i + 1 < _sheets.size() ? _sheets[i + 1].firstItem : _items.size();
    const std::span<const Item> items(_items.data() + sheet.firstItem, end - sheet.firstItem);
    if (UpdateLooks(sheet, items)) Fill(sheet, items);
    _draws.insert(_draws.end(), sheet.draws.begin(), sheet.draws.end());
  }
  return _draws;
}

Graphic* CanvasContents::Raycast(Vector2 screenPoint, const Ref<Camera>& camera, const SceneObject* ignored) {
  Collect();
  for (std::size_t i = _items.size(); i-- > 0;) {
    // The size is tested again because a filter called by Accepts may cause another Collect. Pop
    // entries come after the children, so counting them would let a mask's graphic win over what
    // is drawn on it.
    if (i >= _items.size() || _items[i].stencil.mode == Stencil::Mode::Pop) continue;
    Graphic& graphic = *_items[i].graphic;
    if (!graphic.raycastTarget || !RectSpace::Contains(graphic.GetRectTransform(), screenPoint, camera))
      continue;
    if (ignored && graphic.GetTransform().IsWithin(ignored->GetTransform())) continue;
    if (Accepts(graphic, screenPoint, camera)) return &graphic;
  }
  return nullptr;
}

// Groups and filters count all the way to the root, but masks only up to this canvas's object, and
// only for a maskable graphic. A mask is tested by its rectangle, not by the shape of its graphic.
bool CanvasContents::Accepts(const Graphic& graphic, Vector2 screenPoint, const Ref<Camera>& camera) const {
  if (!CanvasGroup::AllAllow(graphic.Object(), [](const CanvasGroup& group) { return group.blocksRaycasts; }))
    return false;
  bool masked = graphic.maskable;
  bool accepted = true;
  for (SceneObject* object = &graphic.Object(); object && accepted; object = ParentOf(*object)) {
    object->ForEachComponent([&](Component& component) {
      if (!accepted || !component.IsRunning()) return;
      if (auto* filter = dynamic_cast<RaycastFilter*>(&component)) {
        Guarded([&] { accepted = filter->AllowsHit(screenPoint, camera); });
      } else if (auto* mask = masked ? dynamic_cast<MaskBase*>(&component) : nullptr) {
        accepted = RectSpace::Contains(mask->GetRectTransform(), screenPoint, camera);
      }
    });
    if (object == &_canvas.Object()) masked = false;
  }
  return accepted;
}

}  // namespace vexa
