/*
 * Queues the layouts that changed and runs them again, parents before children and widths before
 * heights. MarkDirty climbs to the topmost object that the change may reach and queues its id;
 * RebuildDirty drains the queue through Rebuild and ArrangeTree, which run the controllers.
 * Measure merges what an object's sources ask for into one answer. The queue and the root being
 * arranged are shared through a single Pending.
 */
#include "engine/ui/layout/layout.h"

#include <climits>

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui_frame.h"

namespace vexa {
namespace {

struct Pending {
  std::vector<ObjectId> roots;
  // The batch of the current pass, kept apart from roots so that marks made meanwhile do not
  // disturb the loop over it. Empty between passes.
  std::vector<ObjectId> working;
  /// The root whose layout is running. What that resizes need not ask for it again.
  const SceneObject* arranging = nullptr;
};

/// The highest-priority answer to one question.
class Opinion {
 public:
  // After 50 and 80 at priority 0 the value is 80; a 30 at priority 1 then replaces it, and a
  // later 90 at priority 0 is ignored. A negative value changes nothing, not even the priority.
  void Hear(float value, int priority) {
    if (value < 0 || priority < _priority) return;
    _value = priority > _priority ? value : std::max(_value, value);
    _priority = priority;
  }
  float Value() const { return _value; }

 private:
  float _value = 0;
  int _priority = INT_MIN;
};

// Climbs as long as the parent has a running group, since a change of size may travel up through
// each of them.
const SceneObject& LayoutRootOf(const SceneObject& object) {
  const SceneObject* parent = ParentOf(object);
  return parent && FindRunning<LayoutGroup>(*parent) ? LayoutRootOf(*parent) : object;
}

/// Returns whether the object has a layout for its children.
bool RunControllers(SceneObject& object, int axis) {
  bool isGroup = false;
  // The controllers that size the object itself go first, because its group divides that size
  // among the children.
  for (const bool children : {false, true}) {
    object.ForEachComponent([&](Component& component) {
      auto* controller = component.IsRunning() ? dynamic_cast<LayoutController*>(&component) : nullptr;
      if (!controller || controller->ArrangesChildren() != children) return;
      controller->Arrange(axis);
      isGroup |= children;
    });
  }
  return isGroup;
}

// A parent goes before its children because it sets the lengths that they divide in turn. Unless
// everything is set, the descent ends at an object without a running group.
void ArrangeTree(SceneObject& object, int axis, bool everything) {
  if (!RunControllers(object, axis) && !everything) return;
  const Transform& transform = object.GetTransform();
  // By index, since the hook of a resized rectangle may change the children.
  for (int i = 0; i < transform.ChildCount(); ++i) {
    SceneObject& child = transform.Child(i).Object();
    if (child.IsActive()) ArrangeTree(child, axis, everything);
  }
}

void Rebuild(SceneObject& root, bool everything) {
  const SceneObject*& arranging = Immortal<Pending>().arranging;
  // Kept because a RebuildNow called from within a layout nests here. ScopeExit puts it back even
  // when a controller throws.
  const SceneObject* const outer = std::exchange(arranging, &root);
  const ScopeExit restore([&] { arranging = outer; });
  for (const int axis : {0, 1}) ArrangeTree(root, axis, everything);
}

}  // namespace

void LayoutController::MarkLayoutDirty() {
  Layout::MarkDirty(Object());
}

LayoutSize Layout::Measure(const RectTransform& rect, int axis) {
  Opinion min, preferred, flexible;
  rect.Object().ForEachComponent([&](Component& component) {
    auto* source = component.IsRunning() ? dynamic_cast<LayoutSource*>(&component) : nullptr;
    if (!source) return;
    const LayoutSize size = source->Measure(axis);
    const int priority = source->LayoutPriority();
    min.Hear(size.min, priority);
    preferred.Hear(size.preferred, priority);
    flexible.Hear(size.flexible, priority);
  });
  // A min of 120 beside a preferred of 100 gives a preferred of 120. Without any source all three
  // are 0.
  return {min.Value(), std::max(min.Value(), preferred.Value()), flexible.Value()};
}

void Layout::MarkDirty(const SceneObject& object) {
  const SceneObject& root = LayoutRootOf(object);
  Pending& pending = Immortal<Pending>();
  if (&root == pending.arranging || !FindRunning<LayoutController>(root)) return;
  // Catches only a repeat of the latest mark, which is cheap. RebuildDirty removes the other
  // duplicates by sorting.
  if (pending.roots.empty() || pending.roots.back() != root.Id()) pending.roots.push_back(root.Id());
  UiFrame::Join();
}

void Layout::RebuildNow(RectTransform& root) {
  Rebuild(root.Object(), true);
}

void Layout::RebuildDirty() {
  // One layout may resize the root of another. Two that fight go on in the next frame.
  constexpr int kMostPasses = 8;
  auto& [roots, working, arranging] = Immortal<Pending>();
  for (int pass = 0; pass < kMostPasses && !roots.empty(); ++pass) {
    working.swap(roots);
    std::sort(working.begin(), working.end());
    working.erase(std::unique(working.begin(), working.end()), working.end());
    for (const ObjectId id : working) {
      auto* root = static_cast<SceneObject*>(id.Find());
      // A root that can no longer be found is skipped.
      if (root) Guarded([&] { Rebuild(*root, false); });
    }
    working.clear();
  }
}

VEXA_DESCRIBE(LayoutController) {
  type.Base<UiComponent>();
}

VEXA_DESCRIBE(Layout) {
  type.Method("MarkDirty", &Layout::MarkDirty, {"sceneObject"});
  type.Method("RebuildNow", &Layout::RebuildNow, {"root"});
  // Measures things as they stand, without running a layout first.
  type.Method("PreferredSize",
              [](const RectTransform& rect) {
                return Vector2{Layout::Measure(rect, 0).preferred, Layout::Measure(rect, 1).preferred};
              },
              {"rect"});
}

}  // namespace vexa
