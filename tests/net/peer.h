#pragma once

#include <optional>
#include <string>

#include "core/kq.h"
#include "engine/base/value.h"

namespace kq {

/// A server that does exactly what the test says, on a real socket and with a codec of its own.
class Peer {
 public:
  struct Received {
    int mainCmd = 0;
    int subCmd = 0;
    bool compressed = false;
    std::string text;
  };

  /// Listens on loopback. The port is 0 where the host lacks that family.
  explicit Peer(bool ipv6 = false);
  ~Peer();

  int Port() const { return _port; }
  /// Takes the next connection in place of the last. False when none comes in that time.
  bool Accept(int milliseconds = 10000);
  void HangUp();
  /// Fills the listener's queue, so that connects get no answer until the next Accept has taken the filler.
  void Clog();

  /// An unscrambled frame.
  static std::string Frame(int mainCmd, int subCmd, const std::string& text, int compressType = 0);
  void Write(const std::string& bytes);
  void Send(int mainCmd, int subCmd, const std::string& text) { Write(Frame(mainCmd, subCmd, text)); }

  /// Shorter when the client closes first.
  std::string Read(std::size_t size);
  /// Throws for a frame that breaks the format.
  Received ReadFrame();
  Value ReadRecord();

 private:
  int _listener = -1;
  int _client = -1;
  int _port = 0;
};

/// A text that zlib and Base64 together make longer.
std::string Noise(std::size_t length);

}  // namespace kq
