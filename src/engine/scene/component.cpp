/*
 * Carries a component from its first waking to its destruction. WakeIfDue, Refresh and Finish set
 * the state flags and then have Hooks call the matching virtual method, which logs what it throws.
 * Refresh is the one place that starts or stops running, and it acts only when the flags give
 * another answer than before. Routines are held apart from that: disabling leaves them alone,
 * while Finish stops them.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/hooks.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/wire.h"

namespace vexa {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const {
  return _object->GetTransform();
}

const std::string& Component::Name() const {
  return _object->Name();
}

void Component::SetName(std::string name) {
  _object->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine) return {};
  if (!_object->IsActive() || _finished) {
    Log::Error("a routine cannot start on the inactive object \"{}\"", Name());
    return {};
  }
  // Dead handles are swept out only when the vector is about to grow, so many short routines do
  // not lengthen it for ever.
  if (_routines.size() == _routines.capacity())
    std::erase_if(_routines, [](const RoutineHandle& each) { return !each; });
  RunningRoutine* running = nullptr;
  // Stored before the first resume, so that a StopRoutines called from the routine's own first
  // stretch reaches it too.
  RoutineHandle handle = _routines.emplace_back(RoutineRunner::Enlist(std::move(routine), running));
  RoutineRunner::Resume(*running);
  return handle;
}

void Component::StopRoutines() {
  // The list is emptied before the walk, so a routine started or stopped meanwhile cannot disturb
  // it.
  for (const RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
}

void Component::OnPhysicsStep() {
  Hooks::Decline(*this, kPhysicsStep);
}

void Component::OnFrame() {
  Hooks::Decline(*this, kFrame);
}

void Component::OnLateFrame() {
  Hooks::Decline(*this, kLateFrame);
}

void Component::WakeIfDue() {
  if (_awake || _finished || !_object->IsActive()) return;
  _awake = true;
  // Holds Refresh back: a SetEnabled inside OnWake changes just the flag, and OnEnable waits for a
  // later Refresh.
  _waking = true;
  Hooks::Call(*this, &Component::OnWake);
  _waking = false;
}

void Component::Refresh() {
  const bool shouldRun = _awake && !_waking && _enabled && !_finished && _object->IsActive();
  if (shouldRun == _running) return;
  // Set before the hooks, so that a SetEnabled(false) inside OnEnable is seen as a change and runs
  // the other branch. Joining also comes before OnEnable, or such a component would end up listed
  // though stopped.
  _running = shouldRun;
  if (shouldRun) {
    Hooks::Join(*this);
    Hooks::Call(*this, &Component::OnEnable);
  } else {
    Hooks::Leave(*this);
    Hooks::Call(*this, &Component::OnDisable);
  }
}

void Component::Finish() {
  // With the flag up, a second call returns at once and Refresh can only stop the component.
  // OnDisable thus precedes OnDestroy.
  if (std::exchange(_finished, true)) return;
  Refresh();
  StopRoutines();
  if (_awake) Hooks::Call(*this, &Component::OnDestroy);
}

void Component::Teardown() {
  Finish();
  _object->Forget(*this);
}

VEXA_DESCRIBE(Component) {
  type.Base<EngineObject>();
  type.Field("enabled", &Component::Enabled, &Component::SetEnabled);
  type.Property("isRunning", &Component::IsRunning);
  type.Property("sceneObject", &Component::Object);
  type.Property("transform", &Component::GetTransform);
  type.Method("GetComponent",
              OnObject([](Component& self, const Class& kind) { return self.Object().GetComponent(kind); }),
              {"type"})
      .Generic();
  type.Method("StartRoutine", &Component::StartRoutine, {"routine"});
  type.Method("StopRoutines", &Component::StopRoutines);
  // For messages, with which a pool sets a reused object up afresh.
  type.Method("OnWake", &Component::OnWake).NativeOnly();
  type.Method("OnStart", &Component::OnStart).NativeOnly();
}

}  // namespace vexa
