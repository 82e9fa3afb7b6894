/*
 * Compares the RPC client with a bare socket echo, and checks how soon replies reach their
 * callbacks and whether memory grows with the number of requests. Line connects the client to a
 * server in this process, and its callbacks count the answers while FrameLoop::Step runs.
 * BareRoundTrips does the indispensable work by hand: traffic of the same size, JSON and MD5. The
 * client is a singleton, so only one Line may exist at a time.
 */
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <ctime>
#include <thread>

#include "core/json/kq_json.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/platform/process_memory.h"
#include "engine/scene/frame_loop.h"
#include "net/rpc/rpc_client.h"
#include "services/game_server.h"
#include "support/goal.h"

namespace kq {
namespace {

using asio::ip::tcp;

constexpr int kInFlight = 100;
constexpr char kEcho[] = "game.logic_demo.on_echo";

Value SmallData() {
  return ValueMap{{"unit", 1042}, {"to", "3,4"}};
}

/// A client that is connected to the local game server.
class Line {
 public:
  Line() {
    // Discards the log, whose output would otherwise add to the CPU time.
    Log::Redirect([](LogLevel, std::string_view) {});
    _rpc.CreateTcpClient("127.0.0.1", _server.Port(), "en", nullptr);
    while (!_rpc.IsInitSuccuss()) FrameLoop::Step();
  }
  // Runs before the members are destroyed, so the client lets go while the server is still there.
  // It also leaves the singleton ready for the next Line.
  ~Line() { _rpc.Reset(); }

  void Send() {
    // The callback holds `this`, so the Line has to outlive its requests.
    _rpc.Rpc(kEcho, SmallData(), [this](const Value&) { ++answered; });
  }

  /// Keeps kInFlight requests under way, with frames running as fast as they can.
  void RoundTrips(int count) {
    // Starts both counts at zero, so no earlier request may still be open. The first pass sends
    // 100, and if a step brings 30 answers, the next pass sends 30 more.
    for (int sent = answered = 0; answered < count; FrameLoop::Step()) {
      for (; sent < count && sent - answered < kInFlight; ++sent) Send();
    }
  }

  int answered = 0;

 private:
  // Each of these three is built from the one before it, so their order matters. They are
  // destroyed in reverse.
  services::HttpServer _http;
  services::Commands _commands{_http};
  services::GameServer _server{_commands};
  RpcClient& _rpc = *RpcClient::inst();
};

/// What no implementation can do without: the socket, and at both ends the JSON and the signature.
void BareRoundTrips(int count) {
  asio::io_context io;
  // Port 0 lets the system choose a free one, which local_endpoint then reports.
  tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  tcp::socket near(io);
  // The listening socket's backlog completes the connection, so one thread can connect first and
  // accept afterwards.
  near.connect(acceptor.local_endpoint());
  tcp::socket far = acceptor.accept();
  // Otherwise small writes could be held back to be joined with later ones.
  near.set_option(tcp::no_delay(true));
  far.set_option(tcp::no_delay(true));
  std::thread echo([&far] {
    char bytes[16384];
    asio::error_code closed;
    // Once the other end closes, read_some sets the error and returns 0, which ends the loop.
    while (const std::size_t size = far.read_some(asio::buffer(bytes), closed))
      asio::write(far, asio::buffer(bytes, size));
  });

  const RpcRecord record("en", "", "", true, kEcho, SmallData());
  const ValueMap request = record.serialize();
  const ValueMap response{{"errmsg", ""}, {"data", record.data}, {"sendId", record.sendId}};
  // Has the length of a real request, while its content is filler. The JSON work is done
  // separately below.
  std::string frame(TcpDefine::TCP_HEADSIZE + KQJson::Serialize(request).size(), 'x');
  // Keeps 100 frames under way. With a count of 20,000, rounds 0 to 19,999 write and rounds 100 to
  // 20,099 read, so both come to 20,000.
  for (int i = 0; i < count + kInFlight; ++i) {
    if (i >= kInFlight) asio::read(near, asio::buffer(frame));
    if (i >= count) continue;
    // Each message is written by one end and parsed by the other, and both ends are paid for here.
    for (const ValueMap* message : {&request, &response}) {
      benchmark::DoNotOptimize(KQJson::Deserialize(KQJson::Serialize(*message)));
      benchmark::DoNotOptimize(KQUtils::GetMD5(record.sendId));
    }
    asio::write(near, asio::buffer(frame));
  }
  // Ends the echo thread's loop, without which join would wait forever.
  near.close();
  echo.join();
}

/// Of all threads, the server's too; the least of several runs.
double CpuTimeOf(const std::function<void()>& work) {
  std::clock_t least = std::numeric_limits<std::clock_t>::max();
  for (int run = 0; run < 7; ++run) {
    const std::clock_t start = std::clock();
    work();
    least = std::min(least, std::clock() - start);
  }
  return static_cast<double>(least);
}

const bench::Goal cost("RPC round trip: CPU time against a bare echo with its JSON and MD5", 3, [] {
  constexpr int kCount = 20000;
  Line line;
  return CpuTimeOf([&] { line.RoundTrips(kCount); }) / CpuTimeOf([] { BareRoundTrips(kCount); });
});

const bench::Goal latency("RPC reply: most frames from its arrival to its callback", 1, [] {
  Line line;
  int most = 0;
  for (int i = 0; i < 20; ++i) {
    line.Send();
    // No frame runs during this pause, so the reply has time to arrive and wait. The count below
    // then starts at its arrival.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int frames = 0;
    // `answered` equals `i` until this round's reply is handled. One step that delivers it gives
    // 1.
    for (; line.answered == i; ++frames) FrameLoop::Step();
    most = std::max(most, frames);
  }
  return most;
});

const bench::Goal memory("RPC: memory after 1,000,000 requests against that after 50,000", 1.02, [] {
  Line line;
  // Lets buffers and pools reach their working size before the base is taken.
  line.RoundTrips(50'000);
  const auto before = static_cast<double>(vexa::ProcessMemory::ResidentBytes());
  // Together with the first 50,000 this makes the million.
  line.RoundTrips(950'000);
  return static_cast<double>(vexa::ProcessMemory::ResidentBytes()) / before;
});

}  // namespace
}  // namespace kq
