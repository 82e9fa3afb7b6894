#pragma once

#include "engine/gfx/draw.h"
#include "engine/ui/graphics/graphic.h"

namespace vexa {

class CanvasGroup;
class Mask;
class RectMask;

/// The graphics of one canvas that sorts on its own, as a flat list in drawing order, and the meshes made
/// of them. Internal to this layer.
///
/// The list is collected again only when the scene's structure has changed. Each frame compares what every
/// graphic looks like with what it looked like, and refills only the meshes in which something differs.
class CanvasContents {
 public:
  explicit CanvasContents(Canvas& canvas) : _canvas(canvas) {}

  /// Good until the next call.
  std::span<const Draw> Draws();

  /// The topmost graphic that takes a hit there, or null.
  Graphic* Raycast(Vector2 screenPoint, const Ref<Camera>& camera, const SceneObject* ignored);

  /// Lets go of the meshes, and of the materials and textures that they are drawn with.
  void Release();

 private:
  /// What a group or a rectangle mask does to the graphics within it. Scope 0 does nothing.
  struct Scope {
    int outer = 0;
    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    float alpha = 1;
    /// In the canvas's space.
    std::optional<Rect> clip;
  };

  /// All that decides a graphic's pixels.
  struct Look {
    ObjectId graphic;
    std::uint64_t placeVersion = 0;
    std::uint32_t meshVersion = 0;
    Color tint;
    std::optional<Rect> clip;
    ObjectId material;
    ObjectId texture;
    Stencil stencil;
    bool writesColor = true;

    bool operator==(const Look&) const = default;
  };

  struct Item {
    Graphic* graphic;
    int scope;
    Stencil stencil;
    /// Set where the graphic is the shape of a mask.
    const Mask* mask;
  };

  /// A run of items that belong to one canvas, nested or not, and share a mesh.
  struct Sheet {
    std::size_t firstItem = 0;
    std::vector<Look> looks;
    Ref<Mesh> mesh;
    std::vector<Draw> draws;
  };

  void Collect();
  void CollectTree(const SceneObject& object, const Canvas* owner, int scope, std::uint8_t maskDepth);
  void Append(const Item& item, const Canvas* owner);
  int OpenScope(int outer, const CanvasGroup* group, const RectMask* mask);

  void UpdateScopes();
  Look LookOf(const Item& item) const;
  bool UpdateLooks(Sheet& sheet, std::span<const Item> items) const;
  void Fill(Sheet& sheet, std::span<const Item> items) const;

  bool Accepts(const Graphic& graphic, Vector2 screenPoint, const Ref<Camera>& camera) const;

  Canvas& _canvas;
  std::uint64_t _structureVersion = 0;
  std::vector<Scope> _scopes;
  std::vector<Item> _items;
  /// Only the first `_sheetCount` are in use.
  std::vector<Sheet> _sheets;
  std::size_t _sheetCount = 0;
  const Canvas* _lastOwner = nullptr;
  std::vector<Draw> _draws;
};

}  // namespace vexa
