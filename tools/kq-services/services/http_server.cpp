#include "services/http_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <httplib.h>
#include <unistd.h>

#include <deque>
#include <system_error>

#include "engine/base/text.h"

namespace kq::services {
namespace {

constexpr char kHost[] = "127.0.0.1";

struct Route {
  bool Takes(const HttpRequest& request) const {
    if (request.method != method) return false;
    return path.ends_with('*') ? request.path.starts_with(path.substr(0, path.size() - 1))
                               : request.path == path;
  }

  std::string method;
  std::string path;
  HttpServer::Handler handler;
};

/// Why `port` cannot be bound, in the system's words, which the library keeps to itself.
std::string WhyNotBound(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  if (probe < 0) return std::system_category().message(errno);
  const int yes = 1;
  setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, kHost, &address.sin_addr);
  const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  const int reason = errno;
  close(probe);
  return bound ? "the system gave no reason" : std::system_category().message(reason);
}

HttpRequest Convert(const httplib::Request& from) {
  HttpRequest request{from.method, from.path, from.body};
  for (const auto& [name, value] : from.params) request.fields.Set(name, value);
  for (const auto& [name, part] : from.files) request.fields.Set(name, part.content);
  for (const auto& [name, value] : from.headers) request.headers.Set(text::Lower(name), value);
  return request;
}

}  // namespace

struct HttpServer::State {
  void Add(Route route) {
    const std::lock_guard hold(lock);
    routes.push_front(std::move(route));
  }

  HttpReply Answer(const HttpRequest& request) {
    const std::lock_guard hold(lock);
    try {
      for (const Route& route : routes) {
        if (route.Takes(request)) return route.handler(request);
      }
      return {"no such address", 404, "text/plain"};
    } catch (const std::exception& error) {
      return {error.what(), 500, "text/plain"};
    }
  }

  void Bind(int wanted) {
    socket_t listener = INVALID_SOCKET;
    // The library's own options would let a second server share the port unnoticed.
    server.set_socket_options([&listener](socket_t socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
      listener = socket;
    });
    port = wanted == 0 ? server.bind_to_any_port(kHost) : server.bind_to_port(kHost, wanted) ? wanted : -1;
    server.set_socket_options(nullptr);
    if (port < 0)
      throw PortError(fmt::format("cannot serve HTTP on {}:{}: {}", kHost, wanted, WhyNotBound(wanted)));
    // Its backlog of five would make a burst of requests wait for a second.
    listen(listener, SOMAXCONN);
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex lock;
  std::deque<Route> routes;
};

HttpServer::HttpServer(int port) : _state(std::make_unique<State>()) {
  const auto serve = [state = _state.get()](const httplib::Request& request, httplib::Response& response) {
    const HttpReply reply = state->Answer(Convert(request));
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
  };
  httplib::Server& server = _state->server;
  server.Get(".*", serve).Post(".*", serve).set_tcp_nodelay(true);
  // An idle connection would hold up Stop.
  server.set_keep_alive_max_count(1).set_keep_alive_timeout(2);
  _state->Bind(port);

  _state->thread = std::thread([&server] { server.listen_after_bind(); });
  // A server that does not run yet cannot be stopped.
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

HttpServer::~HttpServer() {
  Stop();
}

void HttpServer::Get(std::string path, Handler handler) {
  _state->Add({"GET", std::move(path), std::move(handler)});
}

void HttpServer::Post(std::string path, Handler handler) {
  _state->Add({"POST", std::move(path), std::move(handler)});
}

void HttpServer::Stop() {
  if (!_state->thread.joinable()) return;
  _state->server.stop();
  _state->thread.join();
}

int HttpServer::Port() const {
  return _state->port;
}

std::string HttpServer::Url(std::string_view path) const {
  return fmt::format("http://{}:{}{}", kHost, Port(), path);
}

}  // namespace kq::services
