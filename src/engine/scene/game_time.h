#pragma once

#include <cstdint>

namespace vexa {

/// Time as the current frame sees it, in seconds. "Game time" follows the time scale.
class Time {
 public:
  /// A longer frame advances game time by only this much, so that a stall is not played back at once.
  static constexpr double kLongestFrame = 1.0 / 3;

  /// Game time since the last frame; during a physics step, the step.
  static float Delta() { return _delta; }
  static float UnscaledDelta() { return _unscaledDelta; }
  /// Since the first frame.
  static double Now() { return _now; }
  static double UnscaledNow() { return _unscaledNow; }
  /// Like UnscaledNow, but read from the clock at this very moment.
  static double Real();
  static std::int64_t Frame() { return _frame; }

  static float Scale() { return _scale; }
  /// 0 stops game time. Throws an ArgumentError outside 0 to 100.
  static void SetScale(float scale);

  /// The game time that one physics step covers.
  static float PhysicsStep() { return _physicsStep; }
  static float UnscaledPhysicsStep() { return _scale > 0 ? _physicsStep / _scale : _physicsStep; }
  static void SetPhysicsStep(float seconds);

 private:
  friend class FrameLoop;

  static void Advance();

  static inline float _delta = 0;
  static inline float _unscaledDelta = 0;
  static inline double _now = 0;
  static inline double _unscaledNow = 0;
  static inline std::int64_t _frame = 0;
  static inline float _scale = 1;
  static inline float _physicsStep = 0.02f;
};

}  // namespace vexa
