/*
 * Measures how static tables are read from a bundle file, how much heap they take once stored, and
 * whether loading a cached resource allocates. The first two goals each build a StaticData, which
 * writes the bundle when created and deletes it when destroyed. The stored tables and the resource
 * cache are global state, so a goal has to bring them to a known point before it measures.
 */
#include <unistd.h>

#include <filesystem>

#include "core/crypto/zlib_compress.h"
#include "core/json/kq_json.h"
#include "data/resources/resource_loading.h"
#include "data/tables/static_bundle.h"
#include "data/tables/static_json_manager.h"
#include "engine/gfx/texture.h"
#include "engine/platform/files.h"
#include "engine/platform/process_memory.h"
#include "engine/scene/scene_object.h"
#include "support/goal.h"
#include "support/sample_table.h"

namespace kq {
namespace {

using namespace vexa::bench;
using benchmark::DoNotOptimize;

/// 50 tables of 4,000 rows, in a file that lasts as long as this.
struct StaticData {
  StaticData() {
    // 50 * 4000 makes 200,000 rows, under the names none_table0 to none_table49.
    for (unsigned i = 0; i < 50; ++i) records[fmt::format("none_table{}", i)] = SampleTable(4000, i);
    files::Write(file, PackStaticBundle(records));
  }
  ~StaticData() { std::filesystem::remove(file); }

  TextMap records;
  std::string file = std::filesystem::temp_directory_path() / fmt::format("kq-bench-{}.bytes", getpid());
};

double HeapInUse() {
  return static_cast<double>(vexa::ProcessMemory::CHeap().inUse);
}

const Goal reading("Reading static data against inflating and parsing it", 1.5, [] {
  const StaticData data;
  // Compressed ahead of the timing. The yardstick inflates from memory, while the measured side
  // also has to read its file.
  std::vector<Bytes> streams;
  for (const auto& [name, json] : data.records)
    streams.push_back(*ZlibCompress::CompressBytes(AsBytes(json)));
  return Ratio([&] { UncompressStaticLibBundle::UncompressKQBundle(data.file); },
               [&] {
                 for (const Bytes& stream : streams) {
                   DoNotOptimize(KQJson::Deserialize(AsText(*ZlibCompress::DecompressBytes(stream))));
                 }
               });
});

const Goal memory("The memory of stored rows against their JSON text", 4, [] {
  const StaticData data;
  double text = 0;
  for (const auto& [name, json] : data.records) text += static_cast<double>(json.size());
  // Rows left by an earlier goal would otherwise be part of `before` and be missing from the
  // growth.
  StaticJsonManager::_dicResult().Edit()->clear();
  const double before = HeapInUse();
  UncompressStaticLibBundle::UncompressKQBundle(data.file);
  // `data` is alive at both readings, so its own text cancels out. A growth of 30 MB for 10 MB of
  // text gives 3.
  return (HeapInUse() - before) / text;
});

const Goal cachedLoad("Allocations of a cached Load", 0, [] {
  // Longer than a string's inline buffer, so a std::string made from it on the way would show up
  // as an allocation.
  constexpr const char* kPath = "Textures/Card/Portraits/a_long_file_name.png";
  KQResources::Init(KQBundleType::Mini);
  // Puts the texture into the cache by hand, so the measured Load has an entry to find.
  KQResources::loading()->Object().GetComponent<ResourceCache>()->AddResource(kPath, Make<Texture>(1, 1),
                                                                              nullptr);
  return AllocationsOf([] { DoNotOptimize(KQResources::Load<Texture>(kPath)); });
});

}  // namespace
}  // namespace kq
