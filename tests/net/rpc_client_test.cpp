/*
 * Drives the process-wide RPC client against a scripted peer on the loopback address and checks
 * what the client's owner hears. The fixture turns callbacks and events into lines of text in one
 * list, so that a test can compare their content and their order at once. Requests go out through
 * the client, the peer answers with hand-made frames, and Await or Settle runs the engine until
 * the outcome is in and then empties the list. Most tests connect first, because requests are
 * refused before that. The last test replaces the peer with a backend that runs in the same
 * process.
 */
#include "net/rpc/rpc_client.h"

#include <gmock/gmock.h>

#include "core/json/kq_json.h"
#include "core/utils/kq_utils.h"
#include "data/language/kq_language_builtin.h"
#include "engine/scene/routine_runner.h"
#include "peer.h"
#include "services/backend.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes everything that the client tells its owner, in order.
class RpcClientTest : public EngineTest {
 protected:
  // The id handed to the client is the text after "show ", so the first indicator notes "show 1",
  // gets the id "1" and is later noted as "hide 1". This ties a hide in an expected list to its
  // show.
  RpcClientTest() {
    rpc.SetupWaitUI([this](const std::string&) { return Note(fmt::format("show {}", ++shown)).substr(5); },
                    [this](const RpcClient::WaitId& id) {
                      // A hide without an id leaves no note, so the lists hold only hides that
                      // belong to a show.
                      if (id) Note("hide " + *id);
                    });
    rpc.OnDisconnected.Add(
        [this](auto&, const Value& port) { Note(fmt::format("down {}", port.AsInteger())); });
    rpc.OnReconnected.Add([this] { Note("back"); });
  }

  // The client outlives the fixture, and its indicator callbacks capture this. They are taken away
  // before Reset, so that hiding an indicator during the reset cannot call into a fixture that is
  // being destroyed.
  ~RpcClientTest() override {
    rpc.SetupWaitUI(nullptr, nullptr);
    rpc.Reset();
    // Every teardown and every outage warns of itself.
    while (LoggedWarning("销毁已有的TCP客户端管理器") || LoggedWarning("1秒后重新连接...")) continue;
  }

  // Returns a copy of the stored text, from which the show callback cuts its id.
  std::string Note(std::string what) { return heard.emplace_back(std::move(what)); }
  // The callback keeps its own copy of the name, but it refers to the fixture, so it must not run
  // after the test.
  KQCallBackobject Ok(std::string name = "ok") {
    return [=, this](const Value& data) { Note(name + " " + KQJson::Serialize(data)); };
  }
  KQCallBackString Failed() {
    return [this](const std::string& error) { Note("error " + error); };
  }

  // An optPort of 0 means that there is no second address, and the client then gets an empty host
  // for it. The success callback notes "up" for a first connection only; later ones arrive through
  // OnReconnected as "back".
  void Begin(int port, int optPort = 0) {
    rpc.CreateTcpClient(
        "127.0.0.1", port, "en", [this](auto&, auto&) { Note("up"); }, nullptr, optPort ? "127.0.0.1" : "",
        optPort);
  }
  // Leaves the list empty for the test that follows. It also expects an empty list at the start,
  // since a leftover note would stand beside "up" and fail the comparison.
  void Connect() {
    Begin(peer.Port());
    ASSERT_TRUE(peer.Accept());
    ASSERT_THAT(Await(1), ElementsAre("up"));
  }

  // Waits for at least this many notes but hands over all there are, so an unexpected extra one
  // fails the caller's comparison. Await(0) takes what is there without waiting for more.
  std::vector<std::string> Await(std::size_t count) {
    EXPECT_TRUE(RunUntil([&] { return heard.size() >= count; }));
    return std::exchange(heard, {});
  }
  /// All that the peer has sent so far has been dealt with when this returns.
  std::vector<std::string> Settle() {
    // The request travels on the same stream behind the earlier frames, so once its handler has
    // run, those have been read too. The handler refers to this local variable, so "settle" must
    // not be sent from anywhere else.
    bool asked = false;
    rpc.OnServerRequest("settle", [&](auto&, auto) { asked = true; });
    peer.Send(0, 3, R"({"sendId":0,"cmd":"settle","data":0})");
    EXPECT_TRUE(RunUntil([&] { return asked; }));
    return Await(0);
  }

  // Builds the frame without sending it, so that tests can join several into one write or choose
  // their order. The data is always 7, which is why a successful callback is noted as "ok 7".
  static std::string Response(const RpcClient::Request& request, std::string_view errmsg = "") {
    return Peer::Frame(10, 11,
                       fmt::format(R"({{"sendId":"{}","errmsg":"{}","data":7}})", request->sendId, errmsg));
  }

  Peer peer;
  RpcClient& rpc = *RpcClient::inst();
  std::vector<std::string> heard;
  int shown = 0;
};

TEST_F(RpcClientTest, SendsASignedRecordAndMatchesResponsesById) {
  Connect();
  rpc.SetupUid("u1", "secret");
  rpc.OnRpcBackWithObjData.Add([this](auto&, const std::string& cmd) { Note("seen " + cmd); });
  // The true asks for the wait indicator, the 500 is the time-out in milliseconds. The second
  // request goes without either, so only one "show" is expected.
  const auto first = rpc.RpcWithTimeout("a.b.c", ValueMap{{"n", "中"}}, true, 500, Ok("first"), Failed());
  const auto second = rpc.Rpc("d.e.f", nullptr, Ok("second"), Failed());
  EXPECT_EQ(peer.ReadFrame().text,
            fmt::format(R"({{"language":"en","sendId":"{}","uid":"u1","sign":"{}","needBack":"1",)"
                        R"("rpcCmd":"a.b.c","data":{{"n":"\u4e2d"}},"options":{{"timeoutMS":500}}}})",
                        first->sendId, KQUtils::GetMD5(first->sendId + "u1secret")));
  EXPECT_THAT(peer.ReadFrame().text, testing::EndsWith(R"("data":null,"options":null})"));

  // The answers come in the reverse order and the first one twice. Matching goes by send id, so
  // the order does no harm, and the duplicate finds no request any more: it is logged and calls
  // nothing back.
  peer.Write(Response(second) + Response(first) + Response(first));
  // For one answer the order is fixed: the observers see the command, then the indicator goes,
  // then the request's own callback runs.
  EXPECT_THAT(Settle(), ElementsAre("show 1", "seen d.e.f", "second 7", "hide 1", "seen a.b.c", "first 7"));
  EXPECT_TRUE(LoggedError("【超时接收】"));
  EXPECT_EQ(rpc.GetIsRuningRequest(), 0);
}

TEST_F(RpcClientTest, RefusesAtOnceWhatItCannotSend) {
  // A missing command is refused before the connection is looked at, and neither refusal shows an
  // indicator.
  EXPECT_FALSE(rpc.RpcWait(std::nullopt, 1, Ok(), Failed()));
  EXPECT_FALSE(rpc.RpcWait("a.b.c", 1, Ok(), Failed()));
  EXPECT_THAT(Await(0), ElementsAre("error rpcCmd == null！", "error ERROR: HAVE NOT INIT"));
  Connect();
  // Port 0 is rejected by an exception before the running connection is touched, so the next
  // request still gets as far as sending.
  EXPECT_THROW(Begin(0), Error);
  // Noise does not compress, so 90000 characters exceed the largest frame of 81920 bytes. The
  // indicator is already up by then and has to be hidden before the error is told.
  EXPECT_FALSE(rpc.RpcWait("a.b.c", Noise(90000), Ok(), Failed()));
  EXPECT_THAT(Await(0), ElementsAre("show 1", "hide 1", "error ERROR: SEND ERROR"));
  rpc.Disconnect();
  // The loss of the connection shows an indicator of its own, number 2, whose note is dropped
  // here. That is why the refused request below counts as number 3.
  heard.clear();
  EXPECT_FALSE(rpc.RpcWait("a.b.c", 1, Ok(), Failed()));
  EXPECT_THAT(Await(0), ElementsAre("show 3", "hide 3", "error ERROR: NOT CONNECTED"));
  TakeLog();
}

TEST_F(RpcClientTest, RaisesSpecialErrorsBeforeTheErrorCallback) {
  Connect();
  rpc.OnSpecialError.Add([this](auto&, const std::string& text) { Note(text); });
  // The first two codes have a text of their own for OnSpecialError, which comes before the error
  // callback. NO_GOLD has none and reaches only the error callback.
  for (const char* code : {"SESSION_EXPIRED", "TAVRINE_SAME_ID", "NO_GOLD"})
    peer.Write(Response(rpc.Rpc("a.b.c", 1, Ok(), Failed()), code));
  EXPECT_THAT(Settle(),
              ElementsAre(KQLanguageBuiltin::GetLoadedString("LOGIN_FAIL_OR_ELSEWHERE_LOGIN"),
                          "error SESSION_EXPIRED", KQLanguageBuiltin::GetLoadedString("STR_TAVRINE_SAME_ID"),
                          "error TAVRINE_SAME_ID", "error NO_GOLD"));
  EXPECT_TRUE(LoggedError("ProcessSpecialError: SESSION_EXPIRED"));
  EXPECT_TRUE(LoggedError("ProcessSpecialError: TAVRINE_SAME_ID"));
}

TEST_F(RpcClientTest, LogsAndDropsMalformedRecords) {
  Connect();
  // The pair 10, 11 marks an answer to a request, 0, 2 a broadcast and 0, 3 a request by the
  // server. Each kind has its own required fields, so each is tried with broken JSON or a wrong
  // shape and with a field left out.
  const std::tuple<int, int, const char*, const char*> cases[] = {
      {10, 11, "{", "error！ JSON解析失败: "},
      {10, 11, "[]", "ERROR! dic==null!"},
      {10, 11, R"({"sendId":null,"errmsg":"","data":1})", "没有找到sendId、errmsg或者data字段"},
      {0, 2, "1", "ERROR! dic==null!"},
      {0, 2, R"({"cmd":"news"})", "没有找到data或者cmd字段"},
      {0, 2, R"({"cmd":"news","data":1})", "error! 收到未监听的命令：news"},
      {0, 3, "{", "服务器主动请求逻辑处理失败: error！ JSON解析失败"},
      {0, 3, R"({"cmd":"ask","data":1})", "没有找到sendId字段"},
      {0, 3, R"({"sendId":1,"data":1})", "没有找到data或者cmd字段"},
  };
  for (const auto& [mainCmd, subCmd, text, logged] : cases) {
    peer.Send(mainCmd, subCmd, text);
    // An empty list also shows that the connection outlived the bad record: a loss would have been
    // noted, and Settle itself needs a working line.
    EXPECT_THAT(Settle(), IsEmpty());
    EXPECT_TRUE(LoggedError(logged)) << text;
  }
}

TEST_F(RpcClientTest, FailsEachUnansweredRequestOnceAfterItsOwnTimeOut) {
  Connect();
  const std::string timedOut = "error " + KQLanguageBuiltin::GetLoadedString("CLIENT_TIME_OUT");
  // Has the default time-out, which the two waits below bracket: it has not run out after 7.9
  // seconds and has after 9.3.
  const auto slow = rpc.RpcWait("a.b.slow", 1, Ok(), Failed());
  // The error callback of this request throws. The one behind it expires in the same sweep and
  // must still be told.
  rpc.RpcWithTimeout("a.b.rude", 1, false, 500, Ok(), [](auto&) { throw Error("boom"); });
  rpc.RpcWithTimeout("a.b.quick", 1, false, 500, Ok(), Failed());
  RunFor(7.9);
  EXPECT_THAT(Await(0), ElementsAre("show 1", timedOut));
  EXPECT_TRUE(LoggedError("【超时删除】此次删除的所有过期请求（数量：2）：\na.b.rude : "));
  EXPECT_TRUE(LoggedError("请检查此命令的失败逻辑处理：a.b.rude，失败回调的逻辑处理出错：boom"));
  RunFor(1.4);
  // The answer comes after the request was given up. It is logged as late and must not call Ok.
  peer.Write(Response(slow));
  EXPECT_THAT(Settle(), ElementsAre("hide 1", timedOut));
  EXPECT_TRUE(LoggedError("（数量：1）"));
  EXPECT_TRUE(LoggedError("【超时接收】"));
}

TEST_F(RpcClientTest, FailsPendingRequestsInAnOutageAndReconnectsWhenAllowed) {
  Connect();
  rpc.RpcWithTimeout("a.b.c", 1, false, 60000, Ok(), Failed());
  // Makes sure that the request has reached the peer before the line is cut.
  peer.ReadFrame();
  // Must come before the hang-up, or the client would start its one-second wait for a new attempt.
  rpc.PauseReconnect();
  peer.HangUp();
  EXPECT_THAT(Await(2), ElementsAre("show 1", fmt::format("down {}", peer.Port())));
  // The request has a whole minute, so a failure within 3 seconds can only come from the outage.
  // Its error text is empty, hence "error " with nothing behind it.
  RunFor(3);
  EXPECT_THAT(Await(0), ElementsAre("error "));
  rpc.ContinueReconnect();
  // The new attempt comes one second after it is allowed: 0.9 seconds are too early, 1.2 are
  // enough.
  RunFor(0.9);
  EXPECT_FALSE(peer.Accept(50));
  RunFor(0.3);
  EXPECT_THAT(Await(2), ElementsAre("hide 1", "back"));
  EXPECT_TRUE(rpc.isConnected());
  EXPECT_TRUE(LoggedError("TCPReadCallBack err code : 3"));
  EXPECT_TRUE(LoggedError("【断开连接删除】此次删除的所有请求（数量：1）"));
}

TEST_F(RpcClientTest, TheFirstAttemptDecidesBetweenTheTwoAddresses) {
  // The second address is tried first, so "down" names port 1. After that failure the client turns
  // to the first address and succeeds there, which is still noted as "up" because no connection
  // had stood before.
  Begin(peer.Port(), 1);
  EXPECT_THAT(Await(2), ElementsAre("show 1", "down 1"));
  RunFor(1.1);
  EXPECT_THAT(Await(2), ElementsAre("hide 1", "up"));
  EXPECT_TRUE(LoggedError("连接发生错误"));

  // With the addresses exchanged the first attempt succeeds at once, and the client keeps that
  // port as its topPort. The reconnect below therefore goes to the peer and not to port 1.
  Begin(1, peer.Port());
  EXPECT_THAT(Await(1), ElementsAre("up"));
  EXPECT_EQ(rpc.CData()->topPort, peer.Port());
  rpc.Disconnect();
  RunFor(1.1);
  EXPECT_EQ(Await(4).back(), "back");
}

TEST_F(RpcClientTest, AnUnknownHostFailsByTheConnectTimer) {
  // The name has an empty label and cannot be resolved. The owner hears of it only when the
  // connect timer of 5 seconds runs out, so nothing is noted at 4.9 seconds and the loss is there
  // at 5.2.
  rpc.CreateTcpClient("no..name", 80, "en", nullptr);
  RunFor(4.9);
  EXPECT_THAT(heard, IsEmpty());
  RunFor(0.3);
  EXPECT_THAT(heard, ElementsAre("show 1", "down 80"));
  EXPECT_THAT(TakeLog(), testing::HasSubstr("EDTcpClientManager: 连接超时，大于5秒"));
}

TEST_F(RpcClientTest, AConnectThatSucceedsAfterItsTimerStaysAFailure) {
  peer.Clog();
  Begin(peer.Port());
  // Keeps a second attempt from starting after the time-out, so that a success seen below can only
  // belong to the first one.
  rpc.PauseReconnect();
  RunFor(5.2);
  EXPECT_THAT(Await(2), ElementsAre("show 1", fmt::format("down {}", peer.Port())));
  EXPECT_TRUE(LoggedError("连接超时，大于5秒"));

  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(peer.Accept());
  // The old attempt now gets through, but its failure has already been told. The client logs this
  // and stays disconnected, since otherwise the owner would hear "down" and "up" for one attempt.
  EXPECT_TRUE(RunUntil([this] { return bool(LoggedError("已经处理过连接失败的回调")); }));
  RunFor(1);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(rpc.isConnected());

  rpc.ContinueReconnect();
  RunFor(1.2);
  // This is "up" and not "back", as the owner has never been told of a connection before.
  EXPECT_THAT(Await(2), ElementsAre("hide 1", "up"));
}

TEST_F(RpcClientTest, ReconnectsAlthoughASubscriberThrowsAtTheLoss) {
  Connect();
  // The fixture's subscriber was added earlier and still notes the loss; the exception of this one
  // must not keep the reconnect from being scheduled.
  rpc.OnDisconnected.Add([](auto&, auto&) { throw Error("boom"); });
  peer.HangUp();
  Await(2);
  RunFor(1.1);
  EXPECT_THAT(Await(2), ElementsAre("hide 1", "back"));
  EXPECT_TRUE(LoggedError("TCPReadCallBack err code : 3"));
  EXPECT_TRUE(LoggedError("3error！ 逻辑处理失败: boom"));
}

TEST_F(RpcClientTest, AShortPayloadThatCanGoNeitherWholeNorInShardsGetsItsErrorCallback) {
  Connect();
  // With its quotes the payload has 81902 characters, below the limit of 81920, so it is tried
  // whole first. The rest of the record makes it too long, and a command of two parts cannot be
  // sent in shards, which leaves the error callback.
  rpc.RpcShard("a.b", Noise(81900), Ok(), Failed());
  EXPECT_THAT(heard, ElementsAre("error ERROR: SEND ERROR"));
  EXPECT_THAT(TakeLog(), testing::HasSubstr("发送数据超长"));
}

TEST_F(RpcClientTest, ASweepOfRequestsRunsOnlyForTheConnectionThatStartedIt) {
  Connect();
  // Counted with one connection up. A second connection must end the sweep of the first, so the
  // number stays the same, and Reset ends the last sweep.
  const std::size_t running = RoutineRunner::Count();
  // As a boot of a new version in the same process connects again.
  Connect();
  EXPECT_EQ(RoutineRunner::Count(), running);
  rpc.Reset();
  EXPECT_EQ(RoutineRunner::Count(), running - 1);
}

TEST_F(RpcClientTest, ACallbackMayResetTheClient) {
  Connect();
  // Resets the client from within the delivery of an answer, while the second request is still
  // waiting. That request loses its indicator but gets neither callback, not even after 10
  // seconds, when its time-out would have passed.
  const auto first = rpc.Rpc("a.b.c", 1, [this](auto&) { rpc.Reset(); });
  const auto second = rpc.RpcWait("a.b.c", 2, Ok(), Failed());
  peer.Write(Response(first));
  EXPECT_THAT(Await(2), ElementsAre("show 1", "hide 1"));
  RunFor(10);
  EXPECT_THAT(heard, IsEmpty());

  // Nor does a connection come back that its owner gave up when it was lost.
  Connect();
  // The reset happens during the report of the loss, before the one-second wait for a reconnect is
  // over. No new connection may reach the peer afterwards.
  rpc.OnDisconnected.Add([this](auto&, auto&) { rpc.Reset(); });
  rpc.Disconnect();
  RunFor(3);
  EXPECT_FALSE(peer.Accept(50));
}

TEST_F(RpcClientTest, ASubscriberThatThrowsCostsNoRequestItsCallback) {
  Connect();
  // Observers run before the request's own callback, so the exception has to be caught between the
  // two.
  rpc.OnRpcBackWithObjData.Add([](auto&, auto&) { throw Error("boom"); });
  peer.Write(Response(rpc.Rpc("a.b.c", 1, Ok())));
  EXPECT_THAT(Settle(), ElementsAre("ok 7"));
  EXPECT_TRUE(LoggedError("4error！ 逻辑处理失败: boom"));
}

TEST_F(RpcClientTest, ObserversMayChangeWhileABroadcastIsDelivered) {
  Connect();
  const Ref<SceneObject> owner = SceneObject::Create();
  // A second registration under the same key replaces the first, so "replaced" is never heard.
  // Keys may be texts, objects or numbers.
  rpc.On("news", Ok("replaced"), "a");
  rpc.On("news", Ok("removed"), owner);
  rpc.On("news", Ok("kept"), 3);
  // Runs first and removes its own entry while it is being called. An observer removed meanwhile
  // is skipped in the same broadcast, and one added meanwhile is heard from the next broadcast on.
  const auto meddle = [&](const Value&) {
    rpc.RemoveOn("news", "a");
    rpc.RemoveOn("news", owner);
    rpc.On("news", Ok("added"), 4);
  };
  rpc.On("news", meddle, "a");
  peer.Send(0, 2, R"({"cmd":"news","data":1})");
  peer.Send(0, 2, R"({"cmd":"news","data":2})");
  EXPECT_THAT(Settle(), ElementsAre("kept 1", "kept 2", "added 2"));
}

TEST_F(RpcClientTest, RepliesToServerRequests) {
  Connect();
  RpcCommon::KQCallBackCommon reply;
  rpc.OnServerRequest("ask", [&](auto&, RpcCommon::KQCallBackCommon given) { reply = given; });
  // The first request is left open, since its handler only stores the reply function. The second
  // has no handler and is refused by the client itself, so the first record that the peer reads
  // belongs to "x".
  peer.Send(0, 3, R"({"sendId":5,"cmd":"ask","data":1})");
  peer.Send(0, 3, R"({"sendId":"x","cmd":"other","data":1})");
  Settle();
  EXPECT_EQ(
      peer.ReadRecord().Get("data"),
      Value(ValueMap{{"sendId", "x"}, {"errMsg", "error! 收到未监听的请求other"}, {"data", ValueMap()}}));
  EXPECT_TRUE(LoggedError("error! 收到未监听的请求：other"));
  // A reply may be given long after the request. The number 5 returns as the text "5", and a
  // missing error becomes null.
  reply(std::nullopt, 42);
  EXPECT_THAT(peer.ReadFrame().text,
              testing::HasSubstr(R"("needBack":"0","rpcCmd":"connector.logic_responseServer.on_response",)"
                                 R"("data":{"sendId":"5","errMsg":null,"data":42})"));
}

TEST_F(RpcClientTest, ATestDelayHoldsBackAllButServerRequests) {
  Connect();
  rpc.SetTestDelay(0.5f);
  rpc.On("news", Ok("news"), 1);
  peer.Write(Response(rpc.Rpc("a.b.c", 1, Ok())) + Peer::Frame(0, 2, R"({"cmd":"news","data":1})"));
  // Settle works by a server request, which the delay does not touch, so it returns while the
  // other two records are still held.
  EXPECT_THAT(Settle(), IsEmpty());
  // The two waits lie on either side of the delay, at 0.48 and 0.52 seconds. The records come out
  // in the order of their arrival.
  RunFor(0.48);
  EXPECT_THAT(heard, IsEmpty());
  RunFor(0.04);
  EXPECT_THAT(heard, ElementsAre("ok 7", "news 1"));
}

TEST_F(RpcClientTest, CutsShardsAsLargeAsFit) {
  Connect();
  // The limit counts the serialized text, and its two quotes bring this payload to exactly 81920.
  // It goes out whole under its own command. Two characters more need shards, for which a command
  // of two parts is rejected.
  rpc.RpcShardWithoutBack("game.b.c", std::string(81920 - 2, 'a'));
  EXPECT_EQ(peer.ReadRecord().Get("rpcCmd"), "game.b.c");
  EXPECT_THROW(rpc.RpcShardWithoutBack("game.b", std::string(81920, 'a')), ArgumentError);

  // Text that compresses is cut at 81920 characters. Noise does not fit into a frame at that size
  // and is cut at half of it: 100000 gives 40960, 40960 and 18080.
  const std::pair<std::string, std::vector<std::size_t>> cases[] = {
      {std::string(81921 - 2, 'a'), {81920, 1}},
      {std::string(2 * 81920 - 2, 'a'), {81920, 81920}},
      {Noise(81920 - 2), {40960, 40960}},
      {Noise(100000 - 2), {40960, 40960, 18080}},
  };
  for (const auto& [payload, sizes] : cases) {
    rpc.RpcShard("game.b.c", payload, Ok(), Failed());
    std::string joined;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const Value record = peer.ReadRecord();
      const Value& shard = record.Get("data");
      // The shards travel under a shared command with the same first part. Only the first carries
      // the count and the real command, and only the last asks for an answer.
      EXPECT_EQ(record.Get("rpcCmd"), "game.public_logic_common.on_processShardData");
      EXPECT_EQ(record.Get("needBack"), i + 1 == sizes.size() ? "1" : "0");
      EXPECT_EQ(shard.Get("index"), Value(i));
      EXPECT_EQ(shard.Get("count"), i == 0 ? Value(sizes.size()) : Value());
      EXPECT_EQ(shard.Get("realRpcCmd"), i == 0 ? Value("game.b.c") : Value());
      EXPECT_EQ(shard.Get("shard").AsText().size(), sizes[i]);
      joined += shard.Get("shard").AsText();
    }
    // The shards join to the serialized text, quotes included. A plain truth check keeps a
    // mismatch from printing both long strings.
    EXPECT_TRUE(joined == '"' + payload + '"');
  }

  rpc.Disconnect();
  heard.clear();
  // This payload would need four shards, yet the caller must hear of the failure once only.
  rpc.RpcShard("game.b.c", std::string(300000, 'a'), Ok(), Failed());
  EXPECT_THAT(heard, ElementsAre("error ERROR: NOT CONNECTED"));
  TakeLog();
}

TEST_F(RpcClientTest, TalksToTheLocalGameServer) {
  services::Backend backend({.accounts = {.database = Path("accounts.db")}});
  backend.commands.Add("game.test.on_measure", [](const Value& data) { return data.AsText().size(); });
  Begin(backend.game.Port());
  ASSERT_THAT(Await(1), ElementsAre("up"));
  rpc.SetupUid("ann", "token-ann");
  // Takes three shards, and the command answers with the length of the text, so 200000 proves that
  // the server joined them completely and removed the quotes.
  rpc.RpcShard("game.test.on_measure", std::string(200000, 'a'), Ok(), Failed());
  EXPECT_THAT(Await(1), ElementsAre("ok 200000"));
  EXPECT_EQ(rpc.ServerTime(), 1714564800);

  rpc.On("announcement", Ok("heard"), 1);
  rpc.On(
      "answer", [this](const Value& reply) { Ok("answered")(reply.Get("data")); }, 1);
  rpc.OnServerRequest("question", [](const Value& data, auto reply) { reply("", data.AsInteger() + 1); });
  rpc.RpcWithoutBack("game.logic_demo.on_announce", "hello");
  rpc.RpcWithoutBack("game.logic_demo.on_askMe", 41);
  EXPECT_THAT(Await(2), ElementsAre("heard \"hello\"", "answered 42"));

  // A wrong token changes the signature, and the server's refusal arrives through the ordinary
  // error callback.
  rpc.SetupUid("ann", "a guess");
  rpc.Rpc("game.logic_demo.on_echo", 1, Ok(), Failed());
  EXPECT_THAT(Await(1), ElementsAre("error SIGN_ERROR"));
  EXPECT_TRUE(LoggedError("SIGN_ERROR"));
  // The backend is a local and goes before the fixture does, so the client is disconnected first
  // and does not take its end for an outage.
  rpc.Reset();
}

}  // namespace
}  // namespace kq
