/*
 * Runs the TCP connections of the process on one asio thread, which starts when the first Socket
 * is made. Socket is a handle; its Stream does the work, and each pending operation holds a
 * shared_ptr to it, so a Socket may go away while operations are in flight. Connect and Close post
 * their work to the thread. Write fills a queue that Flush empties there, while Read starts itself
 * again after each delivery.
 */
#include "net/tcp/socket.h"

#include <fmt/core.h>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <mutex>
#include <thread>

#include "engine/base/immortal.h"

namespace kq {
namespace {

using asio::ip::tcp;
using Executor = asio::io_context::executor_type;

/// The thread ends before the process takes its statics apart; the context stays, for sockets that outlive
/// it.
class IoThread {
 public:
  static Executor Get() {
    static const IoThread thread;
    return Context().get_executor();
  }

 private:
  static asio::io_context& Context() { return Immortal<asio::io_context>(); }

  IoThread() : _work(Context().get_executor()), _thread([] { Context().run(); }) {}
  ~IoThread() {
    // Behind the closes that are already queued, which may have last words to send.
    asio::post(Context(), [] { Context().stop(); });
    _thread.join();
  }

  // Declared before `_thread`, because members are built in that order. Without the guard in
  // place, run() could find no work and return at once.
  asio::executor_work_guard<Executor> _work;
  std::thread _thread;
};

}  // namespace

/// But for the queue and `_closed`, only the I/O thread touches it.
class Socket::Stream : public std::enable_shared_from_this<Stream> {
 public:
  void Connect(std::vector<tcp::endpoint> endpoints, Handlers handlers) {
    asio::post(_executor, [this, self = shared_from_this(), endpoints = std::move(endpoints),
                           handlers = std::move(handlers)]() mutable {
      // Close may have been called before this ran; then no connection is opened.
      if (_closed) return;
      _handlers = std::move(handlers);
      asio::async_connect(_socket, endpoints,
                          [this, self](asio::error_code error, const tcp::endpoint&) { Connected(error); });
    });
  }

  void Write(ByteView bytes) {
    const std::lock_guard hold(_queueLock);
    _queued.insert(_queued.end(), bytes.begin(), bytes.end());
    // What is written while the I/O thread is on its way joins the same system call.
    if (!std::exchange(_flushing, true))
      asio::post(_executor, [self = shared_from_this()] { self->Flush(); });
  }

  void Close() {
    if (_closed.exchange(true)) return;
    asio::post(_executor, [this, self = shared_from_this()] {
      // Dropped on the I/O thread, where they are also called, so none is destroyed while it runs.
      _handlers = {};
      asio::error_code ignored;
      SendQueued();
      // Closing cancels a pending read or wait. Their handlers still run, but find `_closed` set
      // and report nothing.
      _socket.close(ignored);
    });
  }

 private:
  void Connected(asio::error_code error) {
    if (_closed) return;
    // Lets write_some return would_block instead of holding up the thread that the other sockets
    // share. After the first error the remaining steps are skipped, and that error is reported.
    if (!error) _socket.non_blocking(true, error);
    if (!error) _socket.set_option(tcp::no_delay(true), error);
    // asio does not run a completion inside the call that starts it, so `connected` still comes
    // before the first `received`.
    if (!error) Read();
    _handlers.connected(error ? error.message() : "");
  }

  void Read() {
    _socket.async_read_some(asio::buffer(_incoming),
                            [this, self = shared_from_this()](asio::error_code error, std::size_t size) {
                              if (_closed) return;
                              if (error)
                                return _handlers.ended(error == asio::error::eof ? "" : error.message());
                              // The view is valid during this call alone, since the next read
                              // fills the same array. Whoever needs the bytes later must copy
                              // them.
                              _handlers.received({_incoming, size});
                              Read();
                            });
  }

  void Flush() {
    const asio::error_code error = SendQueued();
    if (!error || _closed) return;
    // After any other error `_flushing` stays set, so the failure is told once.
    if (error != asio::error::would_block) return _handlers.writeFailed();
    // `_flushing` stays set during the wait, so writers add to the queue and post no second Flush.
    _socket.async_wait(tcp::socket::wait_write,
                       [self = shared_from_this()](asio::error_code) { self->Flush(); });
  }

  /// Sends until nothing is left or the system refuses.
  asio::error_code SendQueued() {
    asio::error_code error;
    // If the system takes 3000 of 5000 bytes and then refuses, `_sent` stays at 3000 and the next
    // Flush goes on from there.
    while (!error && (_sent < _outgoing.size() || TakeQueued()))
      _sent += _socket.write_some(asio::buffer(_outgoing) + _sent, error);
    return error;
  }

  bool TakeQueued() {
    _outgoing.clear();
    _sent = 0;
    const std::lock_guard hold(_queueLock);
    _outgoing.swap(_queued);
    // Cleared under the same lock that Write holds. Bytes that arrive as a flush ends are thus
    // either taken by it or cause a new one to be posted.
    return _flushing = !_outgoing.empty();
  }

  Executor _executor = IoThread::Get();
  asio::basic_stream_socket<tcp, Executor> _socket{_executor};
  Handlers _handlers;
  std::uint8_t _incoming[kReadSize];
  Bytes _outgoing;
  std::size_t _sent = 0;

  std::atomic<bool> _closed = false;
  std::mutex _queueLock;
  Bytes _queued;
  bool _flushing = false;
};

Socket::Socket() : _stream(std::make_shared<Stream>()) {}

void Socket::Connect(const std::vector<std::string>& addresses, int port, Handlers handlers) {
  // An endpoint holds a 16-bit port, in which 65536 would turn into 0.
  if (port < 0 || port > 65535) throw ArgumentError(fmt::format("{} is no port", port));
  std::vector<tcp::endpoint> endpoints;
  endpoints.reserve(addresses.size());
  // make_address throws for a text that is no IP address. Nothing has been posted by then, so no
  // handler will run.
  for (const std::string& address : addresses) endpoints.emplace_back(asio::ip::make_address(address), port);
  _stream->Connect(std::move(endpoints), std::move(handlers));
}

void Socket::Write(ByteView bytes) {
  _stream->Write(bytes);
}

void Socket::Close() {
  _stream->Close();
}

}  // namespace kq
