/*
 * Tests the TCP client below the RPC layer, down to the bytes of its frames. A peer on the
 * loopback address reads and writes raw frames, while the client's three callbacks add their
 * reports to a locked list that Await empties. The tests cover the frame format in both
 * directions, the limits of size, the end of a connection at unreadable input, and the order of
 * sends. Most of them call Connect first, which also starts a new connection on a client that
 * already has one.
 */
#include "net/tcp/tcp_client.h"

#include <gmock/gmock.h>

#include <thread>

#include "peer.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Takes the result of FromHex without a check, so the digits must be valid hexadecimal.
std::string Unhex(std::string_view digits) {
  return std::string(AsText(*FromHex(digits)));
}

/// The hexadecimal frames in here were made with Python's struct, zlib and base64.
class TcpClientTest : public EngineTest {
 protected:
  // The callbacks share ownership of this object and do not refer to the fixture, so one that
  // comes late still has a place to report to.
  struct Reports {
    void Add(std::string report) {
      const std::lock_guard hold(lock);
      all.push_back(std::move(report));
    }
    // Guards the list, as callbacks add to it while the test reads it.
    std::mutex lock;
    std::vector<std::string> all;
  };

  ~TcpClientTest() override { client->Reset(); }

  void Begin(const std::string& host, int port) {
    client->EDBeginConnect(
        host, port, [to = reports](const std::string&, bool ok) { to->Add(ok ? "up" : "failed"); },
        [to = reports](const std::string&, TcpReadData frame) {
          // A frame is reported as "10,11:text", and one whose data is missing ends in "(none)",
          // which keeps it apart from an empty text.
          to->Add(fmt::format("{},{}:{}", frame.mainCmd, frame.subCmd, frame.data.value_or("(none)")));
        },
        [to = reports](const std::string&, const std::string& why) { to->Add("lost: " + why); });
  }

  void Connect() {
    Begin("127.0.0.1", peer.Port());
    ASSERT_TRUE(peer.Accept());
    ASSERT_THAT(Await(1), ElementsAre("up"));
  }

  std::vector<std::string> Await(std::size_t count) {
    // The lock is taken anew for each look and released in between, or a callback could never add
    // the report that is waited for.
    EXPECT_TRUE(RunUntil([&] {
      const std::lock_guard hold(reports->lock);
      return reports->all.size() >= count;
    }));
    const std::lock_guard hold(reports->lock);
    return std::exchange(reports->all, {});
  }

  Peer peer;
  std::shared_ptr<Reports> reports = std::make_shared<Reports>();
  std::shared_ptr<EDTcpClient> client = std::make_shared<EDTcpClient>();
};

// Serves in both directions: as what the client must send and as what it must be able to read.
constexpr char kCompressedFrame[] =
    "66b501020a000b00280000000000000058744714122a34022a74061d230c182b0f0f0d673066032e";

TEST_F(TcpClientTest, WritesTheBytesThatServersExpect) {
  Connect();
  // With its two quotes the text has 1024 bytes, the most that is sent uncompressed. One character
  // more is compressed, to a frame of 40 bytes in all.
  ASSERT_TRUE(client->EDBeginSend(10, 11, std::string(1022, 'a')));
  const std::string plain = peer.Read(16 + 1024);
  EXPECT_EQ(plain.substr(0, 16), Unhex("665d00020a000b001004000000000000"));
  EXPECT_EQ(plain.substr(16 + 179, 5), Unhex("9190767978")) << "where the rolling key restarts";

  ASSERT_TRUE(client->EDBeginSend(10, 11, std::string(1023, 'a')));
  EXPECT_EQ(peer.Read(40), Unhex(kCompressedFrame));
}

TEST_F(TcpClientTest, AnswersAHeartbeatAndRunsItsClockOn) {
  Connect();
  client->RunTime(16);
  // The clock reads 0 until the first heartbeat has brought a time.
  EXPECT_EQ(client->ServerTime(), 0);
  peer.Write(Unhex("66ba0001000001001d000000000000000c0a0c09080b09050d0d0c0f0e"));
  // Waiting for the answer makes sure that the heartbeat has been dealt with before the clock is
  // moved on.
  EXPECT_EQ(peer.Read(20), Unhex("66d60002000001001400000000000000534b532c"));
  client->RunTime(16);
  EXPECT_EQ(client->ServerTime(), 1714564800139);
  peer.Send(10, 11, "next");
  // The heartbeat is answered inside the client and must not appear among the reports.
  EXPECT_THAT(Await(1), ElementsAre("10,11:next"));
}

TEST_F(TcpClientTest, ReadsFramesHoweverTheyAreCut) {
  Connect();
  // The second has unknown compress and crypt types, and a reserved field that is not 0.
  const std::string stream =
      Unhex(kCompressedFrame) + Unhex("660b02073412dcfe15000000efbeaddec3a9e4b8ad") + Peer::Frame(0, 2, "");
  const auto expected = ElementsAre("10,11:\"" + std::string(1023, 'a') + "\"", "4660,65244:é中", "0,2:");
  // All three frames arrive in one write first, and then byte by byte, so that both headers and
  // bodies are split. The pause makes it likely that the bytes are also read separately.
  peer.Write(stream);
  EXPECT_THAT(Await(3), expected);
  for (const char byte : stream) {
    peer.Write({byte});
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  EXPECT_THAT(Await(3), expected);

  // These frames have exactly the largest size, 81920 bytes with the header of 16. The 4 in the
  // expected length is the "1,1:" of the report.
  for (int i = 0; i < 7; ++i) peer.Send(1, 1, std::string(81920 - 16, 'x'));
  EXPECT_THAT(Await(7), testing::Each(testing::SizeIs(4 + 81920 - 16)));

  // The body is valid Base64 but yields no data. The frame is still reported, while a body that is
  // not Base64 ends the connection in the next test.
  peer.Write(Peer::Frame(10, 11, "AAAA", 1));
  EXPECT_THAT(Await(1), ElementsAre("10,11:(none)"));
  TakeLog();
}

TEST_F(TcpClientTest, EndsTheConnectionAtWhatItCannotRead) {
  // Overwrites bytes of a good frame at the given offset. The version is at 0, the checksum at 1
  // and the size at 8 with its lowest byte first, so 01400100 reads as 81921.
  const auto with = [](std::size_t at, std::string_view digits) {
    const std::string bytes = Unhex(digits);
    return Peer::Frame(10, 11, "{}").replace(at, bytes.size(), bytes);
  };
  const std::pair<std::string, const char*> cases[] = {
      {with(8, "01400100"), "数据包超长， 接收到包大小：81921"},
      {with(8, "ffffffff"), "数据包超长， 接收到包大小：4294967295"},
      {with(8, "0a"), "数据包非法，比包头还小，接收到包大小：10"},
      {with(0, "65"), "数据包版本错误，接收到包版本：101"},
      {with(1, "00"), "错误的数据包校验码:0计算结果:179"},
      {Peer::Frame(10, 11, "not Base64!", 1), "error！ 解压失败！错误消息： "},
      {Peer::Frame(0, 1, "noon"), "TCPReadCallBack err code : 4, "},
      {Peer::Frame(10, 11, "cut short").substr(0, 20), "TCPReadCallBack err code : 3"},
  };
  for (const auto& [bytes, reason] : cases) {
    Connect();
    // The good frame in front must be delivered before the loss is reported, even though both
    // arrive together.
    peer.Write(Peer::Frame(10, 11, "before") + bytes);
    peer.HangUp();
    EXPECT_THAT(Await(2), ElementsAre("10,11:before", HasSubstr(reason)));
    EXPECT_TRUE(LoggedError(reason));
    EXPECT_FALSE(client->isConnected());
  }
}

TEST_F(TcpClientTest, RefusesAFrameThatIsTooLongAndStaysUp) {
  Connect();
  // The header and the quotes add 18 bytes, so this frame has 81921, one more than allowed. The
  // next one has exactly 81920 and shows that the refusal did not end the connection.
  EXPECT_FALSE(client->EDBeginSend(10, 11, Noise(81921 - 18)));
  EXPECT_TRUE(LoggedWarning("压缩后比原字符串还长"));
  EXPECT_TRUE(LoggedError("error! 发送数据超长， 长度:81921"));
  EXPECT_TRUE(client->EDBeginSend(10, 11, Noise(81920 - 18)));
  EXPECT_TRUE(LoggedWarning("压缩后比原字符串还长"));
  EXPECT_EQ(peer.ReadFrame().text.size(), 81920 - 16);
}

TEST_F(TcpClientTest, KeepsFramesWholeForAPeerThatStopsReading) {
  // Each text stays below the size at which compression starts, so about 12 megabytes pile up
  // before the peer reads any of it.
  constexpr int kFrames = 12000;
  constexpr int kEvery = 100;
  Connect();
  const std::string filler(1000, 'x');
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_TRUE(client->EDBeginSend(10, 11, filler + std::to_string(i)));
    // Makes the client answer 120 heartbeats between its own frames. An answer must not land in
    // the middle of a frame that is only partly written.
    if (i % kEvery == 0) peer.Send(0, 1, "5");
  }
  for (int frames = 0, echoes = 0; frames < kFrames || echoes < kFrames / kEvery;) {
    const Peer::Received frame = peer.ReadFrame();
    if (frame.mainCmd == 0) ++echoes;
    // The texts carry their number, so a lost, doubled or misplaced frame shows at once. Heartbeat
    // answers may come anywhere between them.
    ASSERT_EQ(frame.text, frame.mainCmd == 0 ? "null" : fmt::format("\"{}{}\"", filler, frames++));
  }
}

TEST_F(TcpClientTest, SendsWhatWasQueuedBeforeAReset) {
  Connect();
  client->EDBeginSend(10, 11, "goodbye");
  client->Reset();
  EXPECT_EQ(peer.ReadFrame().text, "\"goodbye\"");
  // Nothing more can be read, so the connection was closed after the queued frame.
  EXPECT_EQ(peer.Read(1), "");
}

TEST_F(TcpClientTest, AnEarlierSocketCannotEndTheCurrentConnection) {
  // The end of the old socket races with the start of the new connection, hence the many rounds.
  // Even rounds break off inside a header, odd ones send a full header that is invalid.
  for (int round = 0; round < 30; ++round) {
    Peer earlier;
    client->EDBeginConnect("127.0.0.1", earlier.Port(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(earlier.Accept());
    earlier.Write(round % 2 ? "rubbish that is no header" : "half");
    earlier.HangUp();
    Connect();
    peer.Send(10, 11, "fine");
    // A loss reported for the earlier socket would stand in this list or in the one that Connect
    // checks.
    ASSERT_THAT(Await(1), ElementsAre("10,11:fine"));
  }
  TakeLog();
}

TEST_F(TcpClientTest, ReportsEachWayOfFailingToConnect) {
  // The first two fail before a connection is tried, by a name that cannot be resolved and a port
  // above 65535. The third is refused by the host.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"no..name", 80, "EDTcpClient:EDBeginConnect:连接失败！"},
      {"127.0.0.1", 70000, "EDTcpClient:EDBeginConnect:连接失败！"},
      {"127.0.0.1", 1, "EDTcpClient:连接发生错误，错误消息:"},
  };
  for (const auto& [host, port, logged] : cases) {
    Begin(host, port);
    EXPECT_THAT(Await(1), ElementsAre("failed"));
    EXPECT_TRUE(LoggedError(logged));
  }
  EXPECT_FALSE(client->EDBeginSend(10, 11, nullptr));
  EXPECT_TRUE(LoggedError("EDBeginSend: 不满足条件"));
}

TEST_F(TcpClientTest, ConnectsByNameAndOverIpv6) {
  Begin("localhost", peer.Port());
  EXPECT_THAT(Await(1), ElementsAre("up"));
  const Peer six(true);
  // A port of 0 tells that the peer could not listen on IPv6.
  if (six.Port() == 0) GTEST_SKIP() << "this host has no IPv6";
  Begin("::1", six.Port());
  EXPECT_THAT(Await(1), ElementsAre("up"));
  EXPECT_TRUE(Logged(LogLevel::Info, "开始tcp连接ipv6: ::1:"));
  // This peer is a local and goes before the fixture does, so the client lets go of it first.
  client->Reset();
}

}  // namespace
}  // namespace kq
