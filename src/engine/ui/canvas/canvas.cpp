/*
 * Keeps a root canvas filling the screen or its camera's view. The setters that affect placement
 * store their value and call Fit, which does nothing unless the canvas is an enabled, active root.
 * Fit asks WantedPlacement for size, position, rotation and scale, and writes them to the
 * rectangle if they or the transform have changed since the last time. Enabling adds the canvas to
 * UiFrame and disabling removes it; both note a structure change, as Around skips disabled
 * canvases and the root may differ afterwards.
 */
#include "engine/ui/canvas/canvas.h"

#include "engine/base/registry/describe.h"
#include "engine/gfx/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas_contents.h"
#include "engine/ui/canvas/canvas_scaler.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/ui_frame.h"

namespace vexa {
namespace {

/// Glyphs are made for the pixels that they cover, so their meshes hold for one scale only.
void RepaintAll(const SceneObject& tree) {
  for (const Ref<Graphic>& graphic : tree.GetComponentsInChildren<Graphic>()) {
    if (graphic) graphic->MarkMeshDirty();
  }
}

}  // namespace

Canvas::Canvas() : _contents(std::make_unique<CanvasContents>(*this)) {}
// Defined here, where CanvasContents is complete, as the unique_ptr needs to delete it.
Canvas::~Canvas() = default;

void Canvas::SetMode(CanvasMode mode) {
  _mode = mode;
  Fit();
}

void Canvas::SetCamera(const Ref<Camera>& camera) {
  _camera = camera;
  Fit();
}

void Canvas::SetPlaneDistance(float distance) {
  _planeDistance = distance;
  Fit();
}

Ref<Camera> Canvas::ViewCamera() const {
  const Canvas& root = Root();
  return root._mode == CanvasMode::Camera && root._camera ? root._camera : nullptr;
}

void Canvas::SetOverrideSorting(bool overrides) {
  if (std::exchange(_overrideSorting, overrides) != overrides) Scenes::NoteStructureChange();
}

void Canvas::SetScaleFactor(float factor) {
  if (!(factor > 0)) throw ArgumentError("the scale factor of a canvas must be above 0");
  if (std::exchange(_scaleFactor, factor) != factor) RepaintAll(Object());
  // An enabled scaler on a root overwrites the factor again in here.
  Fit();
}

Canvas* Canvas::Around(const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = ParentOf(*at)) {
    if (Canvas* canvas = at->FindComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

Canvas& Canvas::Root() const {
  // The search starts at the parent, or an enabled canvas would find itself and recurse forever.
  const SceneObject* parent = ParentOf(Object());
  const Canvas* outer = parent ? Around(*parent) : nullptr;
  return outer ? outer->Root() : const_cast<Canvas&>(*this);
}

Canvas::Placement Canvas::WantedPlacement() {
  const Ref<Camera> camera = ViewCamera();
  const Vector2 pixels =
      camera ? Vector2{static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())}
             : Screen::Size();
  const CanvasScaler* scaler = Object().FindComponent<CanvasScaler>();
  // This changes the canvas itself, so Fit compares the factor before and after to know whether
  // glyphs need new meshes.
  if (scaler && scaler->Enabled()) _scaleFactor = scaler->FactorFor(pixels);
  const Vector2 size = pixels / _scaleFactor;
  // 1920 x 1080 pixels at factor 2 give a size of 960 x 540, scaled by 2 and centred at (960,
  // 540).
  if (!camera) return {size, WithZ(pixels / 2), {}, _scaleFactor};
  const Transform& eye = camera->GetTransform();
  // The scale is world units per canvas unit: a view 10 high over 1080 units gives about 0.0093.
  return {size, eye.Position() + eye.Forward() * _planeDistance, eye.Rotation(),
          camera->ViewHeightAt(_planeDistance) / size.y};
}

void Canvas::Fit() {
  if (!Enabled() || !Object().IsActive() || !IsRoot()) return;
  const float factorBefore = _scaleFactor;
  const Placement wanted = WantedPlacement();
  if (_scaleFactor != factorBefore) RepaintAll(Object());
  RectTransform& rect = GetRectTransform();
  if (wanted == _placement && rect.Version() == _placedVersion && rect.Size() == wanted.size) return;

  const Vector3 outerScale = rect.Parent() ? rect.Parent()->WorldScale() : Vector3::One();
  Vector3 scale;
  // Divides the outer scale out, so that the world scale comes out as wanted: 2 under an outer 0.5
  // needs a local 4. An outer scale of 0 gives 0 instead of a division by zero.
  for (int axis = 0; axis < 3; ++axis)
    scale[axis] = outerScale[axis] == 0 ? 0 : wanted.scale / outerScale[axis];
  rect.SetAnchorMin({});
  rect.SetAnchorMax({});
  // The centred pivot makes the position that of the middle, as WantedPlacement reckons it.
  rect.SetPivot({0.5f, 0.5f});
  rect.SetLocalScale(scale);
  rect.SetRotation(wanted.rotation);
  rect.SetPosition(wanted.position);
  rect.SetSizeDelta(wanted.size);
  _placement = wanted;
  // Read after the writes above, which would otherwise look like an outside change and be repeated
  // by the next Fit.
  _placedVersion = rect.Version();
}

void Canvas::UpdateAll() {
  UiFrame::Update();
}

// Here already, so that what wakes below it finds its size.
void Canvas::OnWake() {
  Fit();
}

void Canvas::OnEnable() {
  UiFrame::Add(*this);
  Scenes::NoteStructureChange();
  Fit();
}

void Canvas::OnDisable() {
  UiFrame::Remove(*this);
  Scenes::NoteStructureChange();
  _contents->Release();
}

VEXA_DESCRIBE(CanvasMode) {
  type.Values({{"Overlay", CanvasMode::Overlay}, {"Camera", CanvasMode::Camera}});
}

VEXA_DESCRIBE(Canvas) {
  type.Base<UiComponent>();
  type.Field("mode", &Canvas::Mode, &Canvas::SetMode);
  type.Field("camera", &Canvas::GetCamera, &Canvas::SetCamera);
  type.Field("planeDistance", &Canvas::PlaneDistance, &Canvas::SetPlaneDistance);
  type.Field("sortingLayer", &Canvas::SortingLayer, &Canvas::SetSortingLayer);
  type.Field("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder);
  type.Field("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting);
  type.Field("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor);
  type.Property("viewCamera", &Canvas::ViewCamera);
  type.Property("root", &Canvas::Root);
  type.Property("isRoot", &Canvas::IsRoot);
  type.Method("UpdateAll", &Canvas::UpdateAll);
}

VEXA_DESCRIBE(GraphicRaycaster) {
  type.Base<Component>();
}

}  // namespace vexa
