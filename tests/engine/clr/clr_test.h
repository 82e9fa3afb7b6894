/*
 * Supplies what the C# tests share: a fixture that compiles script text under the execution mode
 * of the current run, a matcher for expected failures, and a macro that sets up both modes. A
 * suite built on ClrTest must be passed to the macro, or it has no parameters to run with.
 */
#pragma once

#include <gmock/gmock.h>

#include "support/clr/hot_code.h"

namespace vexa {

/// Each test runs once interpreted and once compiled.
class ClrTest : public EngineTest, public testing::WithParamInterface<clr::Execution> {
 protected:
  /// The members may use Check(actual, expected) and Throws<E>(action), which gives the message.
  HotCode Load(std::string_view members) const {
    // The helpers go after the members, so line numbers in messages count from the start of the
    // test's own text.
    return HotCode(std::string(members) + R"(
      static void Check(object actual, object expected) {
        if (!Equals(actual, expected)) throw new Exception("found " + actual + ", expected " + expected);
      }
      static string Throws<E>(Action action) where E : Exception {
        try { action(); } catch (E error) { return error.Message; }
        throw new Exception("nothing was thrown");
      })",
                   GetParam());
  }

  // The statements are inserted as an argument, so their braces need no doubling.
  void Run(std::string_view statements) const {
    Load(fmt::format("static void Run() {{ {} }}", statements)).Call("Run");
  }
};

template <class E = Error>
auto FailsWith(const std::string& part) {
  return testing::ThrowsMessage<E>(testing::HasSubstr(part));
}

}  // namespace vexa

// The names go by position, so they must follow the order of the two values.
#define RUN_BOTH_WAYS(Suite)                                                                           \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(clr::Execution::Interpreter, clr::Execution::Jit), \
                           [](const auto& each) { return each.index == 0 ? "Interpreted" : "Compiled"; })
