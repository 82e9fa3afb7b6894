#pragma once

#include <map>

#include "engine/anim/timeline/timeline.h"
#include "engine/base/event.h"

namespace vexa {

enum class PlayState { Stopped, Playing, Paused };

/// What a director does at the end of its timeline.
enum class EndBehaviour {
  /// It stops.
  None,
  /// It goes on playing the last moment.
  Hold,
  Loop,
};

/// How a stretch of time repeats. Hot code knows these numbers.
enum class WrapMode { Default = 0, Loop = 2 };

/// Plays a timeline in game time, in the frame's Animation phase. Its first frame shows the time 0.
/// Disabling it stops it. Any clip or listener may stop, restart or destroy it.
class Director final : public Component {
 public:
  /// From the start, or from where it was paused. Does nothing without a timeline or on an inactive object.
  void Play();
  void Pause();
  void Stop();
  /// Makes the clips' behaviours anew, keeping the time: for after their clips have been changed.
  void Rebuild();

  PlayState State() const { return _state; }
  double CurrentTime() const { return _time; }
  double Duration() const { return timeline ? timeline->Duration() : 0; }

  void Bind(const Track& track, Ref<EngineObject> object);
  Ref<EngineObject> BindingOf(const Track& track) const;
  /// Missing when `references` lacks the slot.
  Ref<EngineObject> Resolve(const SceneSlot& slot) const;

  Ref<Timeline> timeline;
  bool playOnWake = true;
  EndBehaviour endBehaviour = EndBehaviour::None;
  /// By the name of the track.
  std::map<std::string, Ref<EngineObject>> bindings;
  /// By the name of the slot.
  std::map<std::string, Ref<EngineObject>> references;

  Event<Ref<Director>> played;
  Event<Ref<Director>> stopped;

 private:
  struct Graph;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  void Advance();

  std::shared_ptr<Graph> _graph;
  std::map<const Track*, Ref<EngineObject>> _boundInCode;
  Subscription _advancing;
  PlayState _state = PlayState::Stopped;
  double _time = 0;
  bool _shownFirstFrame = false;
};

/// A binding or a reference as the component T: itself, or the T on it if it is a scene object.
template <class T>
Ref<T> BoundAs(const Ref<EngineObject>& bound) {
  if (Ref<T> itself = bound.As<T>()) return itself;
  const Ref<SceneObject> object = bound.As<SceneObject>();
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace vexa
