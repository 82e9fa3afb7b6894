/*
 * Plays controller states frame by frame. One listener on the animation phase raises an event that
 * calls Advance on every enabled animator. Advance splits the frame's time at clip ends: PlayUntil
 * poses and sends events, then Continue loops, moves to the next state or holds. Enter is the one
 * place where a state is replaced, and its counter tells a running PlayUntil that a handler has
 * stepped in.
 */
#include "engine/anim/animator.h"

#include "engine/anim/clip_binding.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace vexa {
namespace {

/// Bounds a frame's work when clips are very short, or states without length lead to each other.
constexpr int kMostClipEndsAtOnce = 32;
/// A sum of frame times may fall just short of the moment that it should reach.
constexpr float kSlack = 1e-5f;

struct RunningAnimators {
  RunningAnimators() {
    FrameLoop::On(Phase::Animation).Add([this] { advance.RaiseGuarded(Time::Delta()); });
  }

  Event<float> advance;
};

}  // namespace

void Animator::OnEnable() {
  Immortal<RunningAnimators>().advance.Add(this, &Animator::Advance);
}

void Animator::OnDisable() {
  Immortal<RunningAnimators>().advance.Remove({this, &Animator::Advance});
  if (!Object().IsActive()) Forget();
}

void Animator::SetController(Ref<AnimatorController> controller) {
  _controller = std::move(controller);
  Forget();
}

void Animator::Forget() {
  // Enter sets `_entered`, so it is cleared afterwards; the next Advance then begins with the
  // first state.
  Enter({});
  _entered = false;
}

void Animator::Play(const std::string& state) {
  for (AnimatorState& each : _controller ? _controller->States() : std::vector<AnimatorState>()) {
    if (each.name == state) return Enter(std::move(each));
  }
  Log::Warning(R"(the animator of "{}" has no state "{}")", Name(), state);
}

void Animator::Enter(AnimatorState state) {
  _state = std::move(state);
  _binding = nullptr;
  _time = 0;
  _entered = _atStart = true;
  ++_entries;
}

void Animator::Advance(float seconds) {
  if (!_entered && _controller) {
    const std::vector<AnimatorState> states = _controller->States();
    // An empty controller enters a nameless state, so its states are not fetched again each frame.
    Enter(states.empty() ? AnimatorState() : states.front());
  }
  float left = std::max(0.0f, seconds * std::max(0.0f, speed));
  for (int ends = 0; ends < kMostClipEndsAtOnce; ++ends) {
    const float length = _state.clip ? _state.clip->Length() : 0;
    const float rate = std::max(0.0f, _state.speed);
    const float time = _time + left * rate;
    const bool reachesEnd = time + kSlack >= length;
    if (!PlayUntil(reachesEnd ? length : time, length) || !reachesEnd || !Continue()) return;
    // Turns the overshoot back into time before the state's speed. At 0.9 of a 1 second loop with
    // speed 2, a step of 0.3 reaches 1.5; the 0.5 left over is 0.25 of a second. At rate 0 nothing
    // was used up, so `left` stays whole.
    if (rate > 0) left = std::max(0.0f, time - length) / rate;
  }
}

bool Animator::PlayUntil(float time, float length) {
  const Ref<AnimationClip> clip = _state.clip;
  if (!clip) return true;
  // The slack is on both bounds, so an event just ahead of the last time, already sent then, is
  // not sent twice.
  const float after = std::exchange(_atStart, false) ? -INFINITY : _time + kSlack;
  const unsigned entry = _entries;
  _time = time;

  std::vector<ClipEvent> due;
  for (const ClipEvent& event : clip->Events()) {
    // An event beyond the end is sent at the end: one at 1.4 in a clip of length 1 comes at 1.
    const float moment = std::min(event.time, length);
    if (moment > after && moment <= time + kSlack) due.push_back(event);
  }
  if (!_binding) _binding = std::make_shared<ClipBinding>(*clip, Object());
  // A copy, since posing runs hooks that may play another state.
  std::shared_ptr(_binding)->Pose(time);

  // Playing the same state again counts as a disturbance too. The remaining events are then
  // dropped, and Advance leaves the new state for its next call.
  const auto undisturbed = [&] { return entry == _entries && !IsDying(); };
  for (const ClipEvent& event : due) {
    const Any text = event.text;
    if (undisturbed()) Object().Send(event.function, {&text, 1});
  }
  return undisturbed();
}

bool Animator::Continue() {
  if (!_state.next.empty()) {
    // Taken, so that a wrong name is reported once.
    Play(std::exchange(_state.next, {}));
    return true;
  }
  // A looping clip without length is held, as it would otherwise end again and again within one
  // frame.
  if (!_state.clip || !_state.clip->loop || _state.clip->Length() <= 0) return false;
  _time = 0;
  _atStart = true;
  return true;
}

VEXA_DESCRIBE(Animator) {
  type.Base<Component>();
  type.Field("controller", &Animator::Controller, &Animator::SetController);
  type.Field("speed", &Animator::speed);
  type.Property("state", &Animator::State);
  type.Property("stateTime", &Animator::StateTime);
  type.Method("Play", &Animator::Play, {"state"});
  type.Method("Advance", &Animator::Advance, {"seconds"});
}

}  // namespace vexa
