/*
 * Calls the hooks of components, keeping one list of running components for each per-frame hook
 * and a queue of those still to be started. Join puts a new component in the queue; Start moves it
 * to the lists and calls OnStart. RunList walks a list, and the base version of a hook answers by
 * declining, which takes that component off the list. Each listed component stores its slot, so
 * leaving needs no search.
 */
#include "engine/scene/hooks.h"

#include <fmt/core.h>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/registry/registry.h"
#include "engine/scene/scene.h"

namespace vexa {
namespace {

void LogFailureOf(const Component& component) {
  LogCurrentException(fmt::format("{} of \"{}\"", component.GetClass().name, component.Name()));
}

}  // namespace

struct Hooks::Lists {
  /// A component that leaves makes a hole, so that a list can change while it is walked.
  std::vector<Component*> running[Component::kFrameHookCount];
  bool hasHoles[Component::kFrameHookCount] = {};
  // Ids, not pointers, since a component may be destroyed while it waits here.
  std::vector<ObjectId> unstarted;
};

void Hooks::Join(Component& component) {
  Lists& lists = Immortal<Lists>();
  if (!component._started) return lists.unstarted.push_back(component.Id());
  for (int hook = 0; hook < Component::kFrameHookCount; ++hook) {
    // Declined hooks stay off when a component is enabled again, and a taken slot prevents a
    // second entry.
    if (component._lacksHook[hook] || component._hookSlots[hook] != Component::kUnlisted) continue;
    component._hookSlots[hook] = static_cast<std::uint32_t>(lists.running[hook].size());
    lists.running[hook].push_back(&component);
  }
}

void Hooks::Unlist(Component& component, int hook) {
  const std::uint32_t slot = std::exchange(component._hookSlots[hook], Component::kUnlisted);
  if (slot == Component::kUnlisted) return;
  Lists& lists = Immortal<Lists>();
  // The slot is only cleared, because a walk may be under way and erasing would shift the
  // components it has yet to reach.
  lists.running[hook][slot] = nullptr;
  lists.hasHoles[hook] = true;
}

void Hooks::Leave(Component& component) {
  for (int hook = 0; hook < Component::kFrameHookCount; ++hook) Unlist(component, hook);
}

void Hooks::Decline(Component& component, Component::FrameHook hook) {
  component._lacksHook[hook] = true;
  Unlist(component, hook);
}

void Hooks::Call(Component& component, void (Component::*hook)()) {
  try {
    (component.*hook)();
  } catch (...) {
    LogFailureOf(component);
  }
}

void Hooks::Notify(SceneObject& object, void (Component::*hook)()) {
  object.ForEachComponent([&](Component& component) {
    // Tested one by one, so a component that an earlier hook has stopped is passed over.
    if (component._running) Call(component, hook);
  });
}

void Hooks::Start() {
  std::vector<ObjectId>& unstarted = Immortal<Lists>().unstarted;
  // By index and with the size read anew, because an OnStart may enable further components, which
  // join the end of this queue and start in the same pass.
  for (std::size_t i = 0; i < unstarted.size(); ++i) {
    auto* component = static_cast<Component*>(unstarted[i].Find());
    // A component enabled twice before its start stands here twice; the second entry finds it
    // started. One that is not running is dropped and queues again when it next joins.
    if (!component || !component->_running || component->_started) continue;
    // Must precede Join, which would otherwise put the component back in the queue. Joining before
    // OnStart lets an OnStart that disables its component take it off the lists again.
    component->_started = true;
    Join(*component);
    Call(*component, &Component::OnStart);
  }
  unstarted.clear();
}

template <Component::FrameHook List, void (Component::*Hook)()>
void Hooks::RunList() {
  Lists& lists = Immortal<Lists>();
  std::vector<Component*>& running = lists.running[List];
  // The count is fixed beforehand, so components that join during the walk wait for the next one.
  // The index stays good even if the vector reallocates.
  for (std::size_t i = 0, count = running.size(); i < count; ++i) {
    Component* component = running[i];
    if (!component) continue;
    try {
      (component->*Hook)();
    } catch (...) {
      LogFailureOf(*component);
    }
  }
  if (!std::exchange(lists.hasHoles[List], false)) return;
  // Holes are closed after the walk and the slots renumbered: from A, hole, C the list becomes A,
  // C, and C's slot goes from 2 to 1.
  std::erase(running, nullptr);
  for (std::uint32_t i = 0; i < running.size(); ++i) running[i]->_hookSlots[List] = i;
}

void Hooks::PhysicsStep() {
  RunList<Component::kPhysicsStep, &Component::OnPhysicsStep>();
}

void Hooks::Frame() {
  RunList<Component::kFrame, &Component::OnFrame>();
}

void Hooks::LateFrame() {
  RunList<Component::kLateFrame, &Component::OnLateFrame>();
}

std::vector<Ref<Component>> Hooks::Awake() {
  std::vector<Ref<Component>> awake = Scenes::FindComponents<Component>();
  std::erase_if(awake, [](const Ref<Component>& component) { return !component->_awake; });
  return awake;
}

void Hooks::Pause(bool paused) {
  for (const Ref<Component>& each : Awake()) {
    // An earlier OnPause may have destroyed this component, hence the test below.
    Component* component = each.Get();
    try {
      if (component) component->OnPause(paused);
    } catch (...) {
      LogFailureOf(*component);
    }
  }
}

void Hooks::Quit() {
  for (const Ref<Component>& component : Awake()) {
    if (component) Call(*component, &Component::OnQuit);
  }
}

}  // namespace vexa
