#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vexa {

/// A map that iterates in the order of insertion; setting a key again keeps its place.
///
/// Small maps are searched entry by entry and larger ones through a hash index. Adding may move the
/// entries, and erasing costs a pass over them.
template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries) Set(entry.first, entry.second);
  }
  OrderedMap(const OrderedMap& other) : _entries(other._entries) { Reindex(); }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void reserve(std::size_t count) { _entries.reserve(count); }
  void clear() { *this = OrderedMap(); }

  /// Null when the key is absent.
  V* Find(const KeyView& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  const V* Find(const KeyView& key) const {
    const std::size_t at = PositionOf(key);
    return at < size() ? &_entries[at].second : nullptr;
  }
  bool Contains(const KeyView& key) const { return PositionOf(key) < size(); }

  V& operator[](const KeyView& key) {
    V* found = Find(key);
    return found ? *found : Append(K(key), V());
  }

  V& Set(K key, V value) {
    V* found = Find(key);
    return found ? *found = std::move(value) : Append(std::move(key), std::move(value));
  }

  bool Erase(const KeyView& key) {
    const std::size_t at = PositionOf(key);
    if (at == size()) return false;
    _entries.erase(begin() + at);
    Reindex();
    return true;
  }

  /// Order counts.
  bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

 private:
  static constexpr std::size_t kLargestUnindexed = 16;

  std::size_t BucketCount() const { return std::bit_ceil(size()) * 2; }

  /// The bucket that holds the key's position plus one, or the empty bucket where it belongs.
  std::uint32_t& BucketOf(const KeyView& key) const {
    const std::size_t mask = BucketCount() - 1;
    std::size_t at = std::hash<KeyView>()(key) * 0x9E3779B97F4A7C15u >> 32 & mask;
    while (_buckets[at] != 0 && !(_entries[_buckets[at] - 1].first == key)) at = (at + 1) & mask;
    return _buckets[at];
  }

  std::size_t PositionOf(const KeyView& key) const {
    if (_buckets) return std::min<std::size_t>(BucketOf(key) - std::size_t{1}, size());
    std::size_t at = 0;
    while (at < size() && !(_entries[at].first == key)) ++at;
    return at;
  }

  V& Append(K&& key, V&& value) {
    const bool outgrowsIndex = std::has_single_bit(size());
    _entries.emplace_back(std::move(key), std::move(value));
    if (size() > kLargestUnindexed) {
      if (outgrowsIndex) {
        Reindex();
      } else {
        BucketOf(_entries.back().first) = static_cast<std::uint32_t>(size());
      }
    }
    return _entries.back().second;
  }

  void Reindex() {
    _buckets.reset();
    if (size() <= kLargestUnindexed) return;
    _buckets = std::make_unique<std::uint32_t[]>(BucketCount());
    for (std::uint32_t i = 0; i < size(); ++i) BucketOf(_entries[i].first) = i + 1;
  }

  std::vector<value_type> _entries;
  std::unique_ptr<std::uint32_t[]> _buckets;
};

using TextMap = OrderedMap<std::string, std::string>;

}  // namespace vexa
