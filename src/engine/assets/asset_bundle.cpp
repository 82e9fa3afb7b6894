/*
 * Presents a zip file as an asset source, and builds such files in memory. Opening one records its
 * files under several names, through which the base class finds the path that it passes to Read.
 * Until its teardown a bundle also stands in a shared list, from which the search order is made.
 * Pack works apart from this and needs no open bundle.
 */
#include "engine/assets/asset_bundle.h"

#include <zip.h>

#include <filesystem>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

/// A few bytes of a zip file can claim to be any size.
constexpr std::size_t kLargestEntry = std::size_t{1} << 30;

struct OpenBundles : std::vector<AssetBundle*> {};

// The message belongs to `error`, so it is copied into the returned string before ScopeExit
// releases it.
std::string TextOfError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const ScopeExit finish([&] { zip_error_fini(&error); });
  return zip_error_strerror(&error);
}

// The source only points at `content`, which must stay unchanged until the archive is closed. A
// successful zip_file_add takes over the source; after a failure it is still ours to free.
void AddEntry(zip_t* archive, const std::string& path, const Bytes& content) {
  zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
  const zip_int64_t index = source ? zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    zip_source_free(source);
    throw FileError(path, zip_strerror(archive));
  }
  // DOS dates hold the day in the low five bits, then the month, then the years since 1980, so 33
  // is 1 January 1980. A fixed stamp keeps the clock out of the packed bytes.
  constexpr zip_uint16_t firstDay = 1 << 5 | 1;
  zip_file_set_dostime(archive, index, 0, firstDay, 0);
}

}  // namespace

AssetBundle::AssetBundle(std::string file, zip* archive) : _file(std::move(file)), _archive(archive) {
  SetName(fs::path(_file).filename().string());
  for (zip_int64_t i = 0, count = zip_get_num_entries(archive, 0); i < count; ++i) {
    const char* name = zip_get_name(archive, i, 0);
    const fs::path path = name ? name : "";
    // Skips folders, whose names end in a slash, and entries without a name, so `name` is not null
    // below. A file "ui/Icon.png" is then found as "ui/icon.png", "ui/icon", "icon.png" or "icon".
    if (!path.has_filename()) continue;
    Index(name);
    Alias(path.filename().string(), name);
    Alias(path.stem().string(), name);
  }
  Immortal<OpenBundles>().push_back(this);
}

Ref<AssetBundle> AssetBundle::Open(const std::string& file) {
  int error = 0;
  if (zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error)) return new AssetBundle(file, archive);
  if (error != ZIP_ER_NOENT) Log::Error("{}: not a bundle: {}", file, TextOfError(error));
  return nullptr;
}

const std::vector<AssetBundle*>& AssetBundle::Opened() {
  return Immortal<OpenBundles>();
}

Bytes AssetBundle::Pack(const std::map<std::string, Bytes>& entries) {
  if (entries.empty()) throw ArgumentError("a bundle needs at least one entry");
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  const ScopeExit release([&] { zip_source_free(memory); });
  zip_t* archive = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, nullptr) : nullptr;
  if (!archive) throw std::bad_alloc();
  // The opened archive owns the source, and closing it drops that hold. This extra hold keeps the
  // packed bytes readable afterwards, until `release` drops it.
  zip_source_keep(memory);
  try {
    for (const auto& [path, content] : entries) AddEntry(archive, path, content);
    if (zip_close(archive) != 0) throw Error(zip_strerror(archive));
  } catch (...) {
    zip_discard(archive);
    throw;
  }

  zip_stat_t status;
  if (zip_source_stat(memory, &status) != 0 || zip_source_open(memory) != 0)
    throw Error("cannot read a packed bundle back");
  Bytes packed(status.size);
  zip_source_read(memory, packed.data(), packed.size());
  zip_source_close(memory);
  return packed;
}

Bytes AssetBundle::Read(const std::string& path) {
  if (!_archive) throw FileError(_file, "the bundle has been closed");
  zip_file_t* entry = zip_fopen(_archive, path.c_str(), 0);
  if (!entry) throw FileError(Locate(path), zip_strerror(_archive));
  const ScopeExit closing([&] { zip_fclose(entry); });

  Bytes content;
  std::uint8_t chunk[1 << 16];
  // Reading to the end is what checks the entry's checksum.
  while (const zip_int64_t count = zip_fread(entry, chunk, sizeof(chunk))) {
    if (count < 0) throw FileError(Locate(path), zip_file_strerror(entry));
    if (content.size() + count > kLargestEntry) throw FileError(Locate(path), "the entry is too large");
    content.insert(content.end(), chunk, chunk + count);
  }
  return content;
}

void AssetBundle::Teardown() {
  std::erase(Immortal<OpenBundles>(), this);
  // Clearing the pointer makes a later Read throw instead of using a freed archive. The archive
  // was opened read-only, so discarding it loses no changes.
  zip_discard(std::exchange(_archive, nullptr));
}

VEXA_DESCRIBE(AssetBundle) {
  type.Base<AssetSource>();
  type.Method("Open", &AssetBundle::Open, {"file"});
}

}  // namespace vexa
