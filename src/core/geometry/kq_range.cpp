/*
 * Computes on a range kept as a start and a length, so the end is derived and moving `start`
 * shifts it too. Set goes through set_end, and that through set_length, which checks the length
 * before storing it.
 */
#include "core/geometry/kq_range.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

/// In which sums cannot overflow.
template <class T>
using Wide = std::conditional_t<std::is_integral_v<T>, std::int64_t, T>;

template <class T>
void DescribeRange(ClassBuilder<KQRange<T>>& type) {
  using Self = KQRange<T>;
  type.template Constructor<>();
  type.template Constructor<T, T>({"start", "end"});
  type.Field("start", &Self::start);
  type.Field("length", &Self::length, &Self::set_length);
  type.Property("end", &Self::end, &Self::set_end);
  type.Method("Set", &Self::Set, {"start", "end"});
  type.Method("Lerp", &Self::Lerp, {"t"});
  type.Method("Contains", &Self::Contains, {"val"});
}

}  // namespace

template <class T>
void KQRange<T>::set_length(T length) {
  if (length < 0) return Log::Error("length can not less than zero");
  _length = length;
}

template <class T>
T KQRange<T>::end() const {
  return static_cast<T>(Wide<T>{start} + _length);
}

template <class T>
void KQRange<T>::set_end(T end) {
  if (end < start) return Log::Error("end can not less than start");
  // For int, a difference too large for the type turns negative in the cast, and set_length
  // rejects it: -2000000000 to 2000000000 is 4000000000, which becomes -294967296.
  set_length(static_cast<T>(Wide<T>{end} - start));
}

template <class T>
void KQRange<T>::Set(T start, T end) {
  // Must come first, since set_end measures the length from the new start.
  this->start = start;
  set_end(end);
}

template <class T>
T KQRange<T>::Lerp(float t) const {
  const float distance = static_cast<float>(_length) * t;
  if constexpr (std::is_integral_v<T>) {
    // The distance is rounded, not the sum: start 1, length 5 and t 0.5 give 2.5, which becomes 2,
    // so the result is 3.
    return static_cast<T>(Wide<T>{start} + static_cast<T>(std::llrint(distance)));
  } else {
    return start + distance;
  }
}

template <class T>
bool KQRange<T>::Contains(T val) const {
  return start <= val && val <= Wide<T>{start} + _length;
}

template class KQRange<float>;
template class KQRange<int>;

KQ_DESCRIBE(KQRangeFloat) {
  DescribeRange(type);
}

KQ_DESCRIBE(KQRangeInt) {
  DescribeRange(type);
}

}  // namespace kq
