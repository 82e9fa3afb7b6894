#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "core/kq.h"

namespace kq {

/// A binary heap with the least item in front. Equal items come out in no promised order.
template <class T, class Less = std::less<T>>
class KQPriorityQueue {
 public:
  explicit KQPriorityQueue(int capacity = 0) { _queue.reserve(std::max(capacity, 4)); }

  void Enqueue(T item) {
    _queue.push_back(std::move(item));
    ShiftUp(_queue.size() - 1);
  }

  /// Each gives the default of T when the queue is empty.
  T Peek() const { return isEmpty() ? T() : _queue.front(); }
  T Dequeue() {
    if (isEmpty()) return T();
    std::swap(_queue.front(), _queue.back());
    T least = std::move(_queue.back());
    _queue.pop_back();
    ShiftDown(0);
    return least;
  }

  /// For a queued handle whose object has become less, or greater.
  void SortUp(const T& item) { ShiftUp(PositionOf(item)); }
  void SortDown(const T& item) { ShiftDown(PositionOf(item)); }

  void Clear() { _queue.clear(); }
  bool isEmpty() const { return _queue.empty(); }
  int count() const { return static_cast<int>(_queue.size()); }

 private:
  std::size_t PositionOf(const T& item) const {
    return std::find(_queue.begin(), _queue.end(), item) - _queue.begin();
  }

  bool IsLess(std::size_t a, std::size_t b) const {
    return a < _queue.size() && Less()(_queue[a], _queue[b]);
  }

  void ShiftUp(std::size_t at) {
    for (; at > 0 && IsLess(at, (at - 1) / 2); at = (at - 1) / 2) std::swap(_queue[at], _queue[(at - 1) / 2]);
  }

  void ShiftDown(std::size_t at) {
    for (std::size_t least = at;; at = least) {
      if (IsLess(2 * at + 1, least)) least = 2 * at + 1;
      if (IsLess(2 * at + 2, least)) least = 2 * at + 2;
      if (least == at) return;
      std::swap(_queue[at], _queue[least]);
    }
  }

  std::vector<T> _queue;
};

}  // namespace kq
