/*
 * Reads a bundle from front to back into the store of StaticJsonManager, and packs records into
 * the same layout: a version number, then for each record a counted name and its counted,
 * encrypted JSON. A Cursor hands out the bytes, ReadRecord splits off one record, and Store turns
 * that into a table. A bad record travels as an exception up to UncompressKQBundle, which logs it
 * and gives false.
 */
#include "data/tables/static_bundle.h"

#include "core/crypto/kq_util_encrypt.h"
#include "core/json/kq_json.h"
#include "data/tables/static_json_manager.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/files.h"

namespace kq {
namespace {

constexpr std::uint32_t kVersion = 100;
constexpr std::size_t kNumberSize = 4;

/// Takes a file apart from its start, and never beyond its end.
class Cursor {
 public:
  explicit Cursor(ByteView file) : _file(file) {}

  ByteView Take(std::size_t count) {
    // Compared with what is left, since the sum `_at + count` could wrap around. A failed take
    // does not move the position.
    if (count > Left()) throw FormatError(fmt::format("{} bytes are needed, but {} are left", count, Left()));
    return _file.subspan(std::exchange(_at, _at + count), count);
  }

  std::uint32_t TakeNumber() {
    const ByteView bytes = Take(kNumberSize);
    // Lowest byte first: 44, 1, 0, 0 gives 44 + 256 = 300. The last byte is widened to unsigned,
    // as 128 or more would shift into the sign of an int.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
  }

  std::size_t At() const { return _at; }
  std::size_t Left() const { return _file.size() - _at; }
  std::size_t Size() const { return _file.size(); }

 private:
  ByteView _file;
  std::size_t _at = 0;
};

void Store(const std::string& name, ByteView data) {
  const std::optional<Bytes> json = KQUtilEncrypt::KQDecrypt(data, true);
  if (!json) throw FormatError(fmt::format("the record \"{}\" does not inflate", name));
  // Comes after the decryption, so damage in this record still fails the bundle.
  if (name == kExtraFileRecord) return;
  Table rows = StaticJsonManager::GetListConvertFromJson(KQJson::Deserialize(DecodeText(*json)));
  StaticJsonManager::_dicResult().Edit()->Set(name, LiveTable(std::move(rows)));
}

void ReadRecord(Cursor& file) {
  const std::string name = DecodeText(file.Take(file.TakeNumber()));
  const std::uint32_t dataLength = file.TakeNumber();
  const std::size_t dataStart = file.At();
  try {
    Store(name, file.Take(dataLength));
  } catch (const std::exception& error) {
    Log::Error("解压异常: curindex:{0} inputLen:{1}， readlen:{0}， errmsg:{2}", dataStart, file.Size(),
               error.what());
    throw;
  }
}

void AppendNumber(Bytes& file, std::size_t number) {
  if (number > UINT32_MAX) throw ArgumentError("a record is too large");
  for (std::size_t i = 0; i < kNumberSize; ++i) file.push_back(number >> 8 * i & 0xFF);
}

void AppendCounted(Bytes& file, ByteView bytes) {
  AppendNumber(file, bytes.size());
  file.insert(file.end(), bytes.begin(), bytes.end());
}

}  // namespace

bool UncompressStaticLibBundle::UncompressKQBundle(const std::string& compressedFilePath,
                                                   const std::string& decompressDir) {
  KQ_PATCHABLE(bool, compressedFilePath, decompressDir);
  // Stands outside the try, so that a file error reaches the caller.
  const Bytes content = files::Read(compressedFilePath);
  try {
    Cursor file(content);
    if (file.TakeNumber() != kVersion) {
      Log::Error("解析数据异常: buffer版本错误");
      return false;
    }
    while (file.Left() > kNumberSize) ReadRecord(file);
    return true;
  } catch (const std::exception& error) {
    Log::Error("文件解析失败！{}", error.what());
    return false;
  }
}

// After the version, a name of 6 bytes with 10 encrypted bytes takes 4 + 6 + 4 + 10 = 24.
Bytes PackStaticBundle(const TextMap& records) {
  Bytes file;
  AppendNumber(file, kVersion);
  for (const auto& [name, json] : records) {
    AppendCounted(file, AsBytes(name));
    AppendCounted(file, KQUtilEncrypt::KQEncrypt(AsBytes(json), true));
  }
  return file;
}

KQ_DESCRIBE(UncompressStaticLibBundle) {
  type.Method("UncompressKQBundle", &UncompressStaticLibBundle::UncompressKQBundle,
              {"compressedFilePath", {"decompressDir", ""}});
}

}  // namespace kq
