#include <fmt/core.h>

#include <random>
#include <sstream>

#include "core/crypto/kq_util_encrypt.h"
#include "core/crypto/zlib_compress.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"

// The expected bytes are from openssl and from Python's zlib.
namespace kq {
namespace {

using CryptoTest = EngineTest;
using Encrypt = KQUtilEncrypt;

constexpr std::string_view kHello = "hello hello hello";
const Bytes kHelloStream = *FromHex("789ccb48cdc9c957c84090003a2e067d");

TEST_F(CryptoTest, ZlibSpeaksTheStandardFormat) {
  EXPECT_EQ(ZlibCompress::DecompressBytes(kHelloStream), ToBytes(kHello));
  EXPECT_EQ(ZlibCompress::CompressString(kHello), "eJzLSM3JyVfIQJAAOi4GfQ==");
  EXPECT_EQ(ZlibCompress::DecompressString("eJwDAAAAAAE="), "");
  EXPECT_THROW(ZlibCompress::DecompressString("eJw*"), FormatError);

  // Far beyond any guess of the inflated size.
  std::stringstream large(std::string(3'000'001, 'x'));
  const auto compressed = ZlibCompress::CompressStream(large);
  EXPECT_EQ(ZlibCompress::DecompressStream(*compressed)->view(), large.view());
}

TEST_F(CryptoTest, OnlyAWholeStreamInflates) {
  for (std::size_t length = 0; length < kHelloStream.size(); ++length) {
    EXPECT_FALSE(ZlibCompress::DecompressBytes(ByteView(kHelloStream).first(length))) << length;
  }
  EXPECT_FALSE(ZlibCompress::DecompressBytes(AsBytes("plain")));
  EXPECT_TRUE(LoggedError("解压异常: curindex:0 inputLen:5， readlen:5， errmsg:"));
}

TEST_F(CryptoTest, AFileThatDoesNotInflateLeavesTheDestinationAsItWas) {
  ASSERT_TRUE(ZlibCompress::CompressFile(WriteFile("plain", kHello), Path("packed")));
  ASSERT_TRUE(ZlibCompress::DecompressFile(Path("packed"), Path("out")));
  EXPECT_FALSE(
      ZlibCompress::DecompressFile(WriteFile("cut", AsText(kHelloStream).substr(0, 13)), Path("out")));
  EXPECT_EQ(files::ReadText(Path("out")), kHello);

  EXPECT_FALSE(ZlibCompress::DecompressFile(Path("plain"), Path("new")));
  EXPECT_TRUE(LoggedError("解压异常"));
  EXPECT_EQ(files::ReadText(Path("new")), "");
  EXPECT_THROW(ZlibCompress::DecompressFile(Path("absent"), Path("out")), FileError);
  EXPECT_THROW(ZlibCompress::DecompressFile(Path("packed"), Path("no/folder")), FileError);
}

TEST_F(CryptoTest, TheScramblerCompressesAndThenRepeatsItsKey) {
  const Bytes scrambled = Encrypt::KQEncrypt(AsBytes(kHello), true);
  EXPECT_EQ(ToHex(scrambled), "134de4dc0aa218785c87fbd115bac116");
  EXPECT_EQ(Encrypt::KQDecrypt(scrambled, true), ToBytes(kHello));
  EXPECT_TRUE(ToHex(Encrypt::KQEncrypt(Bytes(167))).ends_with("6bd12f94c76bd12f94c76bd1"));
  EXPECT_EQ(Encrypt::KQEncrypt("中文"), "j2mCclHs");
  EXPECT_EQ(Encrypt::KQDecrypt("j2mCclHs"), "中文");
  EXPECT_EQ(Encrypt::KQEncrypt("", true), "");

  EXPECT_THROW(Encrypt::KQDecrypt("j2mCclHs", true), FormatError);
  EXPECT_TRUE(LoggedError("解压异常"));
}

TEST_F(CryptoTest, DesMatchesOtherImplementations) {
  const std::pair<std::string_view, const char*> cases[] = {{"", "50cffeedfb2b16e0"},
                                                            {"hello", "63a4d2f3e30d696f"},
                                                            {"12345678", "2ad38e9945c7cb114a126715ae3b0d7b"}};
  for (auto [plain, cipher] : cases) {
    EXPECT_EQ(ToHex(Encrypt::DESEncrypt(AsBytes(plain))), cipher);
    EXPECT_EQ(Encrypt::DESDecrypt(*FromHex(cipher)), ToBytes(plain));
  }
  EXPECT_THROW(Encrypt::DESDecrypt(*FromHex("2ad38e9945c7cb11")), CryptographicError);

  std::stringstream plain(std::string(10'000, 'p')), cipher, deciphered, copy;
  Encrypt::DESEncrypt(plain, cipher);
  EXPECT_EQ(ToBytes(cipher.view()), Encrypt::DESEncrypt(AsBytes(plain.view())));
  Encrypt::DESDecrypt(cipher, deciphered);
  KQUtilStream::CopyStream(deciphered, copy);
  EXPECT_EQ(copy.view(), plain.view());
}

TEST_F(CryptoTest, TripleDesGivesTheWholeTextBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"0123456789abcdef", "GNHA3OD3wNJ+BJl5/omMtqJMxSn2MrZK"},
      {"0123456789abcdefghijklmn", "DKFMpK07MlTQeiwMx6WWadmJG9c6kTYL"}};
  for (auto [key, cipher] : cases) {
    EXPECT_EQ(Encrypt::DES3Encrypt("more than one block", key), cipher);
    EXPECT_EQ(Encrypt::DES3Decrypt(cipher, key), "more than one block");
    EXPECT_EQ(Encrypt::DES3Decrypt(Encrypt::DES3Encrypt("a中", key), key), "a?");
    EXPECT_EQ(Encrypt::DES3Decrypt("not Base64!", key), "");
    EXPECT_EQ(Encrypt::DES3Decrypt(cipher, ""), "");
  }
  EXPECT_THROW(Encrypt::DES3Encrypt("text", "short"), CryptographicError);
}

TEST_F(CryptoTest, Digests) {
  EXPECT_EQ(Encrypt::MD5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Encrypt::MD5Encrypt("ab", TextEncoding::UTF16), "aa3a791e273bce9cf4a2a7caa9028b36");
  EXPECT_EQ(Encrypt::MD5Encrypt16("abc"), "3CD24FB0D6963F7D");
  EXPECT_EQ(Encrypt::HmacSHA256Encrypt("abc", "key"),
            "9c196e32dc0175f86f4b1cb89289d6619de6bee699e4c378e68309ed97a1a6ab");
  EXPECT_EQ(Encrypt::HmacSHA256Encrypt("", ""),
            "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST_F(CryptoTest, Base64IsStrictExceptAboutWhiteSpace) {
  for (auto [plain, coded] :
       {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"中", "5Lit"}, {"???~", "Pz8/fg=="}}) {
    EXPECT_EQ(Encrypt::Base64Encrypt(plain), coded);
    EXPECT_EQ(Encrypt::Base64Decrypt(coded), plain);
  }
  EXPECT_EQ(Encrypt::Base64Decrypt(" Zm\r\n8= "), "fo");
  EXPECT_EQ(Encrypt::Base64Decrypt("/0E="), "\uFFFDA");
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Z-8=", "===="}) {
    EXPECT_THROW(Encrypt::Base64Decrypt(bad), FormatError) << bad;
  }
}

TEST_F(CryptoTest, BadUtf8IsFoundWhereverItStands) {
  const std::pair<std::string, std::string> cases[] = {{"é😀한", "é😀한"},
                                                       {"\x80", "\uFFFD"},
                                                       {"\xE4\xB8", "\uFFFD\uFFFD"},
                                                       {"\xED\xA0\xBD", "\uFFFD"},
                                                       {"\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"}};
  for (const auto& [bytes, text] : cases) {
    for (std::string around; around.size() < 20; around += around.size() == 9 ? "中" : "a") {
      EXPECT_EQ(DecodeText(AsBytes(fmt::format("{0}{1}{0}", around, bytes))),
                fmt::format("{0}{1}{0}", around, text));
    }
  }
}

TEST_F(CryptoTest, DamagedBytesNeverPassForOthers) {
  std::mt19937 random(1);
  for (int round = 0; round < 2000; ++round) {
    Bytes damaged = kHelloStream;
    damaged[random() % damaged.size()] = random() & 0xFF;
    EXPECT_EQ(ZlibCompress::DecompressBytes(damaged).value_or(ToBytes(kHello)), ToBytes(kHello));
    damaged.resize(random() % 17);
    try {
      EXPECT_LT(Encrypt::DESDecrypt(damaged).size(), damaged.size());
    } catch (const CryptographicError&) {
    }
  }
  TakeLog();
}

}  // namespace
}  // namespace kq
