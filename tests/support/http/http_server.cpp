/*
 * Runs an httplib server on a thread of its own and answers from a table of routes that tests may
 * change meanwhile. A request passes through Answer to Route, which records it and calls the
 * handler; Answer then sends the reply whole or in two parts around a wait for Resume. One lock
 * guards the routes, the recorded requests and the resumed flag.
 */
#include "support/http/http_server.h"

#include <httplib.h>

namespace vexa {
namespace {

/// A throw-away key and its self-signed certificate.
struct Identity {
  // The validity runs from an hour ago to an hour ahead, which leaves room for small differences
  // between clocks. Subject and issuer are the same name, and the key signs its own certificate.
  // Signing comes last because it covers the fields set before it.
  Identity() {
    X509_set_version(certificate, X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
  }
  ~Identity() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }

  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
};

}  // namespace

struct HttpServer::State {
  Reply Route(const httplib::Request& received) {
    const Request request{received.method,
                          received.path,
                          {received.params.begin(), received.params.end()},
                          {received.headers.begin(), received.headers.end()},
                          received.body};
    // Held while the handler runs, which is why handlers run one at a time. The mutex is
    // recursive, so a handler may itself call On or Requests.
    const std::lock_guard hold(lock);
    // Recorded before the route is looked up, so requests answered with 404 are listed too.
    requests.push_back(request);
    auto route = routes.find(request.path);
    if (route == routes.end()) route = routes.find("*");
    // Calls a copy of the handler, so that a handler may replace its own route without destroying
    // the function that is running.
    return route == routes.end() ? Reply{"", 404} : Handler(route->second)(request);
  }

  void Answer(const httplib::Request& request, httplib::Response& response) {
    const Reply reply = Route(request);
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    // An idle connection would hold up the server's end for seconds.
    response.set_header("Connection", "close");
    if (reply.stallAfter < 0) return response.set_content(reply.body, "application/octet-stream");

    // Captures the reply by value, because httplib calls this after Answer has returned.
    // `stallAfter` must not exceed the body's size, as the rest is an unsigned difference.
    const auto provide = [this, reply](std::size_t, std::size_t, httplib::DataSink& sink) {
      const std::size_t head = reply.stallAfter;
      sink.write(reply.body.data(), head);
      std::unique_lock hold(lock);
      // Testing the flag makes a Resume that came before the wait count as well.
      changed.wait(hold, [this] { return resumed; });
      // The rest is sent without the lock, so a slow reader does not hold up other requests.
      hold.unlock();
      return sink.write(reply.body.data() + head, reply.body.size() - head);
    };
    // The full size is announced at once: for Stall the client learns of 4 bytes, but gets none
    // until Resume.
    response.set_content_provider(reply.body.size(), "application/octet-stream", provide);
  }

  // Declared before the server, and therefore destroyed after it.
  std::unique_ptr<Identity> identity;
  std::unique_ptr<httplib::Server> server;
  int port = 0;
  std::thread listener;

  std::recursive_mutex lock;
  std::condition_variable_any changed;
  bool resumed = false;
  std::map<std::string, Handler> routes;
  std::vector<Request> requests;
};

HttpServer::HttpServer(Scheme scheme) : _state(std::make_unique<State>()) {
  State& state = *_state;
  if (scheme == Scheme::Https) {
    state.identity = std::make_unique<Identity>();
    state.server = std::make_unique<httplib::SSLServer>(state.identity->certificate, state.identity->key);
  } else {
    state.server = std::make_unique<httplib::Server>();
  }
  const auto answer = [&state](const httplib::Request& request, httplib::Response& response) {
    state.Answer(request, response);
  };
  state.server->Get(".*", answer).Post(".*", answer).set_keep_alive_max_count(1).set_tcp_nodelay(true);
  // The default options let two servers share a port.
  state.server->set_socket_options([](int) {});
  // Binding happens before the thread starts, so the port is known at once. The constructor then
  // waits until the server runs, so that a test can connect right away.
  state.port = state.server->bind_to_any_port("127.0.0.1");
  state.listener = std::thread([&state] { state.server->listen_after_bind(); });
  while (!state.server->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
  // A stalled reply would otherwise keep its worker waiting, and the join below would not end.
  Resume();
  _state->server->stop();
  _state->listener.join();
}

void HttpServer::On(const std::string& path, Handler handler) {
  const std::lock_guard hold(_state->lock);
  _state->routes[path] = std::move(handler);
}

void HttpServer::Serve(const std::string& path, std::string body, int status) {
  On(path, [reply = Reply{std::move(body), status}](const Request&) { return reply; });
}

void HttpServer::Stall(const std::string& path) {
  On(path, [](const Request&) { return Reply{.body = "late", .stallAfter = 0}; });
}

void HttpServer::Resume() {
  // Changing the flag under the lock keeps a waiter from missing the notification between its test
  // and its sleep.
  const std::lock_guard hold(_state->lock);
  _state->resumed = true;
  _state->changed.notify_all();
}

int HttpServer::Port() const {
  return _state->port;
}

std::string HttpServer::Url(const std::string& path) const {
  return (_state->identity ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(Port()) + path;
}

// Only for a server made with Scheme::Https, since others have no identity.
std::string HttpServer::Certificate() const {
  const std::unique_ptr<BIO, int (*)(BIO*)> memory(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_X509(memory.get(), _state->identity->certificate);
  // Points into the BIO's own memory, so the text is copied into the result before the BIO is
  // freed.
  char* text = nullptr;
  const std::size_t length = BIO_get_mem_data(memory.get(), &text);
  return {text, length};
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
  const std::lock_guard hold(_state->lock);
  return _state->requests;
}

}  // namespace vexa
