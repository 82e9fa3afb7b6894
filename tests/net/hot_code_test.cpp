/*
 * Runs a C# script against a local backend to check that script code can use the RPC clients in
 * both directions. Run registers the handlers and connects; each reply then triggers the next
 * call, and the static string seen records the order in which the callbacks ran. The C++ side only
 * polls that string.
 */
#include "support/clr/hot_code.h"

#include "services/backend.h"

namespace kq {
namespace {

using HotNetTest = EngineTest;

TEST_F(HotNetTest, HotCodeCallsListensAndReplies) {
  const services::Backend backend({.accounts = {.database = Path("accounts.db")}});
  // The number 41 is echoed over TCP, its first element goes back with on_askMe, the question
  // handler answers 42, and the answer handler echoes that over HTTP. The word removed must not
  // appear: RemoveOn gets a different Owner object, which matches only through Equals.
  const HotCode hot(R"cs(
    class Owner {
      public override bool Equals(object other) => other is Owner;
      public override int GetHashCode() => 1;
    }
    static string seen = "";
    static string Seen() => seen;
    static void Run(int gamePort, int httpPort) {
      RpcClient rpc = RpcClient.inst;
      rpc.SetupWaitUI(text => "id", id => seen += id == null ? "" : "hidden ");
      rpc.On("answer", data => seen += "removed ", new Owner());
      rpc.RemoveOn("answer", new Owner());
      rpc.On("answer", reply => {
        RpcHttpClient.inst.Init(new ConnHttpData("127.0.0.1", httpPort, false), "en");
        RpcHttpClient.inst.RpcHttp("game.logic_demo.on_echo", ((Dictionary<string, object>)reply)["data"],
                                   data => seen += data + ".");
      }, rpc);
      rpc.OnServerRequest("question", (data, reply) => reply(null, (long)data + 1));
      rpc.CreateTcpClient("127.0.0.1", gamePort, "en", (host, port) => {
        rpc.SetupUid("ann", "token-ann");
        RpcRequest request = rpc.RpcWait("game.logic_demo.on_echo", new List<int> {41}, data => {
          rpc.RpcWithoutBack("game.logic_demo.on_askMe", ((List<object>)data)[0]);
        });
        seen += request.__waitUUID + " ";
      });
    }
    static void Stop() => RpcClient.inst.Reset();)cs");
  hot.Call("Run", backend.game.Port(), backend.http.Port());
  // Only the last callback, the HTTP one, writes a full stop, so this waits for the whole chain.
  EXPECT_TRUE(RunUntil([&] { return hot.Get<std::string>("Seen").ends_with('.'); }));
  EXPECT_EQ(hot.Get<std::string>("Seen"), "id hidden 42.");
  hot.Call("Stop");
  EXPECT_TRUE(LoggedWarning("销毁已有的TCP客户端管理器"));
}

}  // namespace
}  // namespace kq
