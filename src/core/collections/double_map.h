#pragma once

#include <vector>

#include "core/kq.h"
#include "engine/base/ordered_map.h"

namespace kq {

/// Pairs that can be found from either side, in the order of adding. No key and no value occurs twice.
template <class K, class V>
class DoubleMap {
 public:
  explicit DoubleMap(int capacity = 0) {
    _kv.reserve(std::max(capacity, 0));
    _vk.reserve(std::max(capacity, 0));
  }

  /// Does nothing when either is null or already there.
  void Add(const K& key, const V& value) {
    if (IsNull(key) || IsNull(value) || ContainsKey(key) || ContainsValue(value)) return;
    _kv.Set(key, value);
    _vk.Set(value, key);
  }

  /// Each gives the default when there is no such pair.
  V GetValueByKey(const K& key) const { return ContainsKey(key) ? *_kv.Find(key) : V(); }
  K GetKeyByValue(const V& value) const { return ContainsValue(value) ? *_vk.Find(value) : K(); }

  void RemoveByKey(K key) {
    if (const V* value = _kv.Find(key)) _vk.Erase(*value);
    _kv.Erase(key);
  }
  void RemoveByValue(const V& value) {
    if (const K* key = _vk.Find(value)) RemoveByKey(*key);
  }
  void Clear() { *this = DoubleMap(); }

  bool ContainsKey(const K& key) const { return _kv.Contains(key); }
  bool ContainsValue(const V& value) const { return _vk.Contains(value); }
  /// The two need not belong to the same pair.
  bool Contains(const K& key, const V& value) const { return ContainsKey(key) && ContainsValue(value); }

  /// The action must not change the map.
  void ForEach(const Action<const K&, const V&>& action) const {
    for (const auto& [key, value] : _kv) action(key, value);
  }
  std::vector<K> Keys() const { return KeysOf(_kv); }
  std::vector<V> Values() const { return KeysOf(_vk); }

 private:
  template <class T>
  static bool IsNull(const T& item) {
    if constexpr (requires { *item; }) return !item;
    return false;
  }

  template <class A, class B>
  static std::vector<A> KeysOf(const OrderedMap<A, B>& map) {
    std::vector<A> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
  }

  OrderedMap<K, V> _kv;
  OrderedMap<V, K> _vk;
};

}  // namespace kq
