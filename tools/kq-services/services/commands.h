#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/kq.h"
#include "engine/base/value.h"
#include "services/http_server.h"

namespace kq::services {

/// The commands that can be called by RPC, over HTTP and over the game connection alike. Any thread.
///
/// It begins with "game.logic_demo.on_echo", which answers with what it was given. There is no login: a
/// user's token is "token-" and the user id, and a request without a user is signed without one.
class Commands {
 public:
  /// Gives the answer's data. The text of what it throws becomes the answer's error.
  using Handler = std::function<Value(const Value& data)>;

  /// Takes the requests that are posted to the root.
  explicit Commands(HttpServer& http);

  void Add(const std::string& rpcCmd, Handler handler);

  /// Checks the signature of a request record and runs its command. Gives "errmsg" and "data".
  ValueMap Answer(const Value& request) const;
  /// The same for a request that is trusted already.
  ValueMap Run(const std::string& rpcCmd, const Value& data) const;

  static bool IsSigned(const Value& request);
  static ValueMap Refusal(const std::string& errmsg) { return {{"errmsg", errmsg}, {"data", nullptr}}; }

 private:
  mutable std::mutex _lock;
  std::map<std::string, Handler> _handlers;
};

}  // namespace kq::services
