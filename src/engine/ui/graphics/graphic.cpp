/*
 * Keeps a drawable component's mesh and tint up to date. Setters, moves and enabling mark the mesh
 * dirty, the first mark queues the graphic with UiFrame, and RebuildMesh then fills the mesh and
 * passes it through the object's running effects. The tint goes its own way: a routine moves it
 * towards its target without marking the mesh. Marks are dropped while the graphic is not running,
 * so OnEnable marks everything again.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_frame.h"

namespace vexa {

void Graphic::SetColor(Color color) {
  ChangeMesh(_color, color);
}

Ref<Material> Graphic::GetMaterial() const {
  return _material ? _material : DefaultMaterial();
}

Ref<Material> Graphic::DefaultMaterial() const {
  return Material::Default();
}

void Graphic::FadeTint(Color tint, float seconds) {
  // Asking again for the current target leaves the running fade alone instead of restarting it.
  // Zero seconds gets past this check, so that a fade to the same tint can still be cut short.
  if (std::exchange(_targetTint, tint) == tint && seconds > 0) return;
  _fade.Stop();
  if (seconds > 0 && IsRunning()) {
    _fade = StartRoutine(RunFade(seconds));
  } else {
    _tint = tint;
  }
}

// Starts from the tint shown now, so a fade that replaces another does not jump. With 1 second and
// frames of 0.5 the shares are 0 and 0.5; the loop then ends, and the last line sets the exact
// target.
Routine Graphic::RunFade(float seconds) {
  const Color from = _tint;
  for (float elapsed = 0; elapsed < seconds; elapsed += Time::UnscaledDelta()) {
    _tint = Lerp(from, _targetTint, elapsed / seconds);
    co_await NextFrame{};
  }
  _tint = _targetTint;
}

Ref<Canvas> Graphic::GetCanvas() const {
  return Canvas::Around(Object());
}

void Graphic::MarkMeshDirty() {
  if (!IsRunning()) return;
  // Further marks find the flag set and do not queue the graphic twice, though each still raises
  // the event.
  if (!std::exchange(_meshDirty, true)) UiFrame::QueueRebuild(*this);
  onMeshDirty.RaiseGuarded();
}

void Graphic::MarkLayoutDirty() {
  if (IsRunning()) Layout::MarkDirty(Object());
}

void Graphic::MarkAllDirty() {
  MarkLayoutDirty();
  MarkMeshDirty();
}

void Graphic::RebuildMesh() {
  ++_meshVersion;
  _mesh.Clear();
  FillMesh(_mesh);
  Object().ForEachComponent([&](Component& component) {
    auto* effect = component.IsRunning() ? dynamic_cast<MeshEffect*>(&component) : nullptr;
    if (effect) effect->ModifyMesh(_mesh);
  });
}

void Graphic::FillMesh(MeshBuilder& mesh) {
  mesh.AddQuad(GetRectTransform().GetRect(), {0, 0, 1, 1}, _color.ToColor32());
}

void Graphic::OnEnable() {
  Object().RequireRectTransform();
  Scenes::NoteStructureChange();
  MarkAllDirty();
}

void Graphic::OnDisable() {
  // Ends a running fade on its target, so that the graphic does not come back half faded.
  FadeTint(_targetTint, 0);
  Scenes::NoteStructureChange();
  Layout::MarkDirty(Object());
}

void Graphic::OnRectChanged() {
  MarkAllDirty();
}

void Graphic::OnParentChanged() {
  MarkAllDirty();
}

void MeshEffect::MarkMeshDirty() {
  if (const Ref<Graphic> graphic = GetGraphic()) graphic->MarkMeshDirty();
}

void MeshEffect::OnEnable() {
  MarkMeshDirty();
}

void MeshEffect::OnDisable() {
  MarkMeshDirty();
}

VEXA_DESCRIBE(Graphic) {
  type.Base<UiComponent>();
  type.Field("color", &Graphic::GetColor, &Graphic::SetColor);
  // A copy takes over only a material that was set, so that it keeps a default of its own.
  type.Field("ownMaterial", &Graphic::OwnMaterial, &Graphic::SetMaterial).NativeOnly();
  type.Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial);
  type.Field("raycastTarget", &Graphic::raycastTarget);
  type.Field("maskable", &Graphic::maskable);
  type.Property("canvas", &Graphic::GetCanvas);
  type.Property("mainTexture", &Graphic::MainTexture);
  type.Property("tint", &Graphic::Tint);
  type.Event("onMeshDirty", &Graphic::onMeshDirty);
  type.Method("FadeTint", &Graphic::FadeTint, {"tint", "seconds"});
  type.Method("MarkMeshDirty", &Graphic::MarkMeshDirty);
  type.Method("MarkAllDirty", &Graphic::MarkAllDirty);
}

VEXA_DESCRIBE(MeshEffect) {
  type.Base<UiComponent>();
  type.Property("graphic", &MeshEffect::GetGraphic);
}

}  // namespace vexa
