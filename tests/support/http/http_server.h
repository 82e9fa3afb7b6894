#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexa {

/// A real HTTP server on a loopback port that the system picks. A path without a route answers 404.
/// Link `test_http`.
class HttpServer {
 public:
  struct Request {
    std::string method;
    /// Unescaped, without the query.
    std::string path;
    /// Those of the query and of a posted form.
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> headers;
    std::string body;
  };

  struct Reply {
    std::string body;
    int status = 200;
    std::map<std::string, std::string> headers;
    /// When not negative, only so many bytes of the body are sent until Resume.
    int stallAfter = -1;
  };

  using Handler = std::function<Reply(const Request&)>;

  enum class Scheme { Http, Https };

  explicit HttpServer(Scheme scheme = Scheme::Http);
  ~HttpServer();

  /// Sets or replaces the route of a path, for GET and POST alike; "*" takes every path without its own.
  /// Handlers run on the server's threads, one at a time.
  void On(const std::string& path, Handler handler);
  void Serve(const std::string& path, std::string body, int status = 200);
  /// Takes requests, but does not finish its answer until Resume.
  void Stall(const std::string& path);
  /// Lets every stalled reply go on, now and later.
  void Resume();

  int Port() const;
  /// Such as "http://127.0.0.1:40123/path".
  std::string Url(const std::string& path = "") const;
  /// The self-signed certificate of an HTTPS server, as PEM. It is valid for 127.0.0.1 only.
  std::string Certificate() const;
  /// All that have arrived, oldest first.
  std::vector<Request> Requests() const;

  /// An address at which connections are refused.
  static std::string DeadUrl(const std::string& path = "") { return "http://127.0.0.1:1" + path; }

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace vexa
