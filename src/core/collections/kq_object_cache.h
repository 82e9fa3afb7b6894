#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/kq.h"
#include "engine/base/callback.h"

// Pools that hand back exactly what they were given. Hot code has its own, in managed/.
namespace kq {

/// A stack of spare objects.
template <class T>
class KQObjectCache {
 public:
  explicit KQObjectCache(int capacity = 0) { _spares.reserve(capacity > 0 ? capacity : 16); }

  /// The default of T when there is none.
  T Take() {
    if (_spares.empty()) return T();
    T spare = std::move(_spares.back());
    _spares.pop_back();
    return spare;
  }

  void Put(T obj) {
    if (count() == capacity()) _spares.reserve(2 * _spares.size());
    _spares.push_back(std::move(obj));
  }

  void Clear() { _spares.clear(); }

  int count() const { return static_cast<int>(_spares.size()); }
  int capacity() const { return static_cast<int>(_spares.capacity()); }

 private:
  std::vector<T> _spares;
};

/// Spare arrays, by their exact length.
template <class T>
class KQObjectArrayCache {
 public:
  using Array = std::shared_ptr<std::vector<T>>;
  /// Fills an array that had to be made.
  using AllocateDelegate = Action<std::vector<T>&>;

  /// Rounds the length up to a multiple of the alignment. What the allocator throws is logged, and the
  /// result is then null.
  Array Take(int length, const AllocateDelegate& allocator = nullptr, int alignment = 1) {
    if (length < 0) throw ArgumentError("length is out of range");
    const std::size_t step = std::max(alignment, 1);
    const std::size_t aligned = (length + step - 1) / step * step;
    if (const auto pool = _pools.find(aligned); pool != _pools.end() && pool->second.count() > 0) {
      return pool->second.Take();
    }
    Array array = std::make_shared<std::vector<T>>(aligned);
    return Guarded([&] { allocator(*array); }) ? array : nullptr;
  }

  void Put(Array array) {
    if (!array) throw ArgumentError("array is null");
    KQObjectCache<Array>& pool = _pools[array->size()];
    pool.Put(std::move(array));
  }

  void Clear() { _pools.clear(); }

 private:
  std::map<std::size_t, KQObjectCache<Array>> _pools;
};

}  // namespace kq
