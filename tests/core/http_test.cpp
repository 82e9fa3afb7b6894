/*
 * Runs the HTTP client against a test server and checks what its callbacks report, what is logged
 * and what reaches the server. Callbacks append short tokens to the shared string events. A test
 * starts requests, lets the engine run through Step or RunUntil and then compares that string, so
 * the order of callbacks is checked along with their content.
 */
#include "core/http/kq_http_client.h"
#include "engine/platform/web_request.h"
#include "support/engine_test.h"
#include "support/http/http_server.h"

namespace kq {
namespace {

class HttpTest : public EngineTest {
 protected:
  HttpTest() { server.Serve("/hi", "你好"); }

  void InstallWaitIndicator() {
    client->SetupRpcHttpWaitUI(
        [this](const std::string& text) {
          events += "show(" + text + ") ";
          return "token";
        },
        [this](const std::string& token) { events += "hide(" + token + ") "; });
  }

  // Waits until events is at least as long as expected, then demands equality, so surplus tokens
  // that came in by then fail the test as well. Taking the string with std::exchange leaves it
  // empty for the next check.
  bool Sees(const std::string& expected) {
    return RunUntil([&] { return events.size() >= expected.size(); }) &&
           std::exchange(events, "") == expected;
  }

  HttpServer server;
  Ref<KQHttpClient> client = KQHttpClient::GetInstance();
  std::string events;
  KQHttpClient::OnFinishedDownloadText done = [this](const std::string& text, int size) {
    events += fmt::format("{}/{} ", text, size);
  };
  KQHttpClient::OnFinishedDownloadTextError failed = [this](const std::string& error) {
    events += error + " ";
  };
};

TEST_F(HttpTest, GetsPostsAndSendsForms) {
  client->wwwPost(server.Url("/hi"), "", done, failed);
  // 你好 is two characters of three UTF-8 bytes each, so the reported size 6 counts bytes.
  ASSERT_TRUE(Sees("你好/6 "));
  client->wwwPostJson(server.Url("/hi"), "不是 JSON", done, failed);
  ASSERT_TRUE(Sees("你好/6 "));
  client->wwwPostForm(server.Url("/hi"), {{"n", 5}, {"on", true}, {"a&b", "中 ="}}, done, failed);
  ASSERT_TRUE(Sees("你好/6 "));
  EXPECT_THROW(client->wwwPostForm(server.Url("/hi"), {{"n", nullptr}}, done, failed), ArgumentError);

  std::vector<HttpServer::Request> requests = server.Requests();
  ASSERT_EQ(requests.size(), 3);
  // Despite its name, wwwPost with an empty second argument arrives as a GET.
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[1].body, "不是 JSON");
  EXPECT_EQ(requests[1].headers["Content-Type"], "application/json");
  EXPECT_EQ(requests[2].fields,
            (std::map<std::string, std::string>{{"n", "5"}, {"on", "True"}, {"a&b", "中 ="}}));
}

TEST_F(HttpTest, FailuresAreLoggedAndReported) {
  for (const std::string& url : {server.Url("/absent"), HttpServer::DeadUrl()}) {
    client->wwwPost(url, "", done, failed);
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
    EXPECT_TRUE(std::exchange(events, "").starts_with("HTTP ERROR: "));
    EXPECT_TRUE(LoggedError("WWW请求失败！" + url + ", error: "));
  }
}

TEST_F(HttpTest, FormsWaitTenSecondsAndTheRestTwelve) {
  server.Stall("/slow");
  InstallWaitIndicator();
  client->wwwPostWait(server.Url("/slow"), "", done, failed);
  client->wwwPostForm(server.Url("/slow"), {}, done, failed);
  // The steps add up to 10, 10.001, 12 and 12.001 seconds. At exactly 10 and 12 nothing has
  // expired; a millisecond later first the form and then the waiting request times out.
  const std::pair<double, const char*> timeline[] = {
      {10, "show() "}, {0.001, "HTTP TIMEOUT "}, {1.999, ""}, {0.001, "HTTP TIMEOUT hide(token) "}};
  for (auto [seconds, expected] : timeline) {
    Step(seconds);
    EXPECT_EQ(std::exchange(events, ""), expected);
  }
}

TEST_F(HttpTest, AnAnswerInTheFrameOfTheTimeOutIsTooLate) {
  struct Held : WebTransport {
    std::shared_ptr<WebRequest> Start(const WebQuery&) override { return request; }
    std::shared_ptr<WebRequest> request = std::make_shared<WebRequest>();
  } transport;
  WebTransport::Install(&transport);
  client->wwwPost("http://held", "", done, failed);
  transport.request->Finish(200, {});
  // The request is already finished, but this one step also passes the twelve second limit, and
  // the limit wins. The second step would bring out a late done callback.
  Step(12.5);
  Step();
  EXPECT_EQ(events, "HTTP TIMEOUT ");
}

TEST_F(HttpTest, TheIndicatorIsHiddenEvenWhenTheCallbackThrows) {
  InstallWaitIndicator();
  client->wwwPostJsonWait(
      server.Url("/hi"), "{}", [](const std::string&, int) { throw Error("oops"); }, failed);
  EXPECT_TRUE(Sees("show() hide(token) "));
  EXPECT_TRUE(LoggedError("oops"));
}

TEST_F(HttpTest, AnIndicatorThatCannotBeShownHoldsNoRequestUp) {
  client->SetupRpcHttpWaitUI([](const std::string&) -> std::string { throw Error("no overlay"); },
                             [this](const std::string& token) { events += "hide(" + token + ") "; });
  client->wwwPostWait(server.Url("/hi"), "", done, failed);
  // The failed show callback leaves an empty token, and hide is still called with it after the
  // answer.
  EXPECT_TRUE(Sees("你好/6 hide() "));
  EXPECT_TRUE(LoggedError("no overlay"));
}

TEST_F(HttpTest, RequestsEndWithTheInstanceWhichComesBack) {
  client->wwwPost(server.Url("/hi"), "", done, failed);
  EXPECT_EQ(KQHttpClient::GetInstance(), client);
  DestroyNow(client->Object());
  EXPECT_EQ(KQHttpClient::GetInstance()->Name(), "EDHttpClient");
  // Thirteen seconds outlast the twelve second limit, so a time-out left over from the destroyed
  // instance would show up here too.
  Step(13);
  EXPECT_EQ(events, "");
}

}  // namespace
}  // namespace kq
