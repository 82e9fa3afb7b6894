#pragma once

#include <algorithm>
#include <cmath>

namespace vexa {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = kPi / 180;

constexpr float Clamp01(float x) {
  return x > 0 ? std::min(x, 1.0f) : 0;
}

/// Does not clamp t, so that eases may overshoot.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// Where x lies between the two, from 0 to 1.
constexpr float InverseLerp(float from, float to, float x) {
  return from == to ? 0 : Clamp01((x - from) / (to - from));
}

/// x wrapped into [0, length).
inline float Repeat(float x, float length) {
  const float wrapped = x - std::floor(x / length) * length;
  return wrapped < length ? std::max(wrapped, 0.0f) : 0;
}

/// The shortest turn between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

inline bool Approximately(float a, float b) {
  return std::abs(a - b) <= 1e-6f * std::max({std::abs(a), std::abs(b), 1e-30f});
}

}  // namespace vexa
