#pragma once

#include "engine/clr/domain.h"
#include "support/clr/csharp.h"
#include "support/engine_test.h"

namespace vexa {

/// Compiles C# and loads it into a domain of its own, inside any EngineTest:
///
///     const HotCode hot(R"(
///       static int clicks;
///       static void Watch(Button button) { button.onClick += () => ++clicks; }
///       static int Clicks() { return clicks; })");
///     hot.Call("Watch", button);
///     ...
///     EXPECT_EQ(hot.Get<int>("Clicks"), 1);
///
/// The text is the inside of the class Test. What C# throws is thrown here, with its line.
class HotCode {
 public:
  /// The first HotCode of a process decides on the execution.
  explicit HotCode(std::string_view members, clr::Execution execution = clr::Execution::Interpreter);

  /// Calls a static method. Arguments are not converted: a float parameter wants 1.0f.
  template <class... A>
  Any Call(std::string_view method, const A&... arguments) const {
    const std::array<Any, sizeof...(A)> all{Any(arguments)...};
    return domain.Call("Test", method, all);
  }

  /// The same, with the result as a T.
  template <class T, class... A>
  T Get(std::string_view method, const A&... arguments) const {
    return Call(method, arguments...).template To<T>();
  }

  clr::Domain domain;
};

/// Signs the [Patch] methods among `members` with a key of its own, and loads them.
void LoadPatches(std::string_view members, clr::Execution execution = clr::Execution::Interpreter);

}  // namespace vexa
