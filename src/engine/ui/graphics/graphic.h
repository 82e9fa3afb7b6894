#pragma once

#include "engine/base/event.h"
#include "engine/gfx/material.h"
#include "engine/ui/graphics/mesh_builder.h"
#include "engine/ui/ui_component.h"

namespace vexa {

class Canvas;

/// Something that a canvas draws and the pointer can hit. An object has at most one that runs.
///
/// It keeps its mesh until that is marked dirty, and rebuilds it after the frame's layout. Moving,
/// fading, tinting and a change of material or texture need no rebuild: the canvas notices them.
class Graphic : public UiComponent {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color);

  /// The one that was set, else the default one, which is shared.
  Ref<Material> GetMaterial() const;
  const Ref<Material>& OwnMaterial() const { return _material; }
  /// A missing one brings the default back.
  void SetMaterial(const Ref<Material>& material) { _material = material; }
  /// What the canvas draws with, given GetMaterial.
  virtual Ref<Material> ModifiedMaterial(const Ref<Material>& material) const { return material; }
  /// The material's "_MainTex" for this graphic. When it is missing, the material's own stands.
  virtual Ref<Texture> MainTexture() const { return nullptr; }

  /// Multiplies the whole mesh. This is the controls' way to show their state; a copy does not take it over.
  Color Tint() const { return _tint; }
  /// Takes real time, and ends an earlier fade.
  void FadeTint(Color tint, float seconds);

  /// The nearest enabled one at or above the object.
  Ref<Canvas> GetCanvas() const;

  /// Raises onMeshDirty. Does nothing while the graphic is not running.
  virtual void MarkMeshDirty();
  /// The size that the graphic asks of a layout may have changed.
  void MarkLayoutDirty();
  void MarkAllDirty();

  /// Runs FillMesh and then the object's mesh effects, now.
  void RebuildMesh();
  /// As of the last rebuild.
  const MeshBuilder& GetMesh() const { return _mesh; }
  /// Counts the rebuilds.
  std::uint32_t MeshVersion() const { return _meshVersion; }

  bool raycastTarget = true;
  /// Whether the masks above it cut it.
  bool maskable = true;
  Event<> onMeshDirty;

 protected:
  Graphic() = default;

  /// `mesh` is empty. By default the rectangle in the graphic's colour.
  virtual void FillMesh(MeshBuilder& mesh);
  virtual Ref<Material> DefaultMaterial() const;

  /// For setters: stores a value, and marks the mesh or everything dirty if it is a new one.
  template <class T>
  void ChangeMesh(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) MarkMeshDirty();
  }
  template <class T>
  void ChangeAll(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) MarkAllDirty();
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;
  void OnParentChanged() override;

 private:
  friend class UiFrame;

  Routine RunFade(float seconds);

  Color _color = Color::White();
  Color _tint = Color::White();
  Color _targetTint = Color::White();
  RoutineHandle _fade;
  Ref<Material> _material;
  MeshBuilder _mesh;
  std::uint32_t _meshVersion = 0;
  bool _meshDirty = false;
};

/// Rewrites the mesh of the graphic on its object at every rebuild, in the order of the components.
class MeshEffect : public UiComponent {
 public:
  /// Called only while the effect runs.
  virtual void ModifyMesh(MeshBuilder& mesh) = 0;

  Ref<Graphic> GetGraphic() const { return Object().GetComponent<Graphic>(); }
  /// That of the graphic, if there is one.
  void MarkMeshDirty();

 protected:
  template <class T>
  void ChangeMesh(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) MarkMeshDirty();
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vexa
