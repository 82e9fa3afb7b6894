#pragma once

#include <deque>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"

namespace vexa {

/// A component that shows its object to the cameras that see the object's layer.
class Renderer : public Component {
 public:
  /// The material as others share it. Missing means Material::Default().
  const Ref<Material>& SharedMaterial() const { return _material; }
  void SetSharedMaterial(Ref<Material> material) { _material = std::move(material); }
  /// A copy for this renderer alone, made at the first call and destroyed with the renderer.
  Ref<Material> OwnMaterial();

  const std::string& SortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(std::string name);

  int sortingOrder = 0;

 protected:
  /// Fills in what to draw in this frame; the material and the matrix are already set. Without a mesh
  /// nothing is drawn.
  virtual void Prepare(Draw& draw) = 0;

  // An override must call these.
  void OnEnable() override;
  void OnDisable() override;
  void Teardown() override;

  /// A mesh that is the renderer's to fill, and ends with it.
  Mesh& OwnMesh();

 private:
  friend class FrameRenderer;

  /// Submits every running renderer.
  static void SubmitAll();

  Ref<Material> _material;
  Ref<Material> _ownMaterial;
  Ref<Mesh> _ownMesh;
  std::string _sortingLayer = "Default";
  int _sortingRank = 0;
  std::size_t _slot = 0;
};

/// Holds the mesh that the MeshRenderer of its object draws.
class MeshFilter final : public Component {
 public:
  Ref<Mesh> mesh;
};

class MeshRenderer : public Renderer {
 protected:
  void Prepare(Draw& draw) override;

 private:
  Ref<MeshFilter> _filter;
};

/// Draws a sprite in its object's xy plane.
class SpriteRenderer final : public Renderer {
 public:
  Ref<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

 private:
  void Prepare(Draw& draw) override;

  Rect _builtArea;
  Rect _builtUv;
};

/// Draws a ribbon, turned to the main camera, along the way that its object has come.
class TrailRenderer final : public Renderer {
 public:
  /// Forgets the way so far, as after a jump.
  void Clear() { _points.clear(); }
  int PointCount() const { return static_cast<int>(_points.size()); }

  /// How long a point stays, in seconds of game time.
  float time = 0.5f;
  /// How far the object moves before another point is kept.
  float minDistance = 0.1f;
  bool emitting = true;
  // The start is at the object.
  float startWidth = 0.2f;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);

 private:
  struct Point {
    Vector3 position;
    double born;
  };

  void OnLateFrame() override;
  void Prepare(Draw& draw) override;

  /// The newest first.
  std::deque<Point> _points;
};

}  // namespace vexa
