#pragma once

#include <memory>

#include "engine/anim/animator_controller.h"

namespace vexa {

class ClipBinding;

/// Plays the states of a controller on its object, in game time. While it is disabled the pose stays as it
/// is; when its object is deactivated it forgets its state, and so begins again with the first.
class Animator final : public Component {
 public:
  const Ref<AnimatorController>& Controller() const { return _controller; }
  void SetController(Ref<AnimatorController> controller);

  /// Starts the state from its beginning; its pose shows when the animator next advances. An unknown name is
  /// logged as a warning and changes nothing.
  void Play(const std::string& state);
  /// Moves on, poses and sends the events that were passed. Each frame does this while the animator runs.
  void Advance(float seconds);

  /// Its name is empty before the first has begun.
  const AnimatorState& State() const { return _state; }
  /// Seconds into the state's clip.
  float StateTime() const { return _time; }

  /// Negative counts as 0, as it does for a state.
  float speed = 1;

 private:
  void OnEnable() override;
  void OnDisable() override;

  void Enter(AnimatorState state);
  void Forget();
  /// Plays on, but not past the end of the clip. False when a handler of an event has taken over.
  bool PlayUntil(float time, float length);
  /// False when the pose is to be held.
  bool Continue();

  Ref<AnimatorController> _controller;
  AnimatorState _state;
  std::shared_ptr<const ClipBinding> _binding;
  float _time = 0;
  bool _entered = false;
  /// The events at time 0 are still to be sent.
  bool _atStart = false;
  /// Counts the states entered, to notice one that is played from within an event.
  unsigned _entries = 0;
};

}  // namespace vexa
