#pragma once

#include <list>
#include <memory>

#include "core/update/kq_tick.h"
#include "engine/base/math/vector.h"
#include "engine/scene/component.h"

namespace kq {

/// Keeps debug drawings in the editor's scene view for a while. They end with the scene.
class KQGizmosDrawer : public Component {
 public:
  static Ref<KQGizmosDrawer> drawer();

  /// The duration is in seconds of game time.
  static void DrawRaycast(Vector3 from, Vector3 to, float duration);

 private:
  class GizmosItem {
   public:
    virtual ~GizmosItem() = default;
    virtual void Draw() const = 0;
    virtual bool IsDone() const = 0;
    virtual void UpdateTime(float deltaTime) = 0;
  };

  class RaycastGizmo final : public GizmosItem {
   public:
    void Initialize(Vector3 from, Vector3 to, float duration);
    void Draw() const override;
    bool IsDone() const override;
    void UpdateTime(float deltaTime) override;

   private:
    Vector3 _from;
    Vector3 _to;
    float _duration = 0;
  };

  void OnWake() override;
  void OnFrame() override;
  void DrawGizmos() const;

  KQTick _tick;
  std::list<std::unique_ptr<GizmosItem>> _itemList;
};

/// Does nothing, but templates may carry it.
class KQHandlesDrawer : public Component {};

}  // namespace kq
