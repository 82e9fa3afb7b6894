#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/kq.h"
#include "engine/base/bytes.h"

namespace kq {

/// One TCP connection, used once. Any thread may call it, and no call blocks.
class Socket {
 public:
  /// The most that one read delivers.
  static constexpr std::size_t kReadSize = 1024;

  /// All of them run on the process's one I/O thread, and must not throw. One may still run just after Close.
  struct Handlers {
    /// `error` is empty on success.
    std::function<void(const std::string& error)> connected;
    std::function<void(ByteView bytes)> received;
    /// Nothing more will be read. `error` is empty when the peer has closed.
    std::function<void(const std::string& error)> ended;
    std::function<void()> writeFailed;
  };

  Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { Close(); }

  /// Tries the addresses in turn, and then reads until the end. Throws for a bad address or port.
  void Connect(const std::vector<std::string>& addresses, int port, Handlers handlers);

  /// Queues the bytes as one piece, which nothing that another thread writes can interrupt.
  void Write(ByteView bytes);

  /// Hands the system as much of what is queued as it takes at once, closes, and drops the handlers.
  void Close();

 private:
  class Stream;
  std::shared_ptr<Stream> _stream;
};

}  // namespace kq
