/*
 * Makes Ed25519 key pairs, signs assemblies and opens signed patch files. SignPatch puts the
 * signature behind the magic and the assembly and covers both with it. OpenPatch checks the
 * layout, then the signature, and only then gives out the assembly.
 */
#include "engine/clr/patches/patch_file.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "engine/base/error.h"

namespace vexa::clr {
namespace {

constexpr std::string_view kMagic = "VXPATCH1";
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kSignatureSize = 64;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

auto NewContext() {
  return std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>(EVP_MD_CTX_new(), EVP_MD_CTX_free);
}

void Require(bool holds, const char* problem) {
  if (holds) return;
  // OpenSSL queues its errors per thread, and what stayed there could be taken for the cause of a
  // later, unrelated failure.
  ERR_clear_error();
  throw Error(problem);
}

}  // namespace

PatchKeys PatchKeys::Generate() {
  const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
  PatchKeys keys{Bytes(kKeySize), Bytes(kKeySize)};
  std::size_t size = kKeySize;
  // A null key ends the chain before the getters use it. `size` goes in as the room and comes out
  // as the bytes written, 32 for either key, so it serves both calls.
  Require(key && EVP_PKEY_get_raw_private_key(key.get(), keys.privateKey.data(), &size) == 1 &&
              EVP_PKEY_get_raw_public_key(key.get(), keys.publicKey.data(), &size) == 1,
          "no key could be made");
  return keys;
}

Bytes SignPatch(ByteView assembly, ByteView privateKey) {
  const Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()),
                EVP_PKEY_free);
  Require(key != nullptr, "the private key is not an Ed25519 key");

  Bytes file = ToBytes(kMagic);
  file.insert(file.end(), assembly.begin(), assembly.end());
  // Taken before the file grows, so that the signature does not cover its own room. An assembly of
  // 1000 bytes gives 1008 signed bytes and a file of 1072.
  const std::size_t signedSize = file.size();
  file.resize(signedSize + kSignatureSize);
  const auto context = NewContext();
  std::size_t size = kSignatureSize;
  // Ed25519 takes no separate digest, hence the null, and signs in one call rather than in pieces.
  Require(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
              EVP_DigestSign(context.get(), &file[signedSize], &size, file.data(), signedSize) == 1,
          "the patch could not be signed");
  return file;
}

ByteView OpenPatch(ByteView file, ByteView publicKey) {
  Require(publicKey.size() == kKeySize, "this build has no public key for patches, and refuses them all");
  // The length is checked first, so that first() and last() below stay within the file.
  Require(file.size() >= kMagic.size() + kSignatureSize && AsText(file).starts_with(kMagic),
          "the file is not a signed patch");

  const ByteView content = file.first(file.size() - kSignatureSize);
  const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), kKeySize),
                EVP_PKEY_free);
  const auto context = NewContext();
  Require(key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
              EVP_DigestVerify(context.get(), file.last(kSignatureSize).data(), kSignatureSize,
                               content.data(), content.size()) == 1,
          "the signature of the patch is wrong: it has been altered, or was signed with another key");
  // This is a view into `file`, not a copy, so the bytes of the file must outlive its use.
  return content.subspan(kMagic.size());
}

}  // namespace vexa::clr
