/*
 * Scrambles, enciphers, digests and encodes bytes, text and streams, and reverses what can be
 * reversed. Text is first encoded to bytes, then goes through the same steps as bytes do, and
 * comes out as hex or Base64; the way back runs these steps in reverse order. Streams pass through
 * in chunks, so that their length is not bounded by memory. A cipher or digest object is made for
 * each call and used for one text, so calls share no state but the build settings, which supply
 * the scrambler key, the DES key and the default signing key.
 */
#include "core/crypto/kq_util_encrypt.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <istream>
#include <ostream>

#include "core/crypto/zlib_compress.h"
#include "core/settings/build_settings.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {
namespace {

// The size does not affect any result, because the cipher and digest contexts carry an unfinished
// block over to the next chunk.
constexpr std::size_t kChunk = 4096;

// OpenSSL queues its errors per thread, so the queue is emptied before throwing; otherwise a later
// call on this thread could find a stale entry. Checks that do not involve OpenSSL, such as that
// of the key length, come through here too.
void Require(bool succeeded, const char* problem) {
  if (succeeded) return;
  ERR_clear_error();
  throw CryptographicError(problem);
}

template <class F>
void ForEachChunk(std::istream& input, F take) {
  char chunk[kChunk];
  // The loop goes by the count and not by the stream's state, since a short last read sets the
  // fail bit although it delivered bytes. An input of 5000 bytes gives chunks of 4096 and 904,
  // then a count of 0 that ends the loop.
  while (const std::streamsize count = input.read(chunk, kChunk).gcount()) {
    take(AsBytes({chunk, static_cast<std::size_t>(count)}));
  }
  // Reaching the end sets the fail bit too, so only the bad bit tells a read error from a normal
  // end.
  if (input.bad()) throw Error("the input stream cannot be read");
}

// The writes before this are not checked one by one. A stream that has failed stays failed, so
// this single check also catches an earlier failure.
void Flush(std::ostream& output) {
  if (!output.flush()) throw Error("the output stream cannot be written");
}

// The order matters: the values 0 and 1 are passed to EVP_CipherInit_ex, where 0 means decrypt and
// 1 encrypt.
enum class Direction { Decipher, Encipher };

/// Triple-DES, with the start of the key as the initialisation vector. A key of 8 or 16 bytes is
/// repeated to fill 24, which makes it plain DES or two-key Triple-DES.
class DesCipher {
 public:
  // The key must not be empty, because the index is taken modulo its length. With 16 bytes,
  // positions 16 to 23 repeat bytes 0 to 7, so the third DES key equals the first. With 8 bytes
  // all three are equal, and encipher, decipher, encipher comes down to a single DES pass.
  DesCipher(ByteView key, Direction direction) {
    std::uint8_t full[24];
    for (std::size_t i = 0; i < sizeof(full); ++i) full[i] = key[i % key.size()];
    Require(_context && EVP_CipherInit_ex(_context.get(), EVP_des_ede3_cbc(), nullptr, full, full,
                                          static_cast<int>(direction)),
            "the DES cipher is not available");
  }

  // Can be called once per object, since Finish ends the context's text. Enciphering 8 bytes gives
  // 8 from Update and a whole block of padding from Finish, 16 in all.
  Bytes Run(ByteView input) {
    Bytes output = Update(input);
    const Bytes last = Finish();
    output.insert(output.end(), last.begin(), last.end());
    return output;
  }

  // Output is written as it is produced, so if Finish throws, the stream already holds everything
  // before the last block.
  void Run(std::istream& input, std::ostream& output) {
    ForEachChunk(input, [&](ByteView chunk) { output << AsText(Update(chunk)); });
    Flush(output << AsText(Finish()));
  }

 private:
  static constexpr std::size_t kBlock = 8;

  Bytes Update(ByteView input) {
    // OpenSSL counts in int, for the output as well as the input. The margin leaves room for the
    // extra block that the output may need.
    Require(input.size() < INT_MAX - 2 * kBlock, "the input is too large for DES");
    // Bytes held back from an earlier call can come out now, so the output may be longer than the
    // input. With 7 bytes held, 9 more complete two blocks and give 16, which fits in 9 + 8.
    Bytes output(input.size() + kBlock);
    int count = 0;
    Require(
        EVP_CipherUpdate(_context.get(), output.data(), &count, input.data(), static_cast<int>(input.size())),
        "the DES cipher failed");
    // The count may be 0: a first input of 5 bytes stays in the context until more arrives or
    // Finish pads it.
    output.resize(count);
    return output;
  }

  // Enciphering yields one padded block here. Deciphering yields the 0 to 7 bytes left once the
  // padding is removed, and fails if the whole text was empty or not a multiple of 8 bytes long.
  Bytes Finish() {
    Bytes output(kBlock);
    int count = 0;
    Require(EVP_CipherFinal_ex(_context.get(), output.data(), &count),
            "the padding of the DES text is not valid");
    output.resize(count);
    return output;
  }

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> _context{EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free};
};

DesCipher Des(Direction direction) {
  return {BuildSettings::Current().desKey, direction};
}

DesCipher TripleDes(std::string_view keyText, Direction direction) {
  const Bytes key = EncodeText(keyText, TextEncoding::ASCII);
  // Checked on the encoded bytes, which are what the cipher uses. A key of 8 bytes is refused
  // here, although DesCipher would repeat it.
  Require(key.size() == 16 || key.size() == 24, "a Triple-DES key has 16 or 24 characters");
  return {key, direction};
}

// Add may be called any number of times, also not at all for an empty input, and then Finish once.
class Md5 {
 public:
  Md5() {
    Require(_context && EVP_DigestInit_ex(_context.get(), EVP_md5(), nullptr), "MD5 is not available");
  }

  void Add(ByteView bytes) { EVP_DigestUpdate(_context.get(), bytes.data(), bytes.size()); }

  std::string Finish() {
    // An MD5 digest has 16 bytes, and OpenSSL writes them without knowing the size of this array.
    std::uint8_t digest[16];
    EVP_DigestFinal_ex(_context.get(), digest, nullptr);
    return ToHex(digest);
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> _context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

// XOR with the same mask undoes itself, so this one function serves both KQEncrypt and KQDecrypt.
// The bytes are taken by value because they are changed in place.
Bytes Scramble(Bytes bytes) {
  // A stretch of fixed length, which the key divides, is work for the processor's vector unit.
  constexpr std::size_t kStretch = 80;
  const Bytes& key = BuildSettings::Current().scramblerKey;
  // The mask starts again at every stretch, which matches a key repeated without a break only if
  // the key length divides 80. With 16 bytes, byte 80 takes key[0] either way; with 7 it should
  // take key[3] but would get key[0].
  VEXA_ASSERT(kStretch % key.size() == 0);
  std::uint8_t mask[kStretch];
  for (std::size_t i = 0; i < kStretch; ++i) mask[i] = key[i % key.size()];

  std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= kStretch; left -= kStretch, at += kStretch) {
    for (std::size_t i = 0; i < kStretch; ++i) at[i] ^= mask[i];
  }
  // The whole stretches before this end on a key boundary, so the rest starts at mask[0] again. Of
  // 200 bytes, two stretches cover 160 and this loop the last 40.
  for (std::size_t i = 0; i < left; ++i) at[i] ^= mask[i];
  return bytes;
}

}  // namespace

// Compression comes before scrambling, and KQDecrypt must keep to the opposite order.
Bytes KQUtilEncrypt::KQEncrypt(ByteView rscBytes, bool needCompress) {
  KQ_PATCHABLE(Bytes, rscBytes, needCompress);
  if (!needCompress) return Scramble({rscBytes.begin(), rscBytes.end()});
  std::optional<Bytes> compressed = ZlibCompress::CompressBytes(rscBytes);
  if (!compressed) throw Error("the bytes to scramble cannot be compressed");
  return Scramble(std::move(*compressed));
}

std::string KQUtilEncrypt::KQEncrypt(std::string_view input, bool needCompress) {
  KQ_PATCHABLE(std::string, input, needCompress);
  // Empty text is answered before compression, which would turn even no bytes into a zlib stream.
  // KQDecrypt maps empty text back in the same way.
  return input.empty() ? std::string() : ToBase64(KQEncrypt(EncodeText(input), needCompress));
}

std::optional<Bytes> KQUtilEncrypt::KQDecrypt(ByteView rscBytes, bool needDecompress) {
  KQ_PATCHABLE(std::optional<Bytes>, rscBytes, needDecompress);
  Bytes plain = Scramble({rscBytes.begin(), rscBytes.end()});
  if (needDecompress) return ZlibCompress::DecompressBytes(plain);
  // Without inflation nothing shows whether the input was ever scrambled, so this path always
  // gives a value.
  return plain;
}

std::string KQUtilEncrypt::KQDecrypt(std::string_view input, bool needDecompress) {
  KQ_PATCHABLE(std::string, input, needDecompress);
  if (input.empty()) return {};
  const std::optional<Bytes> plain = KQDecrypt(FromBase64(input), needDecompress);
  // Only inflation can have given none, so the message can name the zlib stream.
  if (!plain) throw FormatError("the unscrambled text is not a zlib stream");
  return DecodeText(*plain);
}

// The result is longer than the input by 1 to 8 bytes of padding: 15 bytes become 16, and 16
// become 24.
Bytes KQUtilEncrypt::DESEncrypt(ByteView bytes) {
  KQ_PATCHABLE(Bytes, bytes);
  return Des(Direction::Encipher).Run(bytes);
}

void KQUtilEncrypt::DESEncrypt(std::istream& input, std::ostream& output) {
  KQ_PATCHABLE(void, input, output);
  Des(Direction::Encipher).Run(input, output);
}

Bytes KQUtilEncrypt::DESDecrypt(ByteView bytes) {
  KQ_PATCHABLE(Bytes, bytes);
  return Des(Direction::Decipher).Run(bytes);
}

void KQUtilEncrypt::DESDecrypt(std::istream& input, std::ostream& output) {
  KQ_PATCHABLE(void, input, output);
  Des(Direction::Decipher).Run(input, output);
}

std::string KQUtilEncrypt::DES3Encrypt(std::string_view data, std::string_view key) {
  KQ_PATCHABLE(std::string, data, key);
  // A key of the wrong length throws from here, whereas DES3Decrypt answers it with the empty
  // text.
  return ToBase64(TripleDes(key, Direction::Encipher).Run(EncodeText(data, TextEncoding::ASCII)));
}

std::string KQUtilEncrypt::DES3Decrypt(std::string_view data, std::string_view key) {
  KQ_PATCHABLE(std::string, data, key);
  // The key check, the Base64 decoding and the padding check all lie inside the try. An empty
  // result can therefore mean a failure or an empty text that was enciphered.
  try {
    return DecodeText(TripleDes(key, Direction::Decipher).Run(FromBase64(data)), TextEncoding::ASCII);
  } catch (const Error&) {
    return {};
  }
}

std::string KQUtilEncrypt::MD5Encrypt(std::string_view input, TextEncoding encoding) {
  KQ_PATCHABLE(std::string, input, encoding);
  return MD5Encrypt(EncodeText(input, encoding));
}

std::string KQUtilEncrypt::MD5Encrypt(ByteView bytes) {
  KQ_PATCHABLE(std::string, bytes);
  Md5 digest;
  digest.Add(bytes);
  return digest.Finish();
}

// Digests from the stream's current position to its end, with one chunk in memory at a time.
std::string KQUtilEncrypt::MD5Encrypt(std::istream& stream) {
  KQ_PATCHABLE(std::string, stream);
  Md5 digest;
  ForEachChunk(stream, [&](ByteView chunk) { digest.Add(chunk); });
  return digest.Finish();
}

std::string KQUtilEncrypt::MD5Encrypt16(std::string_view input, TextEncoding encoding) {
  KQ_PATCHABLE(std::string, input, encoding);
  // Of the 32 hex digits these are numbers 8 to 23, which stand for bytes 4 to 11 of the digest.
  return text::Upper(MD5Encrypt(input, encoding).substr(8, 16));
}

std::string KQUtilEncrypt::HmacSHA256Encrypt(std::string_view data,
                                             const std::optional<std::string>& signKey) {
  KQ_PATCHABLE(std::string, data, signKey);
  // Only a missing key falls back to the build settings; one that is given but empty is used as it
  // is.
  const std::string key(AsText(EncodeText(signKey.value_or(BuildSettings::Current().signKey))));
  const Bytes message = EncodeText(data);
  // The size is that of a SHA-256 digest. HMAC is not told the length of the array, so another
  // hash would need another size here.
  std::uint8_t digest[32];
  Require(HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), digest,
               nullptr),
          "HMAC-SHA256 is not available");
  return ToHex(digest);
}

std::string KQUtilEncrypt::ToHexString(ByteView bytes) {
  KQ_PATCHABLE(std::string, bytes);
  return ToHex(bytes);
}

std::string KQUtilEncrypt::Base64Encrypt(std::string_view input, TextEncoding encoding) {
  KQ_PATCHABLE(std::string, input, encoding);
  return ToBase64(EncodeText(input, encoding));
}

std::string KQUtilEncrypt::Base64Decrypt(std::string_view input, TextEncoding encoding) {
  KQ_PATCHABLE(std::string, input, encoding);
  // Base64 does not record the text encoding, so it must be the one that Base64Encrypt was given.
  return DecodeText(FromBase64(input), encoding);
}

// Needs no seeking, unlike ZlibCompress::CopyStream. A failed write is noticed only by Flush,
// after the input has been read to its end.
void KQUtilStream::CopyStream(std::istream& input, std::ostream& output) {
  KQ_PATCHABLE(void, input, output);
  ForEachChunk(input, [&](ByteView chunk) { output << AsText(chunk); });
  Flush(output);
}

// The stream forms are not registered, nor is the byte form of MD5Encrypt.
KQ_DESCRIBE(KQUtilEncrypt) {
  using Self = KQUtilEncrypt;
  using NullableText = std::optional<std::string>;
  const Parameter encoding{"encoding", TextEncoding::UTF8};

  type.Method("KQEncrypt", Overload<ByteView, bool>(&Self::KQEncrypt), {"rscBytes", {"needCompress", false}})
      .AnyThread();
  type.Method("KQDecrypt", Overload<ByteView, bool>(&Self::KQDecrypt),
              {"rscBytes", {"needDecompress", false}})
      .AnyThread();
  // A null text is returned as null and never reaches the text form, which takes a string_view and
  // cannot express null.
  type.Method(
          "KQEncrypt",
          [](const NullableText& input, bool zlib) { return input ? Self::KQEncrypt(*input, zlib) : input; },
          {"input", {"needCompress", false}})
      .AnyThread();
  type.Method(
          "KQDecrypt",
          [](const NullableText& input, bool zlib) { return input ? Self::KQDecrypt(*input, zlib) : input; },
          {"input", {"needDecompress", false}})
      .AnyThread();
  type.Method("DESEncrypt", Overload<ByteView>(&Self::DESEncrypt), {"bytes"}).AnyThread();
  type.Method("DESDecrypt", Overload<ByteView>(&Self::DESDecrypt), {"bytes"}).AnyThread();
  type.Method("DES3Encrypt", &Self::DES3Encrypt, {"data", "key"}).AnyThread();
  type.Method("DES3Decrypt", &Self::DES3Decrypt, {"data", "key"}).AnyThread();
  type.Method("MD5Encrypt", Overload<std::string_view, TextEncoding>(&Self::MD5Encrypt), {"input", encoding})
      .AnyThread();
  type.Method("MD5Encrypt16", &Self::MD5Encrypt16, {"input", encoding}).AnyThread();
  type.Method("HmacSHA256Encrypt", &Self::HmacSHA256Encrypt, {"data", {"signKey", nullptr}}).AnyThread();
  type.Method("ToHexString", &Self::ToHexString, {"bytes"}).AnyThread();
  type.Method("Base64Encrypt", &Self::Base64Encrypt, {"input", encoding}).AnyThread();
  type.Method("Base64Decrypt", &Self::Base64Decrypt, {"input", encoding}).AnyThread();
}

}  // namespace kq
