/*
 * Serves game clients over TCP on loopback, with one thread running all the network work. Each
 * accepted connection becomes a Session, which cuts the incoming bytes into frames, runs RPC
 * requests through Commands and queues the answers. GameServer::State holds the acceptor, the
 * heartbeat timer and weak references to the sessions. Calls from other threads, such as
 * Broadcast, post their work to the network thread, because sessions and their buffers have no
 * locks. Stop ends that thread and waits for it.
 */
#include "services/game_server.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <thread>

#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "net/rpc/rpc_common.h"
#include "net/tcp/frame.h"

namespace kq::services {
namespace {

using asio::ip::tcp;

/// One client. It lives for as long as it is being read or written.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const Commands& commands) : _socket(std::move(socket)), _commands(commands) {
    asio::error_code ignored;
    _socket.set_option(tcp::no_delay(true), ignored);
  }

  void Read() {
    // The handler holds a shared pointer to the session, which keeps it alive until the read ends.
    // The next read starts only after these bytes are handled, so _incoming is not overwritten
    // while in use.
    _socket.async_read_some(asio::buffer(_incoming),
                            [this, self = shared_from_this()](asio::error_code error, std::size_t size) {
                              if (!error && Guarded([&] { Receive({_incoming, size}); })) Read();
                            });
  }

  /// False when it does not fit a frame.
  bool Send(std::uint16_t mainCmd, std::uint16_t subCmd, const Value& message) {
    const Payload payload(KQJson::Serialize(message));
    if (!payload.Fits()) return false;
    const Bytes frame = WriteFrame(mainCmd, subCmd, payload);
    // Frames are appended whole and in order, so messages sent during a write wait here without
    // mixing.
    _queued.insert(_queued.end(), frame.begin(), frame.end());
    Flush();
    return true;
  }

  // Closing makes the pending read end with an error. No new read follows, and the session goes
  // once its last handler is done.
  void Close() {
    asio::error_code ignored;
    _socket.shutdown(tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
  }

  void SendHeartbeat() {
    Send(TcpDefine::TCP_MAIN_CMD_KN, TcpDefine::TCP_CMD_HEART, KQUtils::GetTimeStamp(false));
  }

 private:
  struct Shards {
    std::string realRpcCmd;
    std::int64_t count = 0;
    std::int64_t received = 0;
    std::string json;
  };

  // Only one write runs at a time: a non-empty _outgoing means one is under way. Its buffer must
  // stay unchanged until the handler clears it, which is why new frames go to _queued. The handler
  // calls this again to send what has gathered meanwhile.
  void Flush() {
    if (!_outgoing.empty() || _queued.empty()) return;
    _outgoing.swap(_queued);
    asio::async_write(_socket, asio::buffer(_outgoing),
                      [this, self = shared_from_this()](asio::error_code error, std::size_t) {
                        _outgoing.clear();
                        if (!error) Flush();
                      });
  }

  void Receive(ByteView bytes) {
    // A read may end in the middle of a frame or bring several, so the reader keeps the rest for
    // the next call.
    _reader.Append(bytes);
    while (const std::optional<Frame> frame = _reader.Next()) {
      if (frame->mainCmd == TCP_CLIENT_RPC_CMD::MAIN_CMD)
        Respond(KQJson::Deserialize(frame->text.value_or("")));
    }
  }

  void Respond(const Value& request) {
    const bool isShard = TextOf(request.Get("rpcCmd")).ends_with(".public_logic_common.on_processShardData");
    // An unsigned shard goes to Answer, which refuses it with SIGN_ERROR, so it never reaches the
    // joined payload.
    const ValueMap answer =
        isShard && Commands::IsSigned(request) ? JoinShard(request.Get("data")) : _commands.Answer(request);
    if (request.Get("needBack") != "1") return;
    const auto send = [&](ValueMap response) {
      // The answer carries the request's sendId, which ties the two together.
      response.Set("sendId", request.Get("sendId"));
      return Send(TCP_CLIENT_RPC_CMD::MAIN_CMD, TCP_CLIENT_RPC_CMD::SUB_COMMON_CMD, std::move(response));
    };
    // An answer that is too large queued nothing, so a short refusal can take its place under the
    // same sendId.
    if (!send(answer)) send(Commands::Refusal("the answer does not fit a frame"));
  }

  /// The shards of one payload follow each other, since a client sends them in one go.
  ValueMap JoinShard(const Value& shard) {
    // Index 0 starts over and drops whatever was left of an unfinished payload.
    if (shard.Get("index") == 0) _shards = {shard.Get("realRpcCmd").AsText(), shard.Get("count").AsInteger()};
    if (shard.Get("index") != _shards.received) return Commands::Refusal("a shard is missing");
    _shards.json += shard.Get("shard").AsText();
    // With a count of 3, indexes 0 and 1 are told that more is expected; index 2 brings received
    // to 3 and runs the command.
    if (++_shards.received < _shards.count) return Commands::Refusal("more shards are expected");
    const Shards whole = std::exchange(_shards, {});
    // Run is enough here, since Respond has checked the signature of each shard.
    return _commands.Run(whole.realRpcCmd, KQJson::Deserialize(whole.json));
  }

  tcp::socket _socket;
  const Commands& _commands;
  std::uint8_t _incoming[16384];
  FrameReader _reader;
  Bytes _outgoing;
  Bytes _queued;
  Shards _shards;
};

}  // namespace

struct GameServer::State {
  explicit State(Commands& commands) : commands(commands) {}

  void Accept() {
    acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
      if (!error) {
        const auto session = std::make_shared<Session>(std::move(socket), commands);
        // Held weakly, so the list does not keep a closed connection alive.
        sessions.push_back(session);
        session->SendHeartbeat();
        session->Read();
      }
      // Each accept takes one connection, so the next has to be asked for.
      Accept();
    });
  }

  void Beat() {
    timer.expires_after(std::chrono::milliseconds(TcpDefine::TCP_HEART_INTERVAL));
    timer.async_wait([this](asio::error_code) {
      ForEachSession([](Session& session) { session.SendHeartbeat(); });
      Beat();
    });
  }

  // Must run on the network thread. Expired sessions are removed first, so each lock() below gives
  // a live one.
  template <class F>
  void ForEachSession(F visit) {
    std::erase_if(sessions, [](const auto& session) { return session.expired(); });
    for (const auto& session : sessions) visit(*session.lock());
  }

  void SendToAll(std::uint16_t subCmd, ValueMap record) {
    asio::post(io, [this, subCmd, message = Value(std::move(record))] {
      ForEachSession([&](Session& session) { session.Send(TcpDefine::TCP_MAIN_CMD_KN, subCmd, message); });
    });
  }

  Commands& commands;
  // Declared before the acceptor and the timer, which use it and so must be destroyed first.
  asio::io_context io;
  tcp::acceptor acceptor{io};
  asio::steady_timer timer{io};
  std::vector<std::weak_ptr<Session>> sessions;
  int port = 0;
  std::thread thread;
};

GameServer::GameServer(Commands& commands, int port) : _state(std::make_unique<State>(commands)) {
  try {
    _state->acceptor = tcp::acceptor(_state->io, tcp::endpoint(asio::ip::address_v4::loopback(), port));
  } catch (const asio::system_error& error) {
    throw PortError(fmt::format("cannot serve the game on 127.0.0.1:{}: {}", port, error.code().message()));
  }
  // Read back from the socket, since a requested port of 0 is replaced by one the system picks.
  _state->port = _state->acceptor.local_endpoint().port();

  const auto relay = [&](const std::string& rpcCmd, auto send, const char* cmd) {
    // The handler keeps a pointer to this server, so the command must not be run once the server
    // is gone.
    commands.Add(rpcCmd, [this, send, cmd](const Value& data) {
      (this->*send)(cmd, data);
      return Value();
    });
  };
  relay("game.logic_demo.on_announce", &GameServer::Broadcast, "announcement");
  relay("game.logic_demo.on_askMe", &GameServer::Request, "question");
  relay(RpcCommon::RPC_REQUEST_CLIENT_RESPONSE, &GameServer::Broadcast, "answer");

  _state->Accept();
  _state->Beat();
  // Started last, because run() returns at once when there is no work; Accept and Beat have given
  // it some.
  _state->thread = std::thread([this] { _state->io.run(); });
}

GameServer::~GameServer() {
  Stop();
}

void GameServer::Broadcast(const std::string& cmd, const Value& data) {
  _state->SendToAll(TcpDefine::TCP_BROAD_CAST, {{"cmd", cmd}, {"data", data}});
}

void GameServer::Request(const std::string& cmd, const Value& data) {
  _state->SendToAll(TcpDefine::TCP_REQUEST_CLIENT,
                    {{"sendId", KQUtils::UUID()}, {"cmd", cmd}, {"data", data}});
}

void GameServer::HangUp() {
  asio::post(_state->io, [this] { _state->ForEachSession([](Session& session) { session.Close(); }); });
}

// Can be called again, as the destructor does, since a joined thread is skipped. It must not be
// called on the network thread, which cannot join itself.
void GameServer::Stop() {
  _state->io.stop();
  if (_state->thread.joinable()) _state->thread.join();
}

int GameServer::Port() const {
  return _state->port;
}

}  // namespace kq::services
