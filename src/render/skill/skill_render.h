#pragma once

#include <deque>
#include <optional>

#include "core/kq.h"
#include "engine/anim/rig/camera_rig.h"
#include "engine/anim/skeleton/skeleton.h"
#include "engine/anim/timeline/director.h"
#include "engine/base/registry/live.h"
#include "engine/gfx/camera.h"

namespace kq {

/// The event's type, its parameter, and its object if it has one.
using CallBackTimelineFinish =
    Callback<"CallBackTimelineFinish", void(const std::string&, const std::string&, Ref<SceneObject>),
             "value1, value2, anchor">;

/// One clip of an EventRecordTrack. Times are seconds from the start of the phase.
struct EventRecord {
  float time = 0;
  float duration = 0;
  std::string eventType;
  std::string eventParam;
  Ref<SceneObject> anchor;
};

struct PhaseData {
  std::string name;
  /// -1 for a phase that loops.
  float duration = 0;
  WrapMode mode = WrapMode::Default;
  /// None when the timeline has an empty track. Hot code holds the list itself.
  std::optional<Live<std::vector<EventRecord>>> events;
};

/// Shows one skill. Its template has a child "TLs" with a Director for each phase, the anchors "EffectPos"
/// and "TargetPos", and may have a figure "Skelo" and "CMs/CM_Original".
///
/// It reports each timed event, at most one a frame, and leaves it to the game to chain phases on
/// "playNextPhase" and to end the skill. A phase that it lacks is an ArgumentError.
class SkillRender final : public Component {
 public:
  Ref<SkeletonAnimation> skelo() const;
  void SetEventCallBack(CallBackTimelineFinish eventCallBack);

  /// The map itself, which hot code may change.
  const Live<OrderedMap<std::string, PhaseData>>& GetPhaseDatas() const;
  PhaseData GetPhaseData(const std::string& phaseName) const;
  /// In order of time. `ignorePlayNext` leaves the chaining events out.
  std::optional<std::vector<EventRecord>> GetEvents(const std::string& phaseName, bool ignorePlayNext) const;

  void Play(const std::string& phaseName, bool ignorePlayNext = false);
  /// The first phase.
  void StartTL();
  /// The phases of "A;B;C" in turn. "-1" finishes at once; none means the first phase, and never finishes.
  void StartTL(const std::optional<std::string>& phasesStr, Action<> finished);
  /// In turn, without their chaining events.
  void StartTL(const std::vector<std::string>& phases);
  void PlayAll();

  /// Stops the current phase and returns the figure to "idle".
  void Stop();
  void Stop(const std::string& phaseName);
  /// Ends the skill. A chain that is under way goes on all the same.
  void OnAllFinish();
  /// Only reports "allFinish".
  void ForceAllFinish();

  void FlipEffect(bool flip);
  void FlipSkelo(bool flip);
  void FlipAll(bool flip);

  /// Puts "CM_Original" where the camera is, so that a phase can cut back to it.
  void SetCMOriginal();
  void SetCMOriginal(const Ref<Camera>& camera);

 private:
  void OnWake() override;
  void OnFrame() override;

  void Initial();
  void IndexPhase(SceneObject& phase);
  void BindCameraTrack(Director& director);
  Director& DirectorOf(const std::string& phaseName) const;
  void PlayChain(const std::vector<std::string>& phases, bool ignorePlayNext, Action<> finished);

  Ref<SkeletonAnimation> _skelo;
  Ref<Transform> _effectPos;
  Ref<Transform> _targetPos;
  Ref<VirtualCamera> _cmOriginal;
  OrderedMap<std::string, Ref<Director>> _tls;
  Live<OrderedMap<std::string, PhaseData>> _phaseDatas;
  Ref<Director> _currentTL;
  CallBackTimelineFinish _eventCallBack;

  float _currentTime = 0;
  std::deque<EventRecord> _currentEventQueue;
  /// The next to fire. Games rely on its outliving its phase: it then fires by the next one's clock.
  std::optional<EventRecord> _currentEvent;
};

/// A skill of one timeline, whose target, "_Target/PlaceHolder", is swapped for a given figure.
class TimelineSkill final : public Component {
 public:
  static inline bool testOpenTimelineSkill = true;

  void Play();
  void Play(const Ref<SkeletonData>& data);
  float GetDuration() const;

 private:
  void OnWake() override;

  Ref<SkeletonAnimation> ReplaceTarget(const Ref<SkeletonData>& data);
  void BindTracks(const Ref<SkeletonAnimation>& target);

  Ref<Director> _director;
  Ref<Transform> _target;
  Ref<SkeletonAnimation> _targetSkelo;
};

}  // namespace kq
