#pragma once

#include "core/kq.h"

namespace kq {

/// From `start` to start + length, both included. A change that would make the length negative is logged
/// and leaves it as it was.
template <class T>
class KQRange {
 public:
  KQRange() = default;
  KQRange(T start, T end) { Set(start, end); }

  T length() const { return _length; }
  void set_length(T length);
  T end() const;
  void set_end(T end);
  void Set(T start, T end);

  /// Does not clamp t. Whole numbers are rounded, a half to the even distance from the start.
  T Lerp(float t) const;
  bool Contains(T val) const;

  T start = 0;

 private:
  T _length = 0;
};

using KQRangeFloat = KQRange<float>;
using KQRangeInt = KQRange<int>;

}  // namespace kq
