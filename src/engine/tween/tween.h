#pragma once

#include <optional>
#include <vector>

#include "engine/base/callback.h"
#include "engine/base/error.h"
#include "engine/base/math/curve.h"
#include "engine/tween/ease.h"

namespace vexa {

enum class LoopMode {
  Restart,
  /// Every second pass runs backwards.
  Yoyo,
};

/// A change spread over time; motions.h makes them.
///
///     _slide = TweenLocalPosition(panel, rest, 0.3f)->WithEase(Ease::OutBack)->WhenComplete({this,
///     &Door::Shut}); Tween::Kill(_slide);
///
/// A tween runs from the frame it is made in, and reads its start value when its delay has passed. It is
/// destroyed when it completes, is killed or loses its owner, so a Ref to it is true just while it runs.
/// Callbacks may kill and destroy anything; what they throw is logged.
class Tween : public EngineObject {
 public:
  static constexpr int kForever = -1;

  /// A missing tween is ignored. With `complete` it first jumps to its end, if it has one, and completes.
  static void Kill(const Ref<Tween>& tween, bool complete = false);

  // Settings, to be made before the tween first moves and before it joins a sequence.
  Ref<Tween> WithEase(Ease ease);
  /// The curve maps the share of the time to the share of the way.
  Ref<Tween> WithCurve(Curve curve);
  /// Waits once, not in each loop.
  Ref<Tween> WithDelay(float seconds);
  Ref<Tween> WithLoops(int count, LoopMode mode = LoopMode::Restart);
  /// Ignores the time scale.
  Ref<Tween> InRealTime(bool realTime = true);
  Ref<Tween> WhenComplete(Action<> callback);
  /// For every end other than completion.
  Ref<Tween> WhenKilled(Action<> callback);

 protected:
  /// An owner that was never set means none.
  Tween(const Ref<EngineObject>& owner, float seconds, Ease ease);

  /// Reads the start value.
  virtual void Begin() {}
  /// Takes the eased share of one pass.
  virtual void Show(float progress) = 0;
  /// Between two passes of a restarting loop.
  virtual void Rewind() {}

  void Teardown() override;

 private:
  friend class Sequence;
  friend class TweenRunner;

  /// With delay and loops; infinite for an endless tween.
  double Length() const;
  bool IsOrphan() const { return _owner != ObjectId() && !_owner.Find(); }
  /// Goes to that time since the tween was made, in either direction. What a getter or a setter throws is
  /// logged and kills the tween.
  void Seek(double time);
  void Play(double sinceDelay);
  void ShowPass(std::int64_t pass, float share);
  void Complete();

  ObjectId _owner;
  double _seconds;
  double _delay = 0;
  int _loops = 1;
  LoopMode _loopMode = LoopMode::Restart;
  Ease _ease;
  std::optional<Curve> _curve;
  bool _realTime = false;
  Action<> _onComplete;
  Action<> _onKilled;

  std::int64_t _firstFrame;
  double _elapsed = 0;
  std::int64_t _pass = 0;
  bool _begun = false;
  /// False again once a sequence has gone back to before it.
  bool _reached = false;
  bool _complete = false;
  bool _skippingToEnd = false;
  /// The sequence that drives it, if any.
  ObjectId _parent;
};

/// Tweens, waits and calls on one time line, itself a tween: its ease, linear by default, bends that line.
/// It is killed when the owner of a step that has yet to finish is gone.
class Sequence final : public Tween {
 public:
  static Ref<Sequence> Create(const Ref<EngineObject>& owner = nullptr);

  /// Takes the tween over. Throws an ArgumentError for one that is endless, has begun or has been taken.
  Ref<Sequence> Then(const Ref<Tween>& step);
  /// Like Then, but it starts together with the step before.
  Ref<Sequence> Alongside(const Ref<Tween>& step);
  Ref<Sequence> ThenWait(float seconds);
  Ref<Sequence> ThenCall(Action<> callback);

 private:
  struct Step {
    Ref<Tween> tween;
    double start;
  };

  explicit Sequence(const Ref<EngineObject>& owner) : Tween(owner, 0, Ease::Linear) {}

  void Show(float progress) override;
  void Rewind() override;
  void Teardown() override;

  Ref<Sequence> Insert(Tween& step, double start);
  void RunForward(double time);
  void RunBackward(double time);

  /// In order of their starts.
  std::vector<Step> _steps;
  double _shownTime = 0;
};

}  // namespace vexa
