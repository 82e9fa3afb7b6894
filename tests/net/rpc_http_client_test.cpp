/*
 * Tests the RPC client that posts each request over HTTP, using a small local server that answers
 * with canned bodies. Await collects the indicator calls and the outcomes in one list, in their
 * order. A reply is sorted into data, an error by the server or a decode error, while a transfer
 * that fails is either handed to the caller or repeated after a pause. The end of the file checks
 * the helpers in RpcCommon that encipher bytes and write files.
 */
#include "net/rpc/rpc_http_client.h"

#include <gmock/gmock.h>

#include "core/json/kq_json.h"
#include "core/utils/kq_utils.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"
#include "support/http/http_server.h"

namespace kq {
namespace {

using testing::ElementsAre;

class RpcHttpTest : public EngineTest {
 protected:
  RpcHttpTest() {
    Aim("127.0.0.1", server.Port());
    rpc.SetupRpcHttpWaitUI([this](auto&) { return heard.emplace_back("show"); },
                           [this](auto&) { heard.emplace_back("hide"); });
  }

  void Aim(const char* host, int port) {
    rpc.Init(std::make_shared<ConnHttpData>(ConnHttpData{host, port}), "en");
  }
  // Without onPostError the client repeats a failed transfer by itself; with it the caller takes
  // over and no repeat follows.
  void Call(KQCallBackVoid onPostError = nullptr) {
    rpc.RpcHttpWait(
        "a.b.c", 1, [this](const Value& data) { heard.push_back(KQJson::Serialize(data)); },
        [this](const std::string& error) { heard.push_back(error); }, onPostError);
  }
  // With frames of 0 seconds the engine's clock stands still while a real transfer runs, so
  // waiting does not use up the pause before a repeat. A test that wants that pause to pass hands
  // in a frame time.
  std::vector<std::string> Await(std::size_t count, double frameSeconds = 0) {
    EXPECT_TRUE(RunUntil([&] { return heard.size() >= count; }, frameSeconds));
    return std::exchange(heard, {});
  }
  // A failed transfer logs an error before its pause begins, so the pause can be measured from
  // here.
  void AwaitFailedTransfer() {
    ASSERT_TRUE(RunUntil([this] { return bool(LoggedError("")); }));
  }

  HttpServer server;
  RpcHttpClient& rpc = *RpcHttpClient::inst();
  std::vector<std::string> heard;
};

TEST_F(RpcHttpTest, PostsASignedRecordAndSortsTheReplies) {
  rpc.SetupUid("u1", "secret", "jp");
  // Code 1 stands for a body that is not JSON, code 2 for JSON that is no map or has no errmsg. A
  // reply with an error needs no data.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"errmsg":"","data":[2]})", "[2]"}, {R"({"errmsg":"SIGN_ERROR"})", "SIGN_ERROR"},
      {"<html>", "Decode Error! code:1"},     {"{", "Decode Error! code:1"},
      {"[]", "Decode Error! code:2"},         {R"({"data":1})", "Decode Error! code:2"},
  };
  for (const auto& [body, outcome] : cases) {
    server.Serve("/", body);
    Call();
    EXPECT_THAT(Await(3), ElementsAre("show", "hide", outcome)) << body;
  }
  EXPECT_THAT(TakeLog(), testing::HasSubstr("HttpDealUI error: SIGN_ERROR"));

  const std::string body = server.Requests().front().body;
  // The send id differs from run to run, so it is read back from the body to work out the expected
  // signature.
  const std::string id = KQJson::Deserialize(body).Get("sendId").AsText();
  EXPECT_EQ(body, fmt::format(R"({{"language":"jp","sendId":"{}","uid":"u1","sign":"{}","needBack":"1",)"
                              R"("rpcCmd":"a.b.c","data":1,"options":null,"_post_version":"2.0"}})",
                              id, KQUtils::GetMD5(id + "u1secret")));
}

TEST_F(RpcHttpTest, RepeatsAFailedTransferUnlessTheCallerTakesOver) {
  Call([this] { heard.emplace_back("unreachable"); });
  EXPECT_THAT(Await(3), ElementsAre("show", "hide", "unreachable"));
  TakeLog();

  Call();
  AwaitFailedTransfer();
  server.Serve("/", R"({"errmsg":"","data":2})");
  RunFor(1.9);
  // One request comes from the call that took over and one from the call just made. The repeat is
  // due after 2 seconds, so at 1.9 it has not been sent, and at 2.1 it has.
  EXPECT_EQ(server.Requests().size(), 2);
  RunFor(0.2);
  EXPECT_THAT(Await(3), ElementsAre("show", "hide", "2"));
  // The repeat is built anew and is not the same body sent twice. One indicator covers both
  // attempts.
  EXPECT_NE(server.Requests().at(1).body, server.Requests().at(2).body);

  Aim("127.0.0.1", 1);
  Call();
  AwaitFailedTransfer();
  // Resets during the pause. The repeat then finds no address and ends the call with an error, so
  // the indicator does not stay up.
  rpc.Reset();
  EXPECT_THAT(Await(3, kFrame), ElementsAre("show", "hide", "ERROR: HAVE NOT INIT"));
  TakeLog();
}

TEST_F(RpcHttpTest, ABrokenIndicatorDoesNotHideAFailedTransfer) {
  // The hide callback throws before the caller is told of the failure, and the caller must be told
  // all the same.
  rpc.SetupRpcHttpWaitUI(nullptr, [](auto&) { throw Error("boom"); });
  Call([this] { heard.emplace_back("unreachable"); });
  EXPECT_THAT(Await(1), ElementsAre("unreachable"));
  EXPECT_THAT(TakeLog(), testing::HasSubstr("boom"));
}

TEST_F(RpcHttpTest, RefusesWithoutAnAddress) {
  Aim("127.0.0.1", 0);
  Call();
  Aim("", 80);
  Call();
  rpc.Reset();
  Call();
  // The list has no "show", as these calls are refused before the indicator comes up.
  EXPECT_THAT(
      heard, ElementsAre("ERROR: NOT CONFIG HTTP PORT", "ERROR: NOT CONFIG HTTP IP", "ERROR: HAVE NOT INIT"));
  TakeLog();
}

using RpcCommonTest = EngineTest;

TEST_F(RpcCommonTest, EnciphersAndWritesFiles) {
  // Empty input still gives one block of 8 bytes, because padding is added. Three bytes are no
  // whole block, so deciphering them throws.
  EXPECT_EQ(RpcCommon::EDEncrypt(Bytes()).size(), 8);
  EXPECT_EQ(RpcCommon::EDDecrypt(RpcCommon::EDEncrypt(ToBytes("abc"))), ToBytes("abc"));
  EXPECT_THROW(RpcCommon::EDDecrypt(ToBytes("abc")), CryptographicError);

  // The new text is shorter than the old, which shows that the file is cut and not just
  // overwritten at its start. Success returns an empty text, failure returns the reason and does
  // not throw.
  EXPECT_EQ(RpcCommon::WriteToFile(WriteFile("file", "much longer"), AsBytes("new")), "");
  EXPECT_EQ(files::ReadText(Path("file")), "new");
  EXPECT_NE(RpcCommon::WriteToFile(Path("missing/file"), AsBytes("new")), "");
  EXPECT_TRUE(LoggedError("WriteToFile Exception : "));
}

}  // namespace
}  // namespace kq
