#include <random>

#include "core/collections/array_helper.h"
#include "core/collections/double_map.h"
#include "core/collections/kq_object_cache.h"
#include "core/collections/kq_priority_queue.h"
#include "core/collections/sparse_arrays.h"
#include "support/engine_test.h"
#include "support/thrown.h"

namespace kq {
namespace {

using CollectionsTest = EngineTest;

std::string Cells(const SparseArray<int>& array) {
  std::string cells;
  array.ForEach([&](int cell) { cells += std::to_string(cell); });
  return cells;
}

TEST_F(CollectionsTest, ADoubleMapKeepsBothSidesUnique) {
  DoubleMap<int, std::string> map;
  for (auto [key, value] : {std::pair(1, "a"), {2, "a"}, {1, "z"}, {3, "c"}, {2, "b"}}) map.Add(key, value);
  EXPECT_EQ(map.Values(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_TRUE(map.Contains(1, "b"));
  map.RemoveByValue("a");
  map.RemoveByKey(3);
  map.Add(3, "a");
  EXPECT_EQ(map.Keys(), (std::vector{2, 3}));
  EXPECT_EQ(map.GetKeyByValue("c"), 0);
  EXPECT_EQ(map.GetValueByKey(3), "a");

  DoubleMap<int, std::shared_ptr<int>> pointers;
  pointers.Add(1, nullptr);
  EXPECT_FALSE(pointers.ContainsKey(1));
}

TEST_F(CollectionsTest, AQueueYieldsInOrderWhileItsItemsChange) {
  struct ByTarget {
    bool operator()(const int* a, const int* b) const { return *a < *b; }
  };
  std::mt19937 random(1);
  std::vector<int> costs(200);
  KQPriorityQueue<int*, ByTarget> queue;
  for (int& cost : costs) queue.Enqueue(&(cost = static_cast<int>(random() % 50)));
  for (std::size_t i = 0; i < costs.size(); i += 4) {
    queue.SortUp(&(costs[i] -= 30));
    queue.SortDown(&(costs[i + 1] += 30));
  }
  int stranger = -99;
  queue.SortUp(&stranger);
  queue.SortDown(&stranger);

  std::vector<int> yielded;
  while (const int* least = queue.Dequeue()) yielded.push_back(*least);
  std::sort(costs.begin(), costs.end());
  EXPECT_EQ(yielded, costs);
}

TEST_F(CollectionsTest, SegmentsAppearWhenWritten) {
  KQSegmentedArray<int> array(10, 3);
  EXPECT_EQ(array[9], 0);
  array.Set(9, 7);
  EXPECT_EQ(Cells(array), "0700");
  EXPECT_EQ(Thrown([&] { array[10]; }), "index is out of range");
  array.Clear();
  EXPECT_EQ(array[9], 0);

  EXPECT_EQ(KQSegmentedArray<int>(-5, -1).length(), 0);
  EXPECT_EQ(TakeLog(), "[error] length can less than zero\n[error] segments can less than zero\n");
}

TEST_F(CollectionsTest, TilesAreIndexedByRowsButVisitedWhole) {
  KQTiledArray<int> grid(2, 2, 3);
  for (auto [index, value] : {std::pair(7, 1), {8, 2}, {23, 3}}) grid.Set(index, value);
  EXPECT_EQ(Cells(grid), "000100200003");
  EXPECT_EQ(grid[8], 2);
  EXPECT_THROW(grid.Set(24, 0), ArgumentError);
  EXPECT_EQ(Thrown([] { KQTiledArray<int>(1, 0, 0); }), "rowCount is out of range");
  EXPECT_THROW(KQTiledArray<int>(1000, 1000, 1000), ArgumentError);
}

TEST_F(CollectionsTest, CachesHandBackTheLastThingPut) {
  KQObjectCache<int> cache;
  for (int i = 1; i <= 17; ++i) cache.Put(i);
  EXPECT_EQ(cache.Take(), 17);
  cache.Clear();
  EXPECT_EQ(std::pair(cache.Take(), cache.capacity()), std::pair(0, 32));

  KQObjectArrayCache<int> arrays;
  const auto refuse = [](std::vector<int>&) { throw Error("oops"); };
  const auto array = arrays.Take(
      5, [](std::vector<int>& fresh) { fresh.back() = 9; }, 4);
  EXPECT_EQ(array->at(7), 9);
  arrays.Put(array);
  EXPECT_EQ(arrays.Take(7, refuse, 4), array);
  EXPECT_TRUE(ArrayHelper::IsNullOrEmpty(arrays.Take(8, refuse)));
  EXPECT_TRUE(LoggedError("oops"));
}

}  // namespace
}  // namespace kq
