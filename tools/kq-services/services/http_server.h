#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/kq.h"
#include "engine/base/error.h"
#include "engine/base/ordered_map.h"

namespace kq::services {

struct HttpRequest {
  std::string method;
  /// Decoded, without the query.
  std::string path;
  std::string body;
  /// Those of the query and of a form, decoded.
  TextMap fields;
  /// The names are in lower case.
  TextMap headers;
};

struct HttpReply {
  std::string body;
  int status = 200;
  std::string contentType = "application/json";
};

/// A port that cannot be served on. The text says which and the system's reason.
class PortError : public Error {
 public:
  using Error::Error;
};

/// An HTTP server on 127.0.0.1. A service is a class that takes one and adds its routes:
///
///     Clock::Clock(HttpServer& http) {
///       http.Get("/time", [this](const HttpRequest&) { return HttpReply{Now()}; });
///     }
///
/// Handlers run on the server's threads, but one at a time. What one throws becomes a 500.
class HttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  /// Serves from now on. With port 0 the system picks one. Throws a PortError when the port cannot be had.
  explicit HttpServer(int port = 0);
  ~HttpServer();

  /// A path that ends in '*' takes all that begin like it. Of several routes that match, the newest wins.
  void Get(std::string path, Handler handler);
  void Post(std::string path, Handler handler);

  /// No handler runs once this has returned: call it before destroying what handlers use.
  void Stop();

  int Port() const;
  /// Such as "http://127.0.0.1:18080", followed by `path`.
  std::string Url(std::string_view path = {}) const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace kq::services
