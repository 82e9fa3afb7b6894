// The reader of the static-data file. The input is either such a file, or, to reach the tables inside,
// records that the fuzzer writes and the packer packs: each a name, a zero byte, a JSON text and a zero byte.
#include "core/text/encoding.h"
#include "data/tables/static_bundle.h"
#include "data/tables/static_json_manager.h"
#include "fuzz/fuzz.h"

namespace {

using namespace kq;

TextMap RecordsOf(std::string_view text) {
  TextMap records;
  for (auto& [name, json] : fuzz::NamedParts(text)) records.Set(std::move(name), std::move(json));
  return records;
}

}  // namespace

KQ_FUZZER(FuzzStaticData) {
  if (input.empty()) return;
  StaticJsonManager::_dicResult().Edit()->clear();
  const bool packed = input[0] == 'P';
  const TextMap records = packed ? RecordsOf(AsText(input.subspan(1))) : TextMap();
  const std::string file =
      fuzz::WriteInput(packed ? PackStaticBundle(records) : Bytes(input.begin(), input.end()));

  const bool read = UncompressStaticLibBundle::UncompressKQBundle(file);
  if (!packed || !read) return;
  // Every record of a file that reads well is a table, but the one that holds none. Names are UTF-8.
  for (const auto& [name, json] : records) {
    const std::string table = DecodeText(AsBytes(name));
    KQ_FUZZ_REQUIRE(table == kExtraFileRecord || StaticJsonManager::_dicResult()->Find(table));
  }
}
