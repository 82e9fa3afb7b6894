#pragma once

#include <memory>

#include "services/commands.h"
#include "services/http_server.h"

namespace kq::services {

/// The far end of the game connection, on 127.0.0.1. It sends heartbeats, answers requests, joins shards,
/// and adds two commands:
///
///     game.logic_demo.on_announce   broadcasts its data to every client as "announcement"
///     game.logic_demo.on_askMe      sends its data to every client as the server request "question"
///
/// A client's reply to a server request is broadcast as "answer".
class GameServer {
 public:
  /// Serves from now on. With port 0 the system picks one. Throws a PortError when the port cannot be had.
  explicit GameServer(Commands& commands, int port = 0);
  ~GameServer();

  /// Any thread.
  void Broadcast(const std::string& cmd, const Value& data);
  void Request(const std::string& cmd, const Value& data);

  /// Closes every client's connection, as a server that went away would; they may connect again. Any thread.
  void HangUp();

  /// No command runs once this has returned.
  void Stop();
  int Port() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace kq::services
