#include "engine/platform/ping.h"

#include <gmock/gmock.h>
#include <linux/capability.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "core/utils/kq_utils.h"
#include "engine/platform/android_bridge.h"
#include "net/count_ping.h"
#include "net/push_manager.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using PingTest = EngineTest;

/// A network with only loopback, whose rules the test may set.
bool EnterOwnNetwork() {
  // A network namespace needs privilege; without it, a user namespace created along with it grants
  // that privilege inside. The calling thread stays in the new namespace afterwards.
  if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
  ifreq loopback{{"lo"}};
  // Loopback starts switched off in a new namespace, so even local pings would fail without this.
  loopback.ifr_flags = IFF_UP;
  const int control = socket(AF_INET, SOCK_DGRAM, 0);
  const bool isUp = ioctl(control, SIOCSIFFLAGS, &loopback) == 0;
  close(control);
  return isUp;
}

TEST_F(PingTest, TimesARealEchoWheneverItIsAsked) {
  if (!EnterOwnNetwork()) GTEST_SKIP() << "this host allows no network namespace";
  // First by a raw socket, then by the kind that needs no privilege.
  for (int round = 0; round < 2; ++round) {
    for (const char* address : {"127.0.0.1", "::1"}) {
      if (address[0] == ':' && access("/proc/net/if_inet6", F_OK) != 0) continue;
      const auto ping = Pinger::System().Start(address);
      // The result is asked for only after 300 ms yet must be below 300, so the time has to be
      // taken when the echo arrives and not when it is read.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_THAT(ping->RoundTripMilliseconds(), testing::Optional(testing::Lt(300))) << address << round;
    }
    // Opens unprivileged ICMP sockets to this process's group, as the second round needs. The
    // range has the same id at both ends.
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << getgid() << ' ' << getgid();
  }
  EXPECT_FALSE(Pinger::System().Start("192.0.2.1")->RoundTripMilliseconds());
}

TEST_F(PingTest, WarnsOnceAndTimesOutWhereIcmpIsForbidden) {
  if (!EnterOwnNetwork()) GTEST_SKIP() << "this host allows no network namespace";
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[2] = {};
  // Dropping all capabilities rules out raw sockets, and a new network namespace allows no group
  // the unprivileged kind, so neither way to ping is left.
  ASSERT_EQ(syscall(SYS_capset, &header, none), 0);

  int timedOut = 0;
  CountPing::inst()->callback_getNowPingData = [&](auto& samples) {
    timedOut += samples.Find("here")->isTimeOut;
  };
  CountPing::inst()->init({{"here", {"127.0.0.1"}}}, 5, 1, 3);
  // One ping starts each second and may take three, so none has timed out by 2.9, and by 4.9 those
  // started at 0 and 1 have.
  RunFor(2.9);
  EXPECT_EQ(timedOut, 0);
  RunFor(2);
  EXPECT_EQ(timedOut, 2);
  EXPECT_EQ(CountPing::inst()->getAvgPingTime("here"), -1);
  EXPECT_TRUE(LoggedWarning("ping_group_range"));
}

struct ScriptedPinger : Pinger {
  struct Scripted : Ping {
    std::optional<int> RoundTripMilliseconds() override { return time; }
    std::optional<int> time;
  };

  std::unique_ptr<Ping> Start(const std::string&) override {
    auto ping = std::make_unique<Scripted>();
    // Each start takes the next scripted answer, and at() throws if more pings start than were
    // scripted. An empty answer never arrives, so that ping times out.
    ping->time = times.at(started++);
    return ping;
  }

  std::vector<std::optional<int>> times;
  int started = 0;
};

TEST_F(PingTest, AveragesTheLastAnsweredSamples) {
  ScriptedPinger pinger;
  pinger.times = {40, 60, std::nullopt, 100};
  Pinger::Install(&pinger);
  CountPing& counter = *CountPing::inst();
  std::vector<float> averages;
  counter.callback_getNowPingData = [&](auto&) { averages.push_back(counter.getAvgPingTime("east")); };
  counter.init({{"east", {"localhost"}}}, 3, 2, 1);
  EXPECT_EQ(counter.getAvgPingTime("east"), -1);
  RunFor(7);
  // The average covers the last three samples and skips unanswered ones: 40, then (40 + 60) / 2 =
  // 50, still 50 after the timeout, then (60 + 100) / 2 = 80 once the 40 has dropped out.
  EXPECT_THAT(averages, testing::ElementsAre(40, 50, 50, 80));
  EXPECT_EQ(counter.getAvgPingTime("west"), -1);
  EXPECT_TRUE(LoggedError("不存在地区 (west)的数据"));
}

struct Activity : AndroidObject {
  // Throwing the method name and its first argument puts what was passed into the logged error,
  // where the test can read it.
  Any Call(const std::string& method, const std::vector<Any>& arguments) override {
    throw Error(method + " " + arguments.at(0).To<std::string>());
  }
  Any GetField(const std::string&) override { return {}; }
  std::string ToString() override { return {}; }
};

struct Bridge : AndroidBridge {
  std::shared_ptr<AndroidObject> CurrentActivity() override { return std::make_shared<Activity>(); }
  // Classes and the current activity lead to the same object, so a call through either ends in the
  // same throw.
  std::shared_ptr<AndroidObject> OpenClass(const std::string&) override { return CurrentActivity(); }
};

using PushTest = EngineTest;

TEST_F(PushTest, PassesOneTextAndOnlyLogsAFailure) {
  const std::string device = KQUtils::DeviceInfo().deviceId;
  Bridge bridge;
  AndroidBridge::Install(&bridge);
  PushManager::RestartService("push.example", 9000, "a.b.c");
  EXPECT_TRUE(
      LoggedError("RestartService ip:push.example,port:9000,deviceId:" + device + ",rpcCmdLogon:a.b.c"));
}

}  // namespace
}  // namespace kq
