/*
 * Keeps a table of named handlers and runs them for signed requests. A request posted over HTTP is
 * parsed, passes IsSigned in Answer and goes on to Run, which turns an unknown command or an
 * exception into a refusal.
 */
#include "services/commands.h"

#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "net/rpc/rpc_request.h"

namespace kq::services {

Commands::Commands(HttpServer& http) {
  Add("game.logic_demo.on_echo", [](const Value& data) { return data; });
  http.Post("/", [this](const HttpRequest& request) {
    return HttpReply{KQJson::Serialize(Answer(KQJson::Deserialize(request.body)))};
  });
}

void Commands::Add(const std::string& rpcCmd, Handler handler) {
  const std::lock_guard hold(_lock);
  // Adding a name again replaces its handler.
  _handlers[rpcCmd] = std::move(handler);
}

bool Commands::IsSigned(const Value& request) {
  const std::string uid = TextOf(request.Get("uid"));
  const std::string token = uid.empty() ? "" : "token-" + uid;
  const std::string sendId = TextOf(request.Get("sendId"));
  // An empty sendId is refused even if its signature fits.
  return !sendId.empty() && TextOf(request.Get("sign")) == RpcRecord::Signature(sendId, uid, token);
}

ValueMap Commands::Answer(const Value& request) const {
  return IsSigned(request) ? Run(TextOf(request.Get("rpcCmd")), request.Get("data")) : Refusal("SIGN_ERROR");
}

ValueMap Commands::Run(const std::string& rpcCmd, const Value& data) const {
  std::unique_lock hold(_lock);
  const auto found = _handlers.find(rpcCmd);
  if (found == _handlers.end()) return Refusal("no such command: " + rpcCmd);
  // Copied so that it can run without the lock. A slow handler then blocks nobody, and a handler
  // may itself call Add or Run.
  const Handler handler = found->second;
  hold.unlock();
  try {
    return {{"errmsg", ""}, {"data", handler(data)}};
  } catch (const std::exception& error) {
    return Refusal(error.what());
  }
}

}  // namespace kq::services
