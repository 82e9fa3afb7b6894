#include <malloc.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "data/resources/kq_resources.h"
#include "engine/assets/asset_source.h"
#include "engine/scene/scene.h"
#include "net/rpc/rpc_client.h"
#include "peer.h"
#include "support/ui/ui_test.h"
#include "ui/alerts/alert_manager.h"

namespace kq {
namespace {

/// KQ_FAULTS=full makes it a thousand.
int Drops() {
  const char* faults = std::getenv("KQ_FAULTS");
  return faults && std::string_view(faults) == "full" ? 1000 : 60;
}

std::size_t OpenFiles() {
  const std::filesystem::directory_iterator files("/proc/self/fd");
  return std::distance(begin(files), end(files));
}

/// Bytes in use by the allocator, where it is the C library's.
std::optional<std::size_t> HeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return std::nullopt;
#else
  return mallinfo2().uordblks;
#endif
}

/// Requests of every kind go out while a server answers some of them, twice or with an error, and hangs up on
/// the client again and again, sometimes in the middle of a frame. The busy overlay is the shipped one.
class ConnectionDrops : public UiTest {
 protected:
  ConnectionDrops() {
    KQResources::Init(KQBundleType::Full);
    AlertManager::SetDefaultCanvas(
        Instantiate(*BuiltinResources().Load<SceneObject>("Skin/Canvas"))->GetComponent<Canvas>());
    rpc.SetupWaitUI([this](const std::string&) { return *shown.insert(AlertManager::ShowLoading()).first; },
                    [this](const RpcClient::WaitId& id) {
                      if (!id) return;
                      EXPECT_TRUE(shown.erase(*id)) << "overlay " << *id << " is hidden but not shown";
                      AlertManager::HideLoading(*id);
                    });
  }

  ~ConnectionDrops() override {
    rpc.SetupWaitUI(nullptr, nullptr);
    rpc.Reset();
    TakeLog();
  }

  /// Sends `count` requests of random kinds, and gives how many frames went out.
  int Load(int count) {
    int frames = 0;
    for (int i = 0; i < count; ++i) {
      const int id = static_cast<int>(endings.size());
      const auto ended = [this, id](auto&&...) { ++endings[id]; };
      const int kind = Pick(4);
      if (kind < 3) endings.push_back(0);
      const RpcClient::Request sent =
          kind == 0   ? rpc.Rpc("a.b.plain", id, ended, ended)
          : kind == 1 ? rpc.RpcWait("a.b.waits", id, ended, ended)
          : kind == 2 ? rpc.RpcWithTimeout("a.b.timed", id, Pick(2), 100 + Pick(3000), ended, ended)
                      : rpc.RpcWithoutBack("a.b.told", id);
      frames += sent != nullptr;
    }
    return frames;
  }

  /// Reads some of the frames, and answers some of those.
  void Answer(int frames) {
    std::string replies;
    for (int read = Pick(frames + 1); read > 0; --read) {
      const Value record = peer.ReadRecord();
      if (TextOf(record.Get("needBack")) != "1" || Pick(3) == 0) continue;
      const std::string reply =
          Peer::Frame(10, 11,
                      KQJson::Serialize(ValueMap{
                          {"sendId", record.Get("sendId")}, {"errmsg", Pick(4) ? "" : "boom"}, {"data", 7}}));
      replies += Pick(8) ? reply : reply + reply;
    }
    if (Pick(4) == 0) replies += Peer::Frame(10, 11, R"({"sendId":"nobody","errmsg":"","data":0})");
    if (Pick(3) == 0) replies += Peer::Frame(10, 11, Noise(300)).substr(0, 20 + Pick(200));
    peer.Write(replies);
  }

  /// The clock runs until the client tries again.
  void Reconnect() {
    ASSERT_TRUE(RunUntil([&] { return !rpc.isConnected(); }));
    ASSERT_TRUE(RunUntil([&] { return peer.Accept(1); }, kFrame));
    ASSERT_TRUE(RunUntil([&] { return rpc.isConnected(); }));
  }

  int Pick(int below) { return std::uniform_int_distribution(0, below - 1)(_random); }

  Peer peer;
  RpcClient& rpc = *RpcClient::inst();
  /// How often each request has ended, by its number.
  std::vector<int> endings;
  std::set<std::string> shown;

 private:
  std::mt19937 _random{15};
};

TEST_F(ConnectionDrops, EveryRequestEndsOnceAndNothingIsLeftBehind) {
  const int drops = Drops();
  // So that the heap holds nothing more of the test's own at the end.
  endings.reserve(30 * drops);
  rpc.CreateTcpClient("127.0.0.1", peer.Port(), "en", nullptr);
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(RunUntil([&] { return rpc.isConnected(); }));

  std::size_t files = 0;
  std::optional<std::size_t> heap;
  for (int drop = 1; drop <= drops; ++drop) {
    Answer(Load(5 + Pick(20)));
    if (Pick(2)) RunFor(0.02 * Pick(20));
    peer.HangUp();
    if (Pick(2)) Step();
    Load(Pick(3));
    Reconnect();
    TakeLog();
    // The allocator and the runtime have found their size by then.
    if (drop == drops / 5) {
      RunFor(10);
      files = OpenFiles();
      heap = HeapInUse();
    }
  }
  // Longer than any request waits.
  RunFor(10);
  TakeLog();

  for (std::size_t id = 0; id < endings.size(); ++id) ASSERT_EQ(endings[id], 1) << "request " << id;
  EXPECT_EQ(rpc.GetIsRuningRequest(), 0);
  EXPECT_TRUE(shown.empty()) << shown.size() << " overlays stay up, the first " << *shown.begin();
  Step();
  EXPECT_FALSE(Scenes::Find("AlertLoading")) << "the busy overlay is up";
  EXPECT_EQ(OpenFiles(), files);
  if (heap) {
    EXPECT_LT(*HeapInUse(), *heap + 64 * 1024) << "after " << drops << " drops";
  }
}

}  // namespace
}  // namespace kq
