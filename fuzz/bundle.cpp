// Asset bundles: the zip file, and the assets in it that load without a window. The input is either a
// bundle, or, to reach the assets, entries that the packer packs: each a path, a zero byte, its content and
// a zero byte. A packed bundle gives back what went in.
#include <map>

#include "engine/assets/asset_bundle.h"
#include "engine/base/text.h"
#include "fuzz/fuzz.h"

namespace {

using namespace vexa;

/// Those that become no texture, sound or font.
constexpr std::string_view kLoaded[] = {".prefab",   ".asset",    ".mesh",   ".anim",        ".controller",
                                        ".timeline", ".skeleton", ".sprite", ".spriteatlas", ".png"};

std::map<std::string, Bytes> EntriesOf(std::string_view text) {
  std::map<std::string, Bytes> entries;
  for (const auto& [path, content] : kq::fuzz::NamedParts(text)) entries[path] = ToBytes(content);
  return entries;
}

bool IsLoaded(std::string_view path) {
  for (const std::string_view extension : kLoaded)
    if (text::Lower(path).ends_with(extension)) return true;
  return false;
}

}  // namespace

KQ_FUZZER(FuzzBundle) {
  if (input.empty()) return;
  const bool packed = input[0] == 'P';
  std::map<std::string, Bytes> entries;
  Bytes file(input.begin(), input.end());
  if (packed) {
    entries = EntriesOf(AsText(input.subspan(1)));
    try {
      file = AssetBundle::Pack(entries);
    } catch (const Error&) {
      return;
    }
  }

  const Ref<AssetBundle> bundle = AssetBundle::Open(kq::fuzz::WriteInput(file));
  KQ_FUZZ_REQUIRE(bundle || !packed);
  if (!bundle) return;
  for (const auto& [path, content] : entries) {
    if (path.empty() || path.ends_with('/')) continue;
    KQ_FUZZ_REQUIRE(bundle->Read(path) == content);
  }
  for (const std::string& path : bundle->Paths()) {
    try {
      bundle->Read(path);
      if (IsLoaded(path)) bundle->LoadOrThrow(path, nullptr);
    } catch (const Error&) {
    }
  }
  bundle->UnloadWithAssets();
}
