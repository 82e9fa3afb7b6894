/*
 * Finds which box colliders overlap in each physics step and tells the listeners on both objects
 * what began and what ended. Enabled colliders stand in one shared list; a step turns them into
 * world-space boxes, sweeps these along x and writes the overlapping pairs as sorted contacts.
 * Comparing these with the contacts of the step before gives the exits, reported first, and then
 * the enters. Contacts hold ids and not pointers, because listeners may destroy colliders while
 * the reports go out.
 */
#include "engine/scene/collider.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/frame_loop.h"

namespace vexa {
namespace {

/// A collider in world space.
struct Box {
  explicit Box(const BoxCollider& collider)
      : collider(&collider), center(collider.GetTransform().TransformPoint(collider.center)) {
    const Matrix4& toWorld = collider.GetTransform().LocalToWorld();
    // The matrix columns carry rotation and scale, so a size of 2 on an axis scaled by 3 gives a
    // half edge of length 3.
    for (int axis = 0; axis < 3; ++axis)
      halves[axis] = toWorld.columns[axis].XYZ() * (collider.size[axis] / 2);
    const float reach = ReachAlong(Vector3::Right());
    left = center.x - reach;
    right = center.x + reach;
  }

  // Half the box's extent along `axis`, times the axis's length. Overlaps compares only values
  // scaled by the same axis, so it need not normalize.
  float ReachAlong(Vector3 axis) const {
    return std::abs(Dot(halves[0], axis)) + std::abs(Dot(halves[1], axis)) + std::abs(Dot(halves[2], axis));
  }

  /// Two boxes are apart exactly if some axis across two of their edges separates them.
  bool Overlaps(const Box& other) const {
    const Vector3 edges[] = {halves[0],       halves[1],       halves[2],
                             other.halves[0], other.halves[1], other.halves[2]};
    for (int i = 0; i < 6; ++i) {
      // Pairs within one box give its face normals, three for each box, and mixed pairs the nine
      // edge-to-edge axes. Parallel edges give a zero axis, where 0 > 0 separates nothing. Boxes
      // that just touch count as overlapping.
      for (int j = i + 1; j < 6; ++j) {
        const Vector3 axis = Cross(edges[i], edges[j]);
        if (std::abs(Dot(other.center - center, axis)) > ReachAlong(axis) + other.ReachAlong(axis))
          return false;
      }
    }
    return true;
  }

  const BoxCollider* collider;
  Vector3 center;
  Vector3 halves[3];
  float left;
  float right;
};

// `first` is the smaller id, so a pair looks the same in every step. `isTrigger` takes part in the
// comparison: changing it during a contact ends one contact and begins another.
struct Contact {
  ObjectId first;
  ObjectId second;
  bool isTrigger;

  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees a 0 here
  auto operator<=>(const Contact&) const = default;
};

void Tell(const Ref<BoxCollider>& own, const Ref<BoxCollider>& other, bool isTrigger, bool entered) {
  if (!own) return;
  own->Object().ForEachComponent([&](Component& component) {
    auto* listener = component.IsRunning() ? dynamic_cast<CollisionListener*>(&component) : nullptr;
    if (!listener) return;
    // `other` is empty when an exit is told after that collider was destroyed.
    const Collision collision{other, other ? &other->Object() : nullptr};
    Guarded([&] {
      if (isTrigger) return entered ? listener->OnTriggerEnter(other) : listener->OnTriggerExit(other);
      entered ? listener->OnCollisionEnter(collision) : listener->OnCollisionExit(collision);
    });
  });
}

class Contacts {
 public:
  Contacts() { FrameLoop::On(Phase::Physics).Add(this, &Contacts::Step); }

  std::vector<const BoxCollider*> running;

 private:
  void Step() {
    // Last step's result becomes `_before`; the older list is cleared and refilled by Find.
    std::swap(_before, _now);
    Find();
    // Listeners may enable or disable colliders here: that changes `running`, which only Find
    // reads, and not the lists being walked.
    Report(_before, _now, false);
    Report(_now, _before, true);
  }

  /// Sweeps from left to right, so that only boxes which share some x are compared.
  void Find() {
    _boxes.clear();
    for (const BoxCollider* collider : running) {
      // False only for NaN, which would break the ordering that the sort relies on.
      if (const Box box(*collider); box.left <= box.right) _boxes.push_back(box);
    }
    std::sort(_boxes.begin(), _boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    _now.clear();
    for (auto a = _boxes.begin(); a != _boxes.end(); ++a) {
      // Boxes are sorted by left edge, so the first one beyond `a` ends the search: with `a` from
      // 0 to 2, a box starting at 1 is tested and one at 3 stops the loop.
      for (auto b = a + 1; b != _boxes.end() && b->left <= a->right; ++b) {
        if (&a->collider->Object() == &b->collider->Object() || !a->Overlaps(*b)) continue;
        const ObjectId one = a->collider->Id();
        const ObjectId two = b->collider->Id();
        _now.push_back(
            {std::min(one, two), std::max(one, two), a->collider->isTrigger || b->collider->isTrigger});
      }
    }
    // Report looks contacts up by binary search, in this list now and again as `_before` in the
    // next step.
    std::sort(_now.begin(), _now.end());
  }

  static void Report(const std::vector<Contact>& contacts, const std::vector<Contact>& except, bool entered) {
    for (const Contact& contact : contacts) {
      if (std::binary_search(except.begin(), except.end(), contact)) continue;
      const Ref<BoxCollider> first(contact.first);
      const Ref<BoxCollider> second(contact.second);
      // An earlier listener of this step may have destroyed one of them.
      if (entered && !(first && second)) continue;
      Tell(first, second, contact.isTrigger, entered);
      // Checked again, since the listeners just told may have destroyed `first`. An exit is told
      // even so, an enter is not.
      if (first || !entered) Tell(second, first, contact.isTrigger, entered);
    }
  }

  std::vector<Box> _boxes;
  std::vector<Contact> _before;
  std::vector<Contact> _now;
};

}  // namespace

void BoxCollider::OnEnable() {
  Immortal<Contacts>().running.push_back(this);
}

void BoxCollider::OnDisable() {
  // A contact still open is missing from the next step's list, so its exit is reported then.
  std::erase(Immortal<Contacts>().running, this);
}

VEXA_DESCRIBE(Collision) {
  type.Property("collider", &Collision::collider);
  type.Property("sceneObject", &Collision::sceneObject);
}

VEXA_DESCRIBE(BoxCollider) {
  type.Base<Component>();
  type.Field("center", &BoxCollider::center);
  type.Field("size", &BoxCollider::size);
  type.Field("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace vexa
