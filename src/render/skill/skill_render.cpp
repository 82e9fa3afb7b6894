/*
 * Plays a skill as a set of phases, each a Director under "TLs", and reports their timed events
 * through one callback. Waking indexes the phases by name into _tls and _phaseDatas. Play then
 * reads the phase's events into a queue and starts its director, and OnFrame moves a clock on and
 * hands out what is due. Longer runs go through PlayChain, which builds a Sequence that calls Play
 * and waits out each phase. TimelineSkill stands apart: it puts a new figure in a placeholder's
 * stead, binds the tracks to it and only then plays its one director.
 */
#include "render/skill/skill_render.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/scene/game_time.h"
#include "engine/tween/tween.h"
#include "render/tracks/event_record_track.h"

namespace kq {
namespace {

/// The figure's track on which a TimelineSkill plays its target's animations.
constexpr int kTargetTrack = 2;

// Null covers both a missing child and a child without the component, so a caller needs one test
// for an optional part.
template <class T>
Ref<T> ComponentAt(const Transform& root, std::string_view path) {
  const Ref<Transform> child = root.Find(path);
  return child ? child->Object().GetComponent<T>() : nullptr;
}

/// Visits the tracks of class T. An empty track ends the walk, and the result is then false.
template <class T, class F>
bool ForEachTrack(const Director& director, F visit) {
  // No timeline counts as a complete walk: GetEvents then gives an empty list, not none.
  if (!director.timeline) return true;
  for (const std::shared_ptr<Track>& track : director.timeline->tracks) {
    // Tracks before the empty one have been visited by now, and what `visit` did to them stays
    // done.
    if (!track) return false;
    if (auto* match = dynamic_cast<T*>(track.get())) visit(*match);
  }
  return true;
}

// Without a main camera, or without a CameraBrain on it, the tracks are bound to null.
void BindToMainCamera(Director& director) {
  const Ref<CameraBrain> brain =
      Camera::Main() ? Camera::Main()->Object().GetComponent<CameraBrain>() : nullptr;
  ForEachTrack<CameraTrack>(director, [&](const CameraTrack& track) { director.Bind(track, brain); });
}

// Loops "idle" on track 0. A figure whose data has no such animation is left as it is.
void Idle(SkeletonAnimation& figure) {
  if (figure.Data() && figure.Data()->HasAnimation("idle")) figure.SetAnimation(0, "idle", true);
}

// The result refers into the map, so it holds only as long as the entry does.
template <class V>
const V& PhaseIn(const OrderedMap<std::string, V>& phases, const std::string& name) {
  const V* found = phases.Find(name);
  if (!found) throw ArgumentError(fmt::format("the skill has no phase \"{}\"", name));
  return *found;
}

}  // namespace

void SkillRender::OnWake() {
  KQ_PATCHABLE(void, this);
  const Transform& root = GetTransform();
  _skelo = ComponentAt<SkeletonAnimation>(root, "Skelo");
  _effectPos = root.Find("EffectPos");
  _targetPos = root.Find("TargetPos");
  _cmOriginal = ComponentAt<VirtualCamera>(root, "CMs/CM_Original");

  const Ref<Transform> phases = root.Find("TLs");
  if (!phases) throw Error("a skill needs a child \"TLs\"");
  // A pool wakes a skill again each time that it hands it out.
  _tls.clear();
  _phaseDatas.Edit()->clear();
  for (const Ref<Transform>& phase : phases->CopyChildren()) IndexPhase(phase->Object());
  Initial();
}

// Files one phase under its object's name. The checks come before the entry is written, so a phase
// without a director or with a repeated name never gets into the maps.
void SkillRender::IndexPhase(SceneObject& phase) {
  KQ_PATCHABLE(void, this, phase);
  const std::string& name = phase.Name();
  const Ref<Director> director = phase.GetComponent<Director>();
  if (!director) throw Error(fmt::format("the phase \"{}\" has no director", name));
  // Phases start through Play alone. A director that started itself would not be _currentTL, and
  // OnFrame would report none of its events.
  director->playOnWake = false;
  // This test is why OnWake empties the map first: on a second waking each name would count as a
  // duplicate.
  if (_tls.Contains(name)) throw Error(fmt::format("the skill has two phases called \"{}\"", name));
  // Must come before GetEvents, which finds the director by looking the name up in this map.
  _tls[name] = director;

  // A looping phase has no end to report, hence -1 with WrapMode::Loop. A phase of 2.5 seconds
  // that does not loop gets 2.5 with WrapMode::Default.
  const bool loops = director->endBehaviour == EndBehaviour::Loop;
  std::optional<std::vector<EventRecord>> events = GetEvents(name, false);
  (*_phaseDatas.Edit())[name] = {name, loops ? -1 : static_cast<float>(director->Duration()),
                                 loops ? WrapMode::Loop : WrapMode::Default,
                                 events ? std::optional(Live(std::move(*events))) : std::nullopt};
  BindCameraTrack(*director);
}

// Runs last in OnWake, since it needs _cmOriginal. The camera's pose is copied once here and is
// not followed afterwards.
void SkillRender::Initial() {
  KQ_PATCHABLE(void, this);
  SetCMOriginal(Camera::Main());
}

void SkillRender::BindCameraTrack(Director& director) {
  KQ_PATCHABLE(void, this, director);
  BindToMainCamera(director);
}

Director& SkillRender::DirectorOf(const std::string& phaseName) const {
  KQ_PATCHABLE(Director&, this, phaseName);
  return *PhaseIn(_tls, phaseName);
}

Ref<SkeletonAnimation> SkillRender::skelo() const {
  KQ_PATCHABLE(Ref<SkeletonAnimation>, this);
  return _skelo;
}

// There is one callback, not a list: a second call replaces the first.
void SkillRender::SetEventCallBack(CallBackTimelineFinish eventCallBack) {
  KQ_PATCHABLE(void, this, eventCallBack);
  _eventCallBack = std::move(eventCallBack);
}

// Edits to this map show up in GetPhaseData but do not change what is played: Play reads the
// events from the timeline again, and PlayChain asks the director for its duration.
const Live<OrderedMap<std::string, PhaseData>>& SkillRender::GetPhaseDatas() const {
  KQ_PATCHABLE(decltype(GetPhaseDatas()), this);
  return _phaseDatas;
}

PhaseData SkillRender::GetPhaseData(const std::string& phaseName) const {
  KQ_PATCHABLE(PhaseData, this, phaseName);
  return PhaseIn(*_phaseDatas, phaseName);
}

std::optional<std::vector<EventRecord>> SkillRender::GetEvents(const std::string& phaseName,
                                                               bool ignorePlayNext) const {
  KQ_PATCHABLE(std::optional<std::vector<EventRecord>>, this, phaseName, ignorePlayNext);
  const Director& director = DirectorOf(phaseName);
  std::vector<EventRecord> events;
  const bool whole = ForEachTrack<EventRecordTrack>(director, [&](const EventRecordTrack& track) {
    for (const std::shared_ptr<EventRecordAsset>& clip : track.clips) {
      // An empty clip is merely skipped, while an empty track makes the whole result none.
      if (!clip ||
          (ignorePlayNext && (clip->eventType == "playNextPhase" || clip->eventType == "checkPlayPhase")))
        continue;
      events.push_back({static_cast<float>(clip->start), static_cast<float>(clip->duration), clip->eventType,
                        clip->eventParam, director.Resolve(clip->parentObject).As<SceneObject>()});
    }
  });
  if (!whole) return std::nullopt;
  // Clips arrive grouped by track, so they need sorting. The sort is stable: with starts of 0.5,
  // 0.2 and 0.5 the one at 0.2 comes first and the other two keep their order, which is also the
  // order in which OnFrame reports them.
  std::stable_sort(events.begin(), events.end(),
                   [](const EventRecord& a, const EventRecord& b) { return a.time < b.time; });
  return events;
}

// Switches to a phase from its beginning. An unknown name throws only after the previous phase has
// been stopped and its queue dropped, and then no phase is current.
void SkillRender::Play(const std::string& phaseName, bool ignorePlayNext) {
  KQ_PATCHABLE(void, this, phaseName, ignorePlayNext);
  if (const Ref<Director> previous = std::exchange(_currentTL, nullptr)) previous->Stop();
  // The clock and the queue start afresh, but _currentEvent is left alone. If an event for 1.2
  // seconds is still waiting there, it fires 1.2 seconds into the new phase, and the new phase's
  // own events queue up behind it.
  _currentTime = 0;
  _currentEventQueue.clear();
  // A phase with an empty track has no event list, and so plays without reporting anything.
  for (EventRecord& event : GetEvents(phaseName, ignorePlayNext).value_or(std::vector<EventRecord>())) {
    // Events without a type are listed by GetEvents but not reported. The default type "none" is
    // not empty and does get through.
    if (!event.eventType.empty()) _currentEventQueue.push_back(std::move(event));
  }
  Director& director = DirectorOf(phaseName);
  director.Stop();
  director.Play();
  _currentTL = director;
}

void SkillRender::OnFrame() {
  KQ_PATCHABLE(void, this);
  // The clock moves only while the director plays, so a pause delays the events as well.
  if (!_currentTL || _currentTL->State() != PlayState::Playing) return;
  // One event is taken at a time. With events at 0.1 and 0.12 and frames of 0.25 seconds, the
  // first fires at clock 0.25 and the second a frame later, at 0.5.
  if (!_currentEvent && !_currentEventQueue.empty()) {
    _currentEvent = std::move(_currentEventQueue.front());
    _currentEventQueue.pop_front();
  }
  _currentTime += Time::Delta();
  if (!_currentEvent || _currentEvent->time > _currentTime) return;
  // The slot is emptied before the callback runs, so the callback can start another phase without
  // this event still waiting in it.
  const EventRecord due = *std::exchange(_currentEvent, std::nullopt);
  Guarded([&] { _eventCallBack(due.eventType, due.eventParam, due.anchor); });
}

void SkillRender::StartTL() {
  KQ_PATCHABLE(void, this);
  // With no phases at all, the lookup in Play ends in an ArgumentError.
  Play(_tls.empty() ? "" : std::string(_tls.begin()->first));
}

void SkillRender::StartTL(const std::optional<std::string>& phasesStr, Action<> finished) {
  KQ_PATCHABLE(void, this, phasesStr, finished);
  if (!phasesStr) return StartTL();
  if (*phasesStr == "-1") return finished();
  // Trailing separators are cut off first, so "A;B;;" is split as "A;B". If there is nothing but
  // separators, the search gives npos, which wraps to 0 when 1 is added, and an empty text is
  // split.
  const std::vector<std::string_view> names =
      text::Split(std::string_view(*phasesStr).substr(0, phasesStr->find_last_not_of(';') + 1), ';');
  // The names are views into phasesStr. They are copied into strings here, as PlayChain takes.
  PlayChain({names.begin(), names.end()}, false, std::move(finished));
}

void SkillRender::StartTL(const std::vector<std::string>& phases) {
  KQ_PATCHABLE(void, this, phases);
  PlayChain(phases, true, nullptr);
}

// Keeps the chaining events, unlike the overload of StartTL that takes a list, so the callback
// still hears "playNextPhase" while the chain itself moves on.
void SkillRender::PlayAll() {
  KQ_PATCHABLE(void, this);
  std::vector<std::string> names;
  for (const auto& [name, director] : _tls) names.push_back(name);
  PlayChain(names, false, nullptr);
}

// Lays the phases end to end by their durations: with A of 1.5 seconds and B of 2, A starts at 0,
// B at 1.5, and `finished` follows at 3.5. A looping phase counts with its director's duration,
// not with the -1 of its PhaseData. No field holds the chain, so neither Stop nor OnAllFinish can
// end it.
void SkillRender::PlayChain(const std::vector<std::string>& phases, bool ignorePlayNext, Action<> finished) {
  KQ_PATCHABLE(void, this, phases, ignorePlayNext, finished);
  // An unknown name must not leave the first half of the chain running.
  for (const std::string& name : phases) DirectorOf(name);
  const Ref<Sequence> chain = Sequence::Create(this);
  for (const std::string& name : phases) {
    // The name is captured by value, because the call runs after this loop and its list may be
    // gone.
    chain->ThenCall({this, [this, name, ignorePlayNext] { Play(name, ignorePlayNext); }});
    chain->ThenWait(static_cast<float>(DirectorOf(name).Duration()));
  }
  chain->WhenComplete(std::move(finished));
}

// Leaves _currentTL, the clock and the queue as they are; OnAllFinish is the one that lets go of
// the phase.
void SkillRender::Stop() {
  KQ_PATCHABLE(void, this);
  if (_currentTL) _currentTL->Stop();
  if (_skelo) Idle(*_skelo);
}

// Touches only the director. The figure does not go back to "idle", even if this is the current
// phase.
void SkillRender::Stop(const std::string& phaseName) {
  KQ_PATCHABLE(void, this, phaseName);
  DirectorOf(phaseName).Stop();
}

void SkillRender::OnAllFinish() {
  KQ_PATCHABLE(void, this);
  _currentTime = 0;
  // With _currentTL cleared, the Stop below has only the figure left to reset. Events still queued
  // stay unreported, since OnFrame does nothing without a current phase and Play clears them.
  if (const Ref<Director> last = std::exchange(_currentTL, nullptr)) last->Stop();
  Stop();
}

// Stops nothing by itself; whoever receives the callback has to end the skill.
void SkillRender::ForceAllFinish() {
  KQ_PATCHABLE(void, this);
  _eventCallBack("allFinish", "", nullptr);
}

void SkillRender::FlipEffect(bool flip) {
  KQ_PATCHABLE(void, this, flip);
  if (!_effectPos || !_targetPos)
    throw MissingObjectError("a skill needs the children \"EffectPos\" and \"TargetPos\" to be flipped");
  // Half a turn about y takes a child at x = 1 to x = -1, and reverses its z too. The angles are
  // set, not added, so repeating a call changes nothing, and a rotation given in the template is
  // lost.
  const Vector3 angles{0, flip ? 180.0f : 0.0f, 0};
  _effectPos->SetLocalEulerAngles(angles);
  _targetPos->SetLocalEulerAngles(angles);
}

void SkillRender::FlipSkelo(bool flip) {
  KQ_PATCHABLE(void, this, flip);
  // The scale is set to 1 or -1 outright, which drops any other scaleX the figure had.
  if (_skelo) _skelo->scaleX = flip ? -1 : 1;
}

void SkillRender::FlipAll(bool flip) {
  KQ_PATCHABLE(void, this, flip);
  // Goes first and throws if an anchor is missing, in which case the figure is not flipped either.
  FlipEffect(flip);
  FlipSkelo(flip);
}

void SkillRender::SetCMOriginal() {
  KQ_PATCHABLE(void, this);
  SetCMOriginal(Camera::Main());
}

void SkillRender::SetCMOriginal(const Ref<Camera>& camera) {
  KQ_PATCHABLE(void, this, camera);
  if (!_cmOriginal || !camera) return;
  _cmOriginal->GetTransform().SetPosition(camera->GetTransform().Position());
  _cmOriginal->GetTransform().SetRotation(camera->GetTransform().Rotation());
  _cmOriginal->fieldOfView = camera->fieldOfView;
}

// The Director must sit on the same object as this component, for playing, binding and GetDuration
// all go through it.
void TimelineSkill::OnWake() {
  KQ_PATCHABLE(void, this);
  _director = Object().GetComponent<Director>();
  _target = GetTransform().Find("_Target");
  _targetSkelo = ComponentAt<SkeletonAnimation>(GetTransform(), "_Target/PlaceHolder");
}

void TimelineSkill::Play() {
  KQ_PATCHABLE(void, this);
  _director->Play();
}

void TimelineSkill::Play(const Ref<SkeletonData>& data) {
  KQ_PATCHABLE(void, this, data);
  // Binding must precede Play, so that the timeline starts with the new figure on its tracks.
  BindTracks(ReplaceTarget(data));
  Play();
}

float TimelineSkill::GetDuration() const {
  KQ_PATCHABLE(float, this);
  return static_cast<float>(_director->Duration());
}

// Builds a figure that takes over the placeholder's position and facing. The placeholder is
// hidden, not destroyed, so a later call can still read both from it.
Ref<SkeletonAnimation> TimelineSkill::ReplaceTarget(const Ref<SkeletonData>& data) {
  KQ_PATCHABLE(Ref<SkeletonAnimation>, this, data);
  if (!data || !_targetSkelo)
    throw MissingObjectError("replacing a skill's target needs skeleton data and \"_Target/PlaceHolder\"");
  Ref<SkeletonAnimation> figure = SkeletonAnimation::Create(data, "_Target");
  Transform& place = figure->GetTransform();
  place.SetParent(_target, false);
  place.SetPosition(_targetSkelo->GetTransform().Position());
  figure->scaleX = _targetSkelo->scaleX;
  Idle(*figure);
  _targetSkelo->Object().SetActive(false);
  return figure;
}

void TimelineSkill::BindTracks(const Ref<SkeletonAnimation>& target) {
  KQ_PATCHABLE(void, this, target);
  BindToMainCamera(*_director);
  const bool whole = ForEachTrack<SkeletonTrack>(*_director, [&](SkeletonTrack& track) {
    // Skeleton tracks with another index keep their figure and their clips.
    if (track.trackIndex != kTargetTrack) return;
    _director->Bind(track, target);
    for (const std::shared_ptr<SkeletonClip>& clip : track.clips) {
      if (!clip) continue;
      clip->data = target->Data();
      // The clip's own name chooses the animation, so it has to match one in the new figure's
      // data.
      clip->animation = clip->name;
    }
  });
  // Comes after the loop, so that the director is rebuilt with the new data and animations. After
  // an empty track it is skipped, though clips before that track have already been changed.
  if (whole) _director->Rebuild();
}

KQ_DESCRIBE(EventRecord) {
  type.InNamespace("Game.Render.skill");
  type.Struct();
  type.Field("time", &EventRecord::time);
  type.Field("duration", &EventRecord::duration);
  type.Field("eventType", &EventRecord::eventType);
  type.Field("eventParam", &EventRecord::eventParam);
  type.Field("anchor", &EventRecord::anchor);
}

KQ_DESCRIBE(PhaseData) {
  type.InNamespace("Game.Render.skill");
  type.Struct();
  type.Field("name", &PhaseData::name);
  type.Field("duration", &PhaseData::duration);
  type.Field("mode", &PhaseData::mode);
  type.Field("events", &PhaseData::events);
}

KQ_DESCRIBE(SkillRender) {
  type.InNamespace("Game.Render.skill");
  type.Base<Component>();
  type.Property("skelo", &SkillRender::skelo);
  type.Method("SetEventCallBack", &SkillRender::SetEventCallBack, {"eventCallBack"});
  type.Method("GetPhaseDatas", &SkillRender::GetPhaseDatas);
  type.Method("GetPhaseData", &SkillRender::GetPhaseData, {"phaseName"});
  type.Method("GetEvents", &SkillRender::GetEvents, {"phaseName", "ignorePlayNext"});
  // The default is repeated here because a pointer to a method carries no default arguments.
  type.Method("Play", &SkillRender::Play, {"phaseName", {"ignorePlayNext", false}});
  // Overload picks the signature; the bare address of an overloaded method would be ambiguous.
  type.Method("StartTL", Overload<>(&SkillRender::StartTL));
  type.Method("StartTL", Overload<const std::optional<std::string>&, Action<>>(&SkillRender::StartTL),
              {"phasesStr", "finished"});
  type.Method("StartTL", Overload<const std::vector<std::string>&>(&SkillRender::StartTL), {"phases"});
  type.Method("PlayAll", &SkillRender::PlayAll);
  type.Method("Stop", Overload<>(&SkillRender::Stop));
  type.Method("Stop", Overload<const std::string&>(&SkillRender::Stop), {"phaseName"});
  type.Method("OnAllFinish", &SkillRender::OnAllFinish);
  type.Method("ForceAllFinish", &SkillRender::ForceAllFinish);
  type.Method("FlipEffect", &SkillRender::FlipEffect, {"flip"});
  type.Method("FlipSkelo", &SkillRender::FlipSkelo, {"flip"});
  type.Method("FlipAll", &SkillRender::FlipAll, {"flip"});
  type.Method("SetCMOriginal", Overload<>(&SkillRender::SetCMOriginal));
  type.Method("SetCMOriginal", Overload<const Ref<Camera>&>(&SkillRender::SetCMOriginal), {"camera"});
}

KQ_DESCRIBE(TimelineSkill) {
  type.Base<Component>();
  // A static member, so this is a plain pointer to one flag that all skills share.
  type.Property("testOpenTimelineSkill", &TimelineSkill::testOpenTimelineSkill);
  type.Method("Play", Overload<>(&TimelineSkill::Play));
  type.Method("Play", Overload<const Ref<SkeletonData>&>(&TimelineSkill::Play), {"data"});
  type.Method("GetDuration", &TimelineSkill::GetDuration);
}

}  // namespace kq
