#include "engine/base/math/random.h"

#include <random>

namespace vexa {
namespace {

std::uint64_t Mix(std::uint64_t bits) {
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9u;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EBu;
  return bits ^ bits >> 31;
}

std::uint64_t& State() {
  static std::uint64_t state = std::random_device()();
  return state;
}

std::uint32_t Next() {
  return static_cast<std::uint32_t>(Mix(State() += 0x9E3779B97F4A7C15u) >> 32);
}

/// How far the offset goes along the gradient of one lattice point.
float Slope(int column, int row, Vector2 offset) {
  constexpr Vector2 gradients[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  return Dot(gradients[Mix((column & 255) << 8 | (row & 255) | 1 << 16) & 7], offset);
}

float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

void Random::Seed(int seed) {
  State() = static_cast<std::uint32_t>(seed);
}

float Random::Unit() {
  return static_cast<float>(Next() >> 8) / 0xFFFFFF;
}

float Random::Range(float min, float max) {
  return std::clamp(Lerp(min, max, Unit()), std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
  const auto span = static_cast<std::uint64_t>(std::abs(std::int64_t{max} - min));
  const auto step = static_cast<std::int64_t>(Next() * span >> 32);
  return static_cast<int>(max < min ? min - step : min + step);
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (SquaredLength(point) <= 1) return point;
  }
}

float PerlinNoise(float x, float y) {
  const Vector2 point{Repeat(x, 256), Repeat(y, 256)};
  const int column = static_cast<int>(point.x);
  const int row = static_cast<int>(point.y);
  const float u = point.x - static_cast<float>(column);
  const float v = point.y - static_cast<float>(row);
  const float below = Lerp(Slope(column, row, {u, v}), Slope(column + 1, row, {u - 1, v}), Fade(u));
  const float above =
      Lerp(Slope(column, row + 1, {u, v - 1}), Slope(column + 1, row + 1, {u - 1, v - 1}), Fade(u));
  return Clamp01(0.5f + Lerp(below, above, Fade(v)) / 2);
}

}  // namespace vexa
