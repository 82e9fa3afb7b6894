/*
 * Builds the frames that go to a game server and cuts the received byte stream back into frames.
 * Payload compresses a long text, WriteFrame scrambles it behind a 16-byte header and computes the
 * check code last; on the way in, FrameReader verifies that code before it unscrambles and then
 * decompresses. FrameReader keeps incomplete frames between calls, so Append adds what has arrived
 * and Next is then called until it returns none. Key, key bounds and check seed come from the
 * build settings, so both ends must agree on them.
 */
#include "net/tcp/frame.h"

#include <fmt/core.h>

#include "core/crypto/zlib_compress.h"
#include "core/settings/build_settings.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

using CRYPTOTYPE = TcpDefine::CRYPTOTYPE;
using Encryptspace::Encrypt;

// Byte offsets in the header. The length takes bytes 8 to 11. Bytes 12 to 15 have no field here,
// yet the check code covers them too.
enum HeaderOffset {
  kVersion = 0,
  kCheckCode = 1,
  kCompress = 2,
  kCrypt = 3,
  kMain = 4,
  kSub = 6,
  kLength = 8
};

template <class T>
T ReadNumber(ByteView bytes, std::size_t at) {
  T number = 0;
  // Least significant byte first, whatever the byte order of the machine: the bytes 0x2C 0x01 read
  // as 0x012C, which is 300. The range is not checked here; Next has made sure of a whole header
  // before it reads one.
  for (std::size_t i = 0; i < sizeof(T); ++i) number |= T{bytes[at + i]} << (8 * i);
  return number;
}

template <class T>
void WriteNumber(Bytes& bytes, std::size_t at, T number) {
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[at + i] = static_cast<std::uint8_t>(number >> (8 * i));
}

std::uint8_t computeCheckCode(ByteView frame) {
  std::uint8_t code = BuildSettings::Current().frameCheckSeed;
  // Begins at offset 2 and so leaves out the version and the check code itself. That is why the
  // writer can fill in the code last and the reader can compute it over the frame as it came.
  for (const std::uint8_t byte : frame.subspan(kCompress)) code ^= byte;
  return code;
}

/// A kind that we do not know counts as none.
Bytes Scramble(ByteView bytes, CRYPTOTYPE kind) {
  const int length = static_cast<int>(bytes.size());
  // Each call starts from the same key, so a frame can be unscrambled without the frames before
  // it.
  const std::uint8_t key = BuildSettings::Current().frameKey;
  if (kind == CRYPTOTYPE::CUSTOM_SYM_1) return Encrypt::customSym1(bytes, length, key);
  if (kind == CRYPTOTYPE::CUSTOM_SYM_2) return Encrypt::customSym2(bytes, length, key);
  return {bytes.begin(), bytes.end()};
}

Bytes Prefix(ByteView bytes, int length) {
  if (length < 0 || static_cast<std::size_t>(length) > bytes.size())
    throw ArgumentError(fmt::format("cannot scramble {} of {} bytes", length, bytes.size()));
  // Bytes behind `length` are dropped, not passed through: 4 of 10 bytes give a result of 4 bytes.
  // The input stays as it was.
  return {bytes.begin(), bytes.begin() + length};
}

/// The length of the frame that begins with this header.
std::uint32_t CheckHeader(ByteView header) {
  const auto length = ReadNumber<std::uint32_t>(header, kLength);
  // Checked as soon as the header is there. The buffer holds five frames of the greatest length,
  // so a length that passes can arrive in full.
  if (length > TcpDefine::TCP_PACKAGE_SIZE)
    throw FrameError(fmt::format("数据包超长， 接收到包大小：{}", length));
  // A length of 0 would leave `_taken` where it is, and Next would return the same frame again and
  // again. One from 1 to 15 would cut into the header.
  if (length < TcpDefine::TCP_HEADSIZE)
    throw FrameError(fmt::format("数据包非法，比包头还小，接收到包大小：{}", length));
  if (header[kVersion] != TcpDefine::TCP_NET_VER)
    throw FrameError(fmt::format("数据包版本错误，接收到包版本：{}", header[kVersion]));
  return length;
}

std::optional<std::string> TextOf(ByteView frame) {
  const Bytes plain = Scramble(frame.subspan(TcpDefine::TCP_HEADSIZE), CRYPTOTYPE{frame[kCrypt]});
  // A compression byte other than COMPRESSTYPE_ZIP counts as plain text.
  if (frame[kCompress] != TcpDefine::COMPRESSTYPE_ZIP) return utf16::Sanitize(AsText(plain));
  try {
    return ZlibCompress::DecompressString(std::string(AsText(plain)));
  } catch (const Error& error) {
    throw FrameError(fmt::format("error！ 解压失败！错误消息： {}", error.what()));
  }
}

}  // namespace

Bytes Encrypt::customSym1(ByteView bytes, int length, std::uint8_t key) {
  KQ_PATCHABLE(Bytes, bytes, length, key);
  Bytes scrambled = Prefix(bytes, length);
  for (std::uint8_t& byte : scrambled) byte ^= key;
  return scrambled;
}

Bytes Encrypt::customSym2(ByteView bytes, int length, std::uint8_t key) {
  KQ_PATCHABLE(Bytes, bytes, length, key);
  const std::uint8_t bound = BuildSettings::Current().frameKeyBound;
  const std::uint8_t restart = BuildSettings::Current().frameKeyRestart;
  Bytes scrambled = Prefix(bytes, length);
  for (std::uint8_t& byte : scrambled) {
    byte ^= key;
    // The bound itself is still used as a key. With a key of 5, a bound of 7 and a restart of 2,
    // the bytes meet the keys 5, 6, 7, 2, 3 and so on.
    key = key < bound ? key + 1 : restart;
  }
  return scrambled;
}

Bytes Encrypt::encrypt(const std::string& text) {
  KQ_PATCHABLE(Bytes, text);
  constexpr int kShift = 3;
  Bytes shifted;
  // 'A' (65) becomes 68. A unit from 0x80 up becomes '?' first, so the text cannot be got back,
  // and a character of two UTF-16 units yields two bytes.
  for (const char16_t unit : utf16::Decode(text)) shifted.push_back((unit < 0x80 ? unit : u'?') + kShift);
  return shifted;
}

Payload::Payload(std::string json) : text(std::move(json)) {
  // A text of exactly 1024 bytes stays plain and is not marked incompressible, because compression
  // was not tried.
  if (text.size() <= TcpDefine::COMPRESS_SIZE) return;
  std::optional<std::string> packed = ZlibCompress::CompressString(text);
  // Equal length still counts as compressed: 2000 bytes packed into 2000 travel packed, while 2001
  // leave the text plain. No result at all is treated like a longer one.
  compressed = packed && packed->size() <= text.size();
  incompressible = !compressed;
  if (compressed) text = std::move(*packed);
}

Bytes WriteFrame(std::uint16_t mainCmd, std::uint16_t subCmd, const Payload& payload, CRYPTOTYPE crypt) {
  VEXA_ASSERT(payload.Fits());
  Bytes frame(payload.FrameLength());
  frame[kVersion] = TcpDefine::TCP_NET_VER;
  frame[kCompress] = payload.compressed ? TcpDefine::COMPRESSTYPE_ZIP : TcpDefine::COMPRESSTYPE_NONE;
  frame[kCrypt] = static_cast<std::uint8_t>(crypt);
  WriteNumber(frame, kMain, mainCmd);
  WriteNumber(frame, kSub, subCmd);
  // The length counts the header: a payload of 100 bytes gives 116.
  WriteNumber(frame, kLength, static_cast<std::uint32_t>(frame.size()));
  const Bytes scrambled = Scramble(AsBytes(payload.text), crypt);
  std::copy(scrambled.begin(), scrambled.end(), frame.begin() + TcpDefine::TCP_HEADSIZE);
  // Must stay the last write, since the code covers the fields from the compression byte on and
  // the scrambled payload.
  frame[kCheckCode] = computeCheckCode(frame);
  return frame;
}

void FrameReader::Append(ByteView bytes) {
  // Removes the frames already handed out before the free space is measured, and sets `_taken`
  // back so that it fits the shortened buffer. Next itself moves no bytes.
  _buffer.erase(_buffer.begin(), _buffer.begin() + std::exchange(_taken, 0));
  if (bytes.size() > kCapacity - _buffer.size()) throw FrameError("TCPReadCallBack err : BUFFER空间不足！");
  _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
}

std::optional<Frame> FrameReader::Next() {
  const ByteView waiting = ByteView(_buffer).subspan(_taken);
  if (waiting.size() < TcpDefine::TCP_HEADSIZE) return std::nullopt;
  const std::uint32_t length = CheckHeader(waiting);
  // `_taken` has not moved, so the next call looks at the same header again.
  if (waiting.size() < length) return std::nullopt;

  const ByteView frame = waiting.first(length);
  if (const std::uint8_t computed = computeCheckCode(frame); computed != frame[kCheckCode])
    throw FrameError(fmt::format("错误的数据包校验码:{}计算结果:{}", frame[kCheckCode], computed));
  // With frames of 20 and 30 bytes and 5 bytes of a third in the buffer, `_taken` goes to 20, then
  // to 50. The third call returns none, and the next Append keeps the 5 bytes.
  _taken += length;
  return Frame{ReadNumber<std::uint16_t>(frame, kMain), ReadNumber<std::uint16_t>(frame, kSub),
               TextOf(frame)};
}

void FrameReader::Clear() {
  _buffer.clear();
  _taken = 0;
}

// The registered names are string literals, so renaming a constant in C++ does not change them.
KQ_DESCRIBE(TcpDefine) {
  type.Property("TCP_NET_VER", &TcpDefine::TCP_NET_VER);
  type.Property("TCP_HEADSIZE", &TcpDefine::TCP_HEADSIZE);
  type.Property("TCP_PACKAGE_SIZE", &TcpDefine::TCP_PACKAGE_SIZE);
  type.Property("TCP_HEART_INTERVAL", &TcpDefine::TCP_HEART_INTERVAL);
  type.Property("TCP_HEART_TIMEOUT", &TcpDefine::TCP_HEART_TIMEOUT);
  type.Property("TCP_MAIN_CMD_KN", &TcpDefine::TCP_MAIN_CMD_KN);
  type.Property("TCP_CMD_HEART", &TcpDefine::TCP_CMD_HEART);
  type.Property("TCP_BROAD_CAST", &TcpDefine::TCP_BROAD_CAST);
  type.Property("TCP_REQUEST_CLIENT", &TcpDefine::TCP_REQUEST_CLIENT);
  type.Property("COMPRESSTYPE_NONE", &TcpDefine::COMPRESSTYPE_NONE);
  type.Property("COMPRESSTYPE_ZIP", &TcpDefine::COMPRESSTYPE_ZIP);
  type.Property("COMPRESS_SIZE", &TcpDefine::COMPRESS_SIZE);
}

KQ_DESCRIBE(TcpDefine::CRYPTOTYPE) {
  type.Values({{"NONE", CRYPTOTYPE::NONE},
               {"CUSTOM_SYM_1", CRYPTOTYPE::CUSTOM_SYM_1},
               {"CUSTOM_SYM_2", CRYPTOTYPE::CUSTOM_SYM_2}});
}

KQ_DESCRIBE(TCP_CLIENT_RPC_CMD) {
  type.Property("MAIN_CMD", &TCP_CLIENT_RPC_CMD::MAIN_CMD);
  type.Property("SUB_COMMON_CMD", &TCP_CLIENT_RPC_CMD::SUB_COMMON_CMD);
}

KQ_DESCRIBE(Encrypt) {
  type.InNamespace("Encryptspace");
  type.Method("customSym1", &Encrypt::customSym1, {"bytes", "length", "key"});
  type.Method("customSym2", &Encrypt::customSym2, {"bytes", "length", "key"});
  type.Method("encrypt", &Encrypt::encrypt, {"text"});
}

}  // namespace kq
