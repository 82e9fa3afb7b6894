#pragma once

#include <memory>

#include "engine/gfx/camera.h"
#include "engine/ui/ui_component.h"

namespace vexa {

class CanvasContents;

enum class CanvasMode {
  /// Over everything that the cameras draw. World coordinates are screen pixels.
  Overlay,
  /// In front of a camera, sorted among its renderers. Like Overlay while there is no camera.
  Camera,
};

/// Draws the graphics at and below its object, parents first and children in order.
///
/// The outermost canvas, the root, sizes and places its own rectangle to fill the screen, and its mode and
/// camera hold for all within it. A nested canvas keeps its vertices apart, so that what changes often does
/// not cost its still neighbours anything; with OverrideSorting it is also sorted on its own, and the masks
/// above it do not cut it.
class Canvas : public UiComponent {
 public:
  Canvas();
  ~Canvas() override;

  CanvasMode Mode() const { return _mode; }
  void SetMode(CanvasMode mode);
  const Ref<Camera>& GetCamera() const { return _camera; }
  void SetCamera(const Ref<Camera>& camera);
  float PlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance);

  /// The camera that this canvas is seen through, for point conversions. Missing for an overlay.
  Ref<Camera> ViewCamera() const;

  /// Empty, as it is at first, means that of the root.
  const std::string& SortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(std::string name) { _sortingLayer = std::move(name); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool overrides);

  /// Screen pixels for one unit. A scaler on the root sets it.
  float ScaleFactor() const { return Root()._scaleFactor; }
  void SetScaleFactor(float factor);

  /// The nearest enabled canvas at or above the object.
  static Canvas* Around(const SceneObject& object);
  Canvas& Root() const;
  bool IsRoot() const { return &Root() == this; }

  /// Brings a root's rectangle up to date with the screen, the camera and the scaler. Every frame does.
  void Fit();

  /// Does now what each frame does before drawing: fits the canvases, runs the layouts that are due and
  /// rebuilds the dirty meshes.
  static void UpdateAll();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiFrame;

  struct Placement {
    Vector2 size;
    Vector3 position;
    Quaternion rotation;
    float scale = 0;

    bool operator==(const Placement&) const = default;
  };

  Placement WantedPlacement();

  CanvasMode _mode = CanvasMode::Overlay;
  Ref<Camera> _camera;
  float _planeDistance = 100;
  std::string _sortingLayer;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  float _scaleFactor = 1;
  /// The last placement, and the version of the transform that it left.
  Placement _placement;
  std::uint64_t _placedVersion = 0;
  std::unique_ptr<CanvasContents> _contents;
};

/// Lets the pointer hit the graphics of a root canvas, or of one that overrides sorting.
class GraphicRaycaster : public Component {};

}  // namespace vexa
