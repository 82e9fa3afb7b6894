#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/kq.h"
#include "engine/base/bytes.h"

namespace kq {

/// The constants of the wire format, which the game servers share; see docs/network.md.
struct TcpDefine {
  enum class CRYPTOTYPE { NONE, CUSTOM_SYM_1, CUSTOM_SYM_2 };

  static constexpr std::uint8_t TCP_NET_VER = 102;
  static constexpr std::uint32_t TCP_HEADSIZE = 16;
  /// The longest frame, header included.
  static constexpr std::uint32_t TCP_PACKAGE_SIZE = 81920;
  /// Milliseconds. The server keeps the time; the client only answers.
  static constexpr int TCP_HEART_INTERVAL = 8000;
  static constexpr int TCP_HEART_TIMEOUT = 25000;

  static constexpr std::uint16_t TCP_MAIN_CMD_KN = 0;
  static constexpr std::uint16_t TCP_CMD_HEART = 1;
  static constexpr std::uint16_t TCP_BROAD_CAST = 2;
  static constexpr std::uint16_t TCP_REQUEST_CLIENT = 3;

  static constexpr std::uint8_t COMPRESSTYPE_NONE = 0;
  static constexpr std::uint8_t COMPRESSTYPE_ZIP = 1;
  /// A longer text is compressed.
  static constexpr int COMPRESS_SIZE = 1024;
};

struct TCP_CLIENT_RPC_CMD {
  static constexpr std::uint16_t MAIN_CMD = 10;
  static constexpr std::uint16_t SUB_COMMON_CMD = 11;
};

namespace Encryptspace {

/// The two scrambles are their own inverses. They hide a payload from a glance, no more.
struct Encrypt {
  /// XORs the first `length` bytes with the key.
  static Bytes customSym1(ByteView bytes, int length, std::uint8_t key);
  /// The same with a key that grows by one a byte, up to the bound of the build settings, and then restarts.
  static Bytes customSym2(ByteView bytes, int length, std::uint8_t key);
  /// Shifts each ASCII character. Frames do not use it.
  static Bytes encrypt(const std::string& text);
};

}  // namespace Encryptspace

/// A JSON text in the form in which it travels: compressed if it is long and that does not make it longer.
struct Payload {
  explicit Payload(std::string json);

  std::size_t FrameLength() const { return TcpDefine::TCP_HEADSIZE + text.size(); }
  bool Fits() const { return FrameLength() <= TcpDefine::TCP_PACKAGE_SIZE; }

  std::string text;
  bool compressed = false;
  /// Compression was tried, and made it longer.
  bool incompressible = false;
};

/// The payload must fit.
Bytes WriteFrame(std::uint16_t mainCmd, std::uint16_t subCmd, const Payload& payload,
                 TcpDefine::CRYPTOTYPE crypt = TcpDefine::CRYPTOTYPE::CUSTOM_SYM_2);

struct Frame {
  bool Is(std::uint16_t main, std::uint16_t sub) const { return mainCmd == main && subCmd == sub; }

  std::uint16_t mainCmd = 0;
  std::uint16_t subCmd = 0;
  /// None for a compressed payload that is no zlib stream.
  std::optional<std::string> text;
};

/// The stream cannot be trusted any further.
class FrameError : public Error {
 public:
  using Error::Error;
};

/// Cuts a byte stream into frames. After a FrameError, only Clear makes sense.
class FrameReader {
 public:
  static constexpr std::size_t kCapacity = 5 * TcpDefine::TCP_PACKAGE_SIZE;

  FrameReader() { _buffer.reserve(kCapacity); }

  void Append(ByteView bytes);
  /// None until the whole of the next frame has arrived.
  std::optional<Frame> Next();
  void Clear();

 private:
  Bytes _buffer;
  /// How much of the buffer has been handed out already.
  std::size_t _taken = 0;
};

}  // namespace kq
