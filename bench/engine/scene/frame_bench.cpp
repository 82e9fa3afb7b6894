/*
 * Measures what the frame loop costs for components with hooks, for components without, and for
 * running routines. Populate fills the scene, and StepFrame then drives it. The plain objects take
 * the place of the engine as the yardstick for hooks.
 */
#include <memory>

#include "engine/scene/scene_object.h"
#include "support/goal.h"

namespace vexa::bench {

// Not in the unnamed namespace, where the compiler would see every override and drop the virtual call.
struct PlainObject {
  virtual ~PlainObject() = default;
  VEXA_BENCH_OPAQUE virtual void OnFrame() { ++frames; }
  int frames = 0;
};

namespace {

constexpr int kCount = 10'000;

struct Busy : Component {
  void OnFrame() override { ++frames; }
  int frames = 0;
};

struct Idle : Component {};

struct Looping : Component {
  void OnStart() override { StartRoutine(Loop()); }
  Routine Loop() {
    for (;;) {
      // Three kinds of wait in turn, so that each one's bookkeeping is exercised again and again.
      co_await NextFrame{};
      co_await Seconds{0.01f};
      co_await EndOfFrame{};
    }
  }
};

template <class T>
void Populate(int count) {
  for (int i = 0; i < count; ++i) SceneObject::Create()->AddComponent<T>();
  // Lets the start hooks run and the engine's lists grow before anything is measured.
  for (int i = 0; i < 3; ++i) StepFrame();
}

const Goal hooks("A frame of 10,000 hooks against a plain loop of virtual calls", 2, [] {
  std::vector<std::unique_ptr<PlainObject>> plain;
  plain.reserve(kCount);
  for (int i = 0; i < kCount; ++i) plain.push_back(std::make_unique<PlainObject>());
  Populate<Busy>(kCount);
  return Ratio(StepFrame, [&] {
    for (const auto& object : plain) object->OnFrame();
  });
});

const Goal idle("A frame of 10,000 components without hooks against an empty one", 1.2, [] {
  // Has to be timed before Populate, while the components are not yet in the scene.
  const double empty = SecondsOf(StepFrame);
  Populate<Idle>(kCount);
  return SecondsOf(StepFrame) / empty;
});

const Goal routines("Allocations in ten frames of 1,000 running routines", 0, [] {
  Populate<Looping>(1000);
  return AllocationsOf([] {
    for (int i = 0; i < 10; ++i) StepFrame();
  });
});

}  // namespace
}  // namespace vexa::bench
