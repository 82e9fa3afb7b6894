/*
 * Checks callbacks and events at the points where lifetimes and reentrancy meet: an owner that
 * dies, a callback that overwrites itself, and listeners that alter or delete the event calling
 * them. The listeners write what they hear into locals, so the order and number of calls can be
 * compared afterwards.
 */
#include "engine/base/event.h"

#include "support/engine_test.h"

namespace vexa {
namespace {

struct Counter : Component {
  void Add(int n) { total += n; }
  void Subtract(int n) { total -= n; }
  int total = 0;
};

using EventTest = EngineTest;

TEST_F(EventTest, ACallbackEndsWithItsOwner) {
  const Ref<Counter> owner = SceneObject::Create()->AddComponent<Counter>();
  const Func<int> answer{owner.Get(), [] { return 42; }};
  EXPECT_EQ(answer(), 42);
  DestroyNow(owner);
  EXPECT_FALSE(answer);
  EXPECT_EQ(answer(), 0);
}

TEST_F(EventTest, CallbacksAreEqualByObjectAndMethodWhateverTheirName) {
  Counter* a = SceneObject::Create()->AddComponent<Counter>().Get();
  Counter* b = SceneObject::Create()->AddComponent<Counter>().Get();
  const Callback<"Named", void(int)> named{a, &Counter::Add};
  EXPECT_TRUE(Action<int>(named) == Action<int>(a, &Counter::Add));
  EXPECT_FALSE(named == Action<int>(b, &Counter::Add));
  EXPECT_FALSE(named == Action<int>(a, &Counter::Subtract));
}

TEST_F(EventTest, ACallbackMayReplaceItself) {
  Func<std::string> callback;
  // The captured string is too long for the usual in-place storage, so reading it after the
  // assignment would touch freed memory if the running closure were destroyed at once.
  callback = [&callback, text = std::string(40, 'x')] {
    callback = nullptr;
    return text;
  };
  EXPECT_EQ(callback(), std::string(40, 'x'));
}

TEST_F(EventTest, ListenersMayChangeTheListWhileItIsWalked) {
  Event<> event;
  std::string heard;
  Subscription second;
  const Subscription first = event.Subscribe([&] {
    heard += "1";
    // The cancelled listener is skipped in this same walk, while those added here wait for the
    // next one: "1", then "1nnn".
    second.Cancel();
    for (int i = 0; i < 3; ++i) event.Add([&] { heard += "n"; });
  });
  second = event.Subscribe([&] { heard += "2"; });
  event.Raise();
  EXPECT_EQ(heard, "1");
  event.Raise();
  EXPECT_EQ(heard, "11nnn");
}

TEST_F(EventTest, AListenerMayDestroyTheEvent) {
  auto event = std::make_unique<Event<>>();
  // The event is gone when this subscription is destroyed, so its destructor must cope with that
  // too.
  const Subscription outliving = event->Subscribe([&] { event.reset(); });
  event->Add([] { ADD_FAILURE(); });
  event->Raise();
}

TEST_F(EventTest, AGuardedRaiseGoesOnAfterAFailure) {
  Event<> event;
  int heard = 0;
  event.Add([] { throw Error("boom"); });
  event.Add([&] { ++heard; });
  // A plain raise stops at the throwing listener, which is why the count below is 1 and not 2.
  EXPECT_THROW(event.Raise(), Error);
  event.RaiseGuarded();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(LoggedError("boom"));
}

}  // namespace
}  // namespace vexa
