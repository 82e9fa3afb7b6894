/*
 * Runs web requests against local HTTP and HTTPS servers and against files, and checks bodies,
 * errors, progress, timeouts and certificate rules. A request starts when it is created, but its
 * result is taken in by a later frame or by Wait(). Finished() relies on that: it first expects
 * the request to be pending, then runs frames until it is done.
 */
#include "engine/platform/web_request.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "support/engine_test.h"
#include "support/http/http_server.h"

namespace vexa {
namespace {

using testing::HasSubstr;

class WebRequests : public EngineTest {
 protected:
  // Even a request that is bound to fail, such as one with an empty address, must not be done on
  // return from the call that made it. Handing the request back lets a test read its result in the
  // same expression.
  std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
    return request;
  }

  static void Redirect(HttpServer& from, const std::string& path, const std::string& to) {
    from.On(path, [to](auto&) { return HttpServer::Reply{"moved", 302, {{"Location", to}}}; });
  }

  HttpServer server;
};

TEST_F(WebRequests, SendBodiesHeadersAndForms) {
  server.On("/echo", [](auto& request) { return HttpServer::Reply{request.method + " " + request.body}; });
  const std::string url = server.Url("/echo");
  const std::string binary("a\0b", 3);

  EXPECT_EQ(Finished(WebRequest::Send({.url = url, .headers = {{"X-Zone", "7"}}}))->Text(), "GET ");
  EXPECT_EQ(Finished(WebRequest::Post(url, binary, "application/json"))->Text(), "POST " + binary);
  // Names and values are escaped separately, so the "&" and "=" inside "1&2=3" become %26 and %3D
  // and cannot be taken for separators. A space is written as %20, and an empty value keeps its
  // "=".
  EXPECT_EQ(Finished(WebRequest::PostForm(url, {{"a b", "1&2=3"}, {"名", ""}}))->Text(),
            "POST a%20b=1%262%3D3&%E5%90%8D=");
  // A form without fields is still sent as a POST, with an empty body.
  EXPECT_EQ(Finished(WebRequest::PostForm(url, {}))->Text(), "POST ");

  const auto requests = server.Requests();
  EXPECT_EQ(requests[0].headers.at("X-Zone"), "7");
  EXPECT_EQ(requests[1].headers.at("Content-Type"), "application/json");
  EXPECT_EQ(requests[2].fields.at("a b"), "1&2=3");
}

TEST_F(WebRequests, ReportEachFailureAsAText) {
  Redirect(server, "/loop", "/loop");
  // The file is also used by a later case, which sends a body to its path. It has to exist there,
  // so that the refusal is about POST and not about a missing file.
  Redirect(server, "/leak", "file://" + WriteFile("secret", "x"));
  // The line break in the last case's header value would otherwise start a second header, "B: 2".
  const std::pair<WebQuery, const char*> cases[] = {
      {{server.Url("/missing")}, "404"},
      {{HttpServer::DeadUrl()}, "connect"},
      {{server.Url("/loop")}, "redirects"},
      {{server.Url("/leak")}, "Protocol"},
      {{"ftp://127.0.0.1/a"}, "Protocol"},
      {{""}, "Malformed URL"},
      {{Path("absent")}, "No such file"},
      {{Path("secret"), "body"}, "POST"},
      {{.url = server.Url("/"), .headers = {{"A", "1\r\nB: 2"}}}, "Malformed header"},
  };
  for (const auto& [query, error] : cases)
    EXPECT_THAT(Finished(WebRequest::Send(query))->ErrorText(), HasSubstr(error)) << query.url;
}

TEST_F(WebRequests, FollowRedirectsAndReportProgress) {
  Redirect(server, "/old", "/new");
  server.On("/new",
            [](auto&) { return HttpServer::Reply{.body = std::string(4000, 'x'), .stallAfter = 1000}; });
  const auto request = WebRequest::Get(server.Url("/old"));
  // The server pauses after 1000 of 4000 bytes, which holds the progress at 1000 / 4000 = 0.25
  // until Resume().
  ASSERT_TRUE(RunUntil([&] { return request->Progress() == 0.25f; }));
  server.Resume();
  EXPECT_EQ(Finished(request)->Text(), std::string(4000, 'x'));
  EXPECT_EQ(request->Progress(), 1);
}

TEST_F(WebRequests, TimeOutOrAreAbandonedWithoutDisturbingOthers) {
  server.Stall("/slow");
  const auto limited = WebRequest::Send({.url = server.Url("/slow"), .timeoutSeconds = 5});
  const auto patient = WebRequest::Get(server.Url("/slow"));
  auto abandoned = WebRequest::Get(server.Url("/slow"));
  // All three requests must have reached the server before one is dropped, so that the drop hits a
  // transfer under way.
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 3; }));
  abandoned.reset();

  // The two steps bracket the limit of 5 seconds: still waiting after 4.9, timed out after 5.1.
  Step(4.9);
  EXPECT_FALSE(limited->IsDone());
  Step(0.2);
  EXPECT_EQ(limited->ErrorText(), "Request timed out");
  server.Resume();
  EXPECT_EQ(Finished(patient)->Text(), "late");
  // The server's late answer must not alter a request that has already timed out.
  EXPECT_EQ(limited->Text(), "");
}

TEST_F(WebRequests, GoOutAtOnceSoThatAQuickAnswerIsReadyAtTheNextFrame) {
  server.Serve("/quick", "soon");
  const auto request = WebRequest::Get(server.Url("/quick"));
  // As during the wait for the next frame: the request must be out without one.
  for (int wait = 0; wait < 2000 && server.Requests().empty(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(server.Requests().size(), 1u);
  // The server answers as soon as it has recorded the request; a second is ample for that on a busy machine.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // The answer has arrived by now, yet the request changes state in a frame and not in between.
  EXPECT_FALSE(request->IsDone());
  Step();
  EXPECT_EQ(request->Text(), "soon") << request->ErrorText();
}

TEST_F(WebRequests, CanBeWaitedForWithoutFrames) {
  server.Serve("/a b", "content");
  const std::string path = WriteFile("a b", "content");
  // The same content is reached in four ways: over HTTP, by plain path, and by file address with
  // the space written as it is or as "%20". The last one finds the file only if the escape is
  // decoded.
  for (const std::string& url : {server.Url("/a b"), path, "file://" + path, "file://" + Path("a%20b")}) {
    const auto request = WebRequest::Get(url);
    request->Wait();
    EXPECT_EQ(request->Text(), "content") << url << request->ErrorText();
  }
}

TEST_F(WebRequests, VerifyCertificatesAndNeverLeaveHttps) {
  HttpServer secure(HttpServer::Scheme::Https);
  secure.Serve("/", "private");
  Redirect(secure, "/down", server.Url("/"));
  EXPECT_THAT(Finished(WebRequest::Get(secure.Url("/")))->ErrorText(), HasSubstr("certificate"));

  // Trusts the server's own certificate from here on. The variable changes between requests, so it
  // has to be looked up again for the next one.
  setenv("SSL_CERT_FILE", WriteFile("trusted.pem", secure.Certificate()).c_str(), 1);
  EXPECT_EQ(Finished(WebRequest::Get(secure.Url("/")))->Text(), "private");
  // The certificate is trusted by now, but it does not cover the name "localhost".
  EXPECT_THAT(Finished(WebRequest::Get("https://localhost:" + std::to_string(secure.Port())))->ErrorText(),
              HasSubstr("name"));
  // This needs the trusted certificate as well. Without it the request would fail before it ever
  // saw the redirect to plain HTTP.
  EXPECT_THAT(Finished(WebRequest::Get(secure.Url("/down")))->ErrorText(), HasSubstr("Protocol"));
}

}  // namespace
}  // namespace vexa
