/*
 * Tests the way from a native host's threads to callbacks that run in the frames. The host library
 * answers each request from another thread; its messages are queued, and stepping frames delivers
 * them to the login callbacks or the log. The helper must exist and LoginUWP must have been called
 * before login answers can be heard.
 */
#include "account/platform/native_host.h"

#include <gmock/gmock.h>

#include <thread>

#include "account/platform/action_helper.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class NativeHostTest : public EngineTest {
 protected:
  // The host takes 1000 off again: 1 goes out as 1001 and comes back as message 1. It joins its
  // sending thread first, so the message has been handed over when this returns.
  static void MakeHostSend(int id, const InterOp::Message& text) {
    InterOp::SendMessageToNative(1000 + id, text);
  }

  void LogIn() {
    UWPHelper::Instance()->LoginUWP([this](const std::string& text) { heard.push_back("ok " + text); },
                                    [this](const std::string& text) { heard.push_back("failed " + text); });
  }

  std::vector<std::string> heard;
};

TEST_F(NativeHostTest, AnswersArriveOneAFrameAndALoginsTextIsNotLogged) {
  MakeHostSend(1, "too early");
  UWPHelper::Instance();
  Step();
  LogIn();
  MakeHostSend(2, "unknown");
  MakeHostSend(1, std::nullopt);
  // 257 is 256 + 1, so its low byte is 1. It is heard as a login answer, though the log shows the
  // full number.
  MakeHostSend(257, "ticket-low-bits");
  UWPHelper::Instance()->CheckReputation();
  UWPHelper::Instance()->Reputation();

  // The three login answers take one frame each, and the two further frames add nothing to them.
  for (const std::size_t count : {1, 2, 3, 3, 3}) {
    Step();
    EXPECT_EQ(heard.size(), count);
  }
  EXPECT_THAT(heard, ElementsAre("ok ticket-票", "failed ", "ok ticket-low-bits"));
  EXPECT_TRUE(LoggedError("messageID:2;message:unknown"));
  EXPECT_TRUE(LoggedError("messageID:3;message:may ask"));
  EXPECT_TRUE(LoggedError("messageID:4;message:rated"));
  EXPECT_THAT(TakeLog(), AllOf(HasSubstr("messageID:257;"), Not(HasSubstr("ticket"))));
  // The host sends no message for 9, so this looks at the returned text alone; no text gives no
  // text back.
  EXPECT_EQ(InterOp::SendMessageToNative(9, "é"), "got é");
  EXPECT_EQ(InterOp::SendMessageToNative(9, std::nullopt), std::nullopt);
}

TEST_F(NativeHostTest, NothingIsLostOrReorderedWhileThreadsSendAndFramesRun) {
  constexpr int kThreads = 4;
  constexpr int kEach = 100;
  UWPHelper::Instance();
  Step();
  std::vector<int> next(kThreads);
  int total = 0;
  const auto count = [&](int number) {
    // The number tells its sender and its place: 257 is item 57 of thread 2. A lost, repeated or
    // overtaken item breaks that thread's sequence.
    EXPECT_EQ(number % kEach, next[number / kEach]++);
    ++total;
  };
  UWPHelper::Instance()->LoginUWP(
      [&](const std::string& text) {
        // The login itself makes the host send its ticket, which is no number and would make stoi
        // throw.
        if (!text.starts_with("ticket")) count(std::stoi(text));
      },
      nullptr);

  // Half go through the host, and half straight into the queue.
  ActionHelper& queue = *ActionHelper::Instance;
  // Declared after all that the threads use, so they are joined before any of it is destroyed.
  std::vector<std::jthread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int number = t * kEach; number < (t + 1) * kEach; ++number) {
        if (t % 2 == 0) {
          MakeHostSend(1, std::to_string(number));
        } else {
          queue.QueueOnV3DThread([&](const Any& each) { count(each.To<int>()); }, number);
        }
      }
    });
  }
  EXPECT_TRUE(RunUntil([&] { return total == kThreads * kEach; }));
  TakeLog();
}

TEST_F(NativeHostTest, AnActionThatThrowsLeavesTheQueueWorking) {
  UWPHelper::Instance();
  Step();
  ActionHelper& queue = *ActionHelper::Instance;
  queue.QueueOnV3DThread([](const Any&) { throw Error("broken"); }, nullptr);
  queue.QueueOnOtherThread(
      [&](const Any& text) {
        queue.QueueOnV3DThread([&](const Any& back) { heard.push_back(back.To<std::string>()); }, text);
      },
      "round trip");
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  EXPECT_THAT(heard, ElementsAre("round trip"));
  // The action that threw has left the queue as well and is not tried again.
  EXPECT_EQ(queue.GetCount(), 0);
  EXPECT_TRUE(LoggedError("broken"));
}

}  // namespace
}  // namespace kq
