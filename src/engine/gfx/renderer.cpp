/*
 * Turns the running renderer components into draws. Each one enters a shared list when it is
 * enabled, and SubmitAll walks that list in order. For each it fills in the material and
 * transform, lets Prepare of the derived class add the rest, and submits the result with its layer
 * and sorting values. Sprites and trails build their geometry in a mesh of their own: a sprite
 * only when its shape changes, a trail on each draw.
 */
#include "engine/gfx/renderer.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/layers.h"
#include "engine/scene/game_time.h"

namespace vexa {
namespace {

/// In the order of enabling, which settles ties in the drawing order. One that stops leaves a gap.
struct RunningRenderers {
  std::vector<Renderer*> slots;
  std::size_t gaps = 0;
};

}  // namespace

Ref<Material> Renderer::OwnMaterial() {
  // Repeated calls return the same copy. If another material has been set since, the old copy is
  // destroyed and the current material, or the default one, is copied instead.
  if (_material && _material == _ownMaterial) return _material;
  Destroy(_ownMaterial);
  return _material = _ownMaterial = (_material ? *_material : Material::Default()).Copy();
}

void Renderer::SetSortingLayer(std::string name) {
  // The rank has to be found before the name is moved away. Keeping it spares a look-up on each
  // submit.
  _sortingRank = SortingLayers::RankOf(name);
  _sortingLayer = std::move(name);
}

Mesh& Renderer::OwnMesh() {
  if (!_ownMesh) _ownMesh = Make<Mesh>();
  return *_ownMesh;
}

void Renderer::OnEnable() {
  auto& [slots, gaps] = Immortal<RunningRenderers>();
  // Closing gaps only when they fill more than half of the list keeps enabling cheap: of 10 slots,
  // 5 gaps stay and 6 are closed. The order is kept, but each renderer must learn its new slot, or
  // OnDisable would clear that of another.
  if (gaps > slots.size() / 2) {
    std::erase(slots, nullptr);
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i]->_slot = i;
    gaps = 0;
  }
  _slot = slots.size();
  slots.push_back(this);
}

void Renderer::OnDisable() {
  auto& [slots, gaps] = Immortal<RunningRenderers>();
  // The slot is emptied and not erased, so the slots that the other renderers remember stay right.
  slots[_slot] = nullptr;
  ++gaps;
}

void Renderer::Teardown() {
  Component::Teardown();
  DestroyNow(_ownMesh);
  // A copy of this object shares the material and keeps it.
  _material = nullptr;
  // With _material cleared, this renderer holds the copy just once, so a count of 1 means that
  // nobody else uses it.
  if (_ownMaterial && _ownMaterial->HolderCount() == 1) DestroyNow(_ownMaterial);
}

void Renderer::SubmitAll() {
  for (Renderer* renderer : Immortal<RunningRenderers>().slots) {
    if (!renderer) continue;
    const Transform& transform = renderer->GetTransform();
    Draw draw{.material = renderer->_material, .toWorld = transform.LocalToWorld()};
    // A Prepare that returns early leaves the draw without a mesh, and it is submitted all the
    // same.
    renderer->Prepare(draw);
    Drawing::SubmitMesh({.layer = renderer->Object().Layer(),
                         .sortingRank = renderer->_sortingRank,
                         .sortingOrder = renderer->sortingOrder,
                         .position = transform.Position()},
                        draw);
  }
}

void MeshRenderer::Prepare(Draw& draw) {
  // The filter is looked up until one is found and then kept. Its mesh is read on each draw, so a
  // new mesh shows at once.
  if (!_filter) _filter = Object().GetComponent<MeshFilter>();
  if (_filter) draw.mesh = _filter->mesh;
}

void SpriteRenderer::Prepare(Draw& draw) {
  if (!sprite || !sprite->texture) return;
  // A flipped axis has a negative size, which mirrors the sprite about its pivot. With 200 pixels,
  // 100 per unit and a pivot of 0.25, the sides are -0.5 and 1.5, or 0.5 and -1.5 when flipped.
  const Vector2 size = sprite->Size() * Vector2{flipX ? -1.0f : 1, flipY ? -1.0f : 1} / sprite->pixelsPerUnit;
  const Rect area = Rect::Between(-sprite->pivot * size, size - sprite->pivot * size);
  Mesh& mesh = OwnMesh();
  // The colour is left out of this test because it travels as the tint, so changing it does not
  // rebuild the mesh.
  if (area != _builtArea || sprite->Uv() != _builtUv) {
    mesh.Clear();
    mesh.AddQuad(_builtArea = area, _builtUv = sprite->Uv());
  }
  draw.mesh = mesh;
  draw.texture = sprite->texture;
  draw.tint = color;
}

// The newest point is at the front, so old ones leave from the back. That happens before the test
// for emitting, which lets a trail that has stopped still fade out.
void TrailRenderer::OnLateFrame() {
  while (!_points.empty() && Time::Now() - _points.back().born > time) _points.pop_back();
  if (!emitting) return;
  // The first point follows the object until it is far enough from the second to be left behind.
  const Point here{GetTransform().Position(), Time::Now()};
  if (_points.size() >= 2 && Distance(_points[0].position, _points[1].position) < minDistance) {
    _points[0] = here;
  } else {
    _points.push_front(here);
  }
}

void TrailRenderer::Prepare(Draw& draw) {
  if (_points.size() < 2 || _points.front().position == _points.back().position) return;
  const Ref<Camera> camera = Camera::Main();
  const Vector3 view = camera ? camera->GetTransform().Forward() : Vector3::Forward();
  Mesh& mesh = OwnMesh();
  mesh.Clear();
  Vertex last[2];
  for (std::size_t i = 0; i < _points.size(); ++i) {
    // The direction runs from one neighbour to the other, and an end uses itself for the missing
    // one: of 5 points, point 2 uses 1 and 3, and point 0 uses 0 and 1.
    const Vector3 along =
        _points[std::min(i + 1, _points.size() - 1)].position - _points[i ? i - 1 : 0].position;
    // Age runs from 0 to 1 and drives width, colour and the first texture coordinate: with a time
    // of 2, a point half a second old has 0.25. A time of 0 counts as fully aged, which avoids the
    // division.
    const float age = time > 0 ? Clamp01(static_cast<float>(Time::Now() - _points[i].born) / time) : 1;
    // This is at right angles to the view and to the trail, so the ribbon faces the main camera.
    // Half of the width goes to either side.
    const Vector3 side = Normalized(Cross(view, along)) * (Lerp(startWidth, endWidth, age) / 2);
    const Color32 color = Lerp(startColor, endColor, age).ToColor32();
    const Vertex upper{_points[i].position + side, color, {age, 1}};
    const Vertex lower{_points[i].position - side, color, {age, 0}};
    // A quad joins the previous pair of corners to this one, so the first point adds none.
    if (i > 0) mesh.AddQuad(last[0], upper, lower, last[1]);
    last[0] = upper;
    last[1] = lower;
  }
  draw.mesh = mesh;
  // The points are world positions already, so the object's transform that SubmitAll filled in
  // must not move them again.
  draw.toWorld = {};
}

VEXA_DESCRIBE(Renderer) {
  type.Base<Component>();
  type.Field("material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial);
  type.Field("sortingLayer", &Renderer::SortingLayer, &Renderer::SetSortingLayer);
  type.Field("sortingOrder", &Renderer::sortingOrder);
  type.Method("OwnMaterial", &Renderer::OwnMaterial);
}

VEXA_DESCRIBE(MeshFilter) {
  type.Base<Component>();
  type.Field("mesh", &MeshFilter::mesh);
}

// It has no fields of its own, as the mesh comes from the MeshFilter on the same object.
VEXA_DESCRIBE(MeshRenderer) {
  type.Base<Renderer>();
}

VEXA_DESCRIBE(SpriteRenderer) {
  type.Base<Renderer>();
  type.Field("sprite", &SpriteRenderer::sprite);
  type.Field("color", &SpriteRenderer::color);
  type.Field("flipX", &SpriteRenderer::flipX);
  type.Field("flipY", &SpriteRenderer::flipY);
}

VEXA_DESCRIBE(TrailRenderer) {
  type.Base<Renderer>();
  type.Field("time", &TrailRenderer::time);
  type.Field("minDistance", &TrailRenderer::minDistance);
  type.Field("emitting", &TrailRenderer::emitting);
  type.Field("startWidth", &TrailRenderer::startWidth);
  type.Field("endWidth", &TrailRenderer::endWidth);
  type.Field("startColor", &TrailRenderer::startColor);
  type.Field("endColor", &TrailRenderer::endColor);
  type.Property("pointCount", &TrailRenderer::PointCount);
  type.Method("Clear", &TrailRenderer::Clear);
}

}  // namespace vexa
