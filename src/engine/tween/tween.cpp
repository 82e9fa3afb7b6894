/*
 * Moves values over time, frame by frame. A tween's constructor registers its id with one shared
 * runner, which in the Tweens phase adds the frame's time to it and calls Seek. Seek guards Play,
 * which turns the time into a loop pass and a share of it for ShowPass to ease and hand to the
 * virtual Show. A Sequence is itself such a tween, whose Show seeks its steps forward or backward;
 * a step has its parent set, so the runner leaves it alone. A step's settings must be made before
 * it joins, since Insert reads its length once.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/base/immortal.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace vexa {
namespace {

/// Frame times are floats, whose sum may fall just short of a duration that they should reach.
constexpr double kSlack = 1e-5;
/// When one frame spans more loops than this, the earlier ones are skipped. Even, to keep a yoyo's direction.
constexpr std::int64_t kMostPassesAtOnce = 64;

double NotNegative(float seconds) {
  return seconds > 0 ? seconds : 0;
}

/// Takes no time and changes nothing: the carrier of a callback in a sequence.
class Moment final : public Tween {
 public:
  Moment() : Tween(nullptr, 0, Ease::Linear) {}

 private:
  void Show(float) override {}
};

}  // namespace

/// Moves every tween that no sequence has taken, in the order of making.
class TweenRunner {
 public:
  TweenRunner() {
    FrameLoop::On(Phase::Tweens).Add({this, &TweenRunner::Step});
    FrameLoop::Ended().Add({this, &TweenRunner::DiscardAll});
  }

  void Add(const Tween& tween) { _running.push_back(tween.Id()); }

 private:
  // A tween that is gone or that a sequence drives gives null, so Step neither moves nor keeps it.
  static Tween* Find(ObjectId id) {
    auto* tween = static_cast<Tween*>(id.Find());
    return tween && tween->_parent == ObjectId() ? tween : nullptr;
  }

  void Step() {
    // Those that callbacks make meanwhile wait for the next frame.
    for (std::size_t i = 0, count = _running.size(); i < count; ++i) {
      // Indexed, because a callback may add a tween and make the vector reallocate.
      if (Tween* tween = Find(_running[i])) Advance(*tween);
    }
    std::erase_if(_running, [](ObjectId id) { return !Find(id); });
  }

  static void Advance(Tween& tween) {
    // The time that led up to its first frame passed before the tween was made.
    if (tween._firstFrame != Time::Frame())
      tween._elapsed += tween._realTime ? Time::UnscaledDelta() : Time::Delta();
    tween.Seek(tween._elapsed);
  }

  void DiscardAll() {
    for (const ObjectId id : std::exchange(_running, {})) {
      if (Tween* tween = Find(id)) Tween::Kill(tween->WhenKilled(nullptr));
    }
  }

  std::vector<ObjectId> _running;
};

Tween::Tween(const Ref<EngineObject>& owner, float seconds, Ease ease)
    : _owner(owner.Id()), _seconds(NotNegative(seconds)), _ease(ease), _firstFrame(Time::Frame()) {
  Immortal<TweenRunner>().Add(*this);
}

void Tween::Kill(const Ref<Tween>& tween, bool complete) {
  Tween* victim = tween.Get();
  if (!victim) return;
  // The flag covers a setter that, during this Seek, kills the tween with `complete` again: the
  // inner call then destroys it instead of seeking without end.
  if (complete && std::isfinite(victim->Length()) && !std::exchange(victim->_skippingToEnd, true))
    victim->Seek(victim->Length());
  DestroyNow(victim);
}

Ref<Tween> Tween::WithEase(Ease ease) {
  _ease = ease;
  _curve.reset();
  return this;
}

Ref<Tween> Tween::WithCurve(Curve curve) {
  _curve = std::move(curve);
  return this;
}

Ref<Tween> Tween::WithDelay(float seconds) {
  _delay = NotNegative(seconds);
  return this;
}

Ref<Tween> Tween::WithLoops(int count, LoopMode mode) {
  _loops = count < 0 ? kForever : std::max(count, 1);
  _loopMode = mode;
  return this;
}

Ref<Tween> Tween::InRealTime(bool realTime) {
  _realTime = realTime;
  return this;
}

Ref<Tween> Tween::WhenComplete(Action<> callback) {
  _onComplete = std::move(callback);
  return this;
}

Ref<Tween> Tween::WhenKilled(Action<> callback) {
  _onKilled = std::move(callback);
  return this;
}

void Tween::Teardown() {
  if (!_complete) Guarded(_onKilled);
}

double Tween::Length() const {
  return _loops == kForever ? INFINITY : _delay + _seconds * _loops;
}

void Tween::Seek(double time) {
  if (IsDying()) return;
  if (IsOrphan() || !Guarded([&] { Play(time - _delay); })) return DestroyNow(this);
  const bool atEnd = time + kSlack >= Length();
  // Only a change of state counts. When a sequence goes back, the flag clears, so the step can
  // complete and call back again.
  if (IsDying() || atEnd == _complete) return;
  // Set before Complete destroys the tween, or Teardown would report a kill.
  _complete = atEnd;
  if (atEnd) Complete();
}

void Tween::Play(double sinceDelay) {
  const double reach = sinceDelay + kSlack;
  if (reach < 0) {
    // `_begun` stays set, so a replay keeps the start value that was read first.
    if (!std::exchange(_reached, false)) return;
    _pass = 0;
    ShowPass(0, 0);
    return Rewind();
  }
  _reached = true;
  if (!std::exchange(_begun, true)) Begin();

  const std::int64_t lastPass = _loops == kForever ? INT32_MAX : _loops - 1;
  // With 3 loops of 0.5 s, 1.2 s after the delay gives pass 2 and share 0.4; at 1.5 s the count is
  // 3, so the pass stays 2 and the share is 1.
  const double passes = _seconds > 0 ? std::min(reach / _seconds, lastPass + 1.0) : std::max(_loops, 0);
  const std::int64_t pass = std::min(static_cast<std::int64_t>(passes), lastPass);
  // Leaves 1 to 64 passes to the loop: going from pass 0 to 200 skips 199 / 64 * 64 = 192 and
  // shows 192 to 199.
  if (pass > _pass) _pass += (pass - _pass - 1) / kMostPassesAtOnce * kMostPassesAtOnce;
  while (_pass < pass && !IsDying()) {
    ShowPass(_pass++, 1);
    if (_loopMode == LoopMode::Restart) Rewind();
  }
  _pass = pass;

  const bool finished = passes >= lastPass + 1.0;
  const double share = finished || _seconds == 0 ? 1 : sinceDelay / _seconds - static_cast<double>(pass);
  ShowPass(pass, std::clamp(static_cast<float>(share), 0.0f, 1.0f));
}

void Tween::ShowPass(std::int64_t pass, float share) {
  if (IsDying() || IsOrphan()) return;
  // Mirrored before easing, so the way back retraces the same eased values.
  if (_loopMode == LoopMode::Yoyo && pass % 2 == 1) share = 1 - share;
  Show(_curve ? _curve->Evaluate(share) : Evaluate(_ease, share));
}

void Tween::Complete() {
  // Gone before the callback, which may well start its successor. A sequence may need its steps again.
  if (_parent == ObjectId()) DestroyNow(this);
  if (!IsOrphan()) Guarded(_onComplete);
}

Ref<Sequence> Sequence::Create(const Ref<EngineObject>& owner) {
  return new Sequence(owner);
}

Ref<Sequence> Sequence::Then(const Ref<Tween>& step) {
  return Insert(*step, _seconds);
}

Ref<Sequence> Sequence::Alongside(const Ref<Tween>& step) {
  return Insert(*step, _steps.empty() ? 0 : _steps.back().start);
}

Ref<Sequence> Sequence::ThenWait(float seconds) {
  return Then(Make<Moment>()->WithDelay(seconds));
}

Ref<Sequence> Sequence::ThenCall(Action<> callback) {
  return Then(Make<Moment>()->WhenComplete(std::move(callback)));
}

Ref<Sequence> Sequence::Insert(Tween& step, double start) {
  if (_begun || _parent != ObjectId()) throw ArgumentError("this sequence can no longer be changed");
  if (step._begun || step._parent != ObjectId() || &step == this)
    throw ArgumentError("a step must be a new tween that belongs to no sequence");
  if (step._loops == kForever) throw ArgumentError("a step of a sequence cannot be endless");
  step._parent = Id();
  _steps.push_back({step, start});
  _seconds = std::max(_seconds, start + step.Length());
  return this;
}

void Sequence::Show(float progress) {
  const double time = std::max(progress, 0.0f) * _seconds;
  if (time < std::exchange(_shownTime, time)) return RunBackward(time);
  RunForward(time);
}

void Sequence::Rewind() {
  _shownTime = 0;
  // -1 lies before every start, so even a call at time 0 is undone and fires again in the next
  // loop.
  RunBackward(-1);
}

void Sequence::RunForward(double time) {
  for (const Step& step : _steps) {
    Tween* tween = step.tween.Get();
    if (!tween || tween->_complete) continue;
    if (tween->IsOrphan()) return DestroyNow(this);
    tween->Seek(time - step.start);
  }
}

void Sequence::RunBackward(double time) {
  // Later steps first, so that of two that change one value the earlier has the last word.
  for (auto step = _steps.rbegin(); step != _steps.rend(); ++step) {
    Tween* tween = step->tween.Get();
    // Going back to 0.4 with steps at 0 to 1 and 1 to 2 returns the second to its start, then
    // seeks the first to 0.4. Steps that end by that time stay complete.
    if (tween && time + kSlack < step->start + tween->Length()) tween->Seek(time - step->start);
  }
}

void Sequence::Teardown() {
  // Finished steps are kept for a replay until here; unfinished ones report their kill before the
  // sequence does.
  for (const Step& step : _steps) DestroyNow(step.tween);
  Tween::Teardown();
}

}  // namespace vexa
