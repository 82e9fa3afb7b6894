#pragma once

#include <cstdint>

#include "engine/base/math/vector.h"

namespace vexa {

/// The main thread's shared generator. One seed gives one sequence on every platform. Not for secrets.
class Random {
 public:
  /// Until this is called the seed differs from run to run.
  static void Seed(int seed);

  /// From 0 to 1, both included.
  static float Unit();
  /// Both ends included.
  static float Range(float min, float max);
  /// `max` excluded; `min` when the two are equal.
  static int Range(int min, int max);
  static Vector3 InsideUnitSphere();
};

/// Smooth noise from 0 to 1, which is 0.5 at whole coordinates and repeats every 256.
float PerlinNoise(float x, float y);

}  // namespace vexa
