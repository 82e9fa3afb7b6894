/*
 * Measures the cost of crossing between C++ and interpreted C#, in both directions, and whether
 * loading and unloading a game leaks memory. Game starts the runtime and compiles the C# once, and
 * LoadGame puts those bytes into a new domain for each goal. The yardsticks reach the same code
 * through Mono's own API.
 */
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/loader.h>

#include "engine/base/registry/describe.h"
#include "engine/clr/domain.h"
#include "engine/platform/process_memory.h"
#include "support/clr/csharp.h"
#include "support/goal.h"

namespace vexa::bench {
namespace {

struct Adder {
  // Reached both through the binding and as an internal call, so the two loops differ only in the
  // route.
  static int Add(int a, int b) { return a + b; }
};

VEXA_DESCRIBE(Adder) {
  type.Method("Add", &Adder::Add, {"a", "b"});
}

const csharp::Assembly& Game() {
  static const csharp::Assembly game = [] {
    csharp::StartRuntime(clr::Execution::Interpreter);
    // The name has to match the class and method that the C# declares as extern, or the call
    // cannot be resolved.
    mono_add_internal_call("Game::BareAdd", reinterpret_cast<const void*>(&Adder::Add));
    return csharp::Compile(R"(
      using System.Runtime.CompilerServices;
      static class Game {
        [MethodImpl(MethodImplOptions.InternalCall)] static extern int BareAdd(int a, int b);
        static int sum;
        static void Bound() { for (int i = 0; i < 1000; ++i) sum = Adder.Add(sum, i); }
        static void Bare() { for (int i = 0; i < 1000; ++i) sum = BareAdd(sum, i); }
        static void Tick() { ++sum; }
        static int Play() => new List<SceneObject> {null}.Count(each => each == null) + Adder.Add(1, 2);
      })");
  }();
  return game;
}

std::unique_ptr<clr::Domain> LoadGame() {
  const Bytes& code = Game().code;
  auto domain = std::make_unique<clr::Domain>("bench");
  domain->Load(code);
  return domain;
}

const Goal boundCall("A bound call from interpreted code against a bare internal call", 1.5, [] {
  const auto domain = LoadGame();
  // Each side enters the game once for 1000 calls, so the cost of entering hardly weighs.
  return Ratio([&] { domain->Call("Game", "Bound"); }, [&] { domain->Call("Game", "Bare"); });
});

const Goal callByName("A static call by name against the same on the bare runtime", 1.5, [] {
  const auto domain = LoadGame();
  // A copy, because Game() is const and Mono takes a pointer to mutable bytes.
  Bytes code = Game().code;
  MonoImageOpenStatus status;
  MonoImage* image =
      mono_image_open_from_data(reinterpret_cast<char*>(code.data()), code.size(), true, &status);
  mono_assembly_load_from(image, "bare", &status);
  return Ratio([&] { domain->Call("Game", "Tick"); },
               [&] {
                 // Looked up within the timed part, since the other side also starts from names.
                 MonoMethod* tick =
                     mono_class_get_method_from_name(mono_class_from_name(image, "", "Game"), "Tick", 0);
                 MonoObject* failure = nullptr;
                 mono_runtime_invoke(tick, nullptr, nullptr, &failure);
               });
});

const Goal reloads("Memory after 100 loads and unloads against that after the second", 1.1, [] {
  double afterSecond = 0;
  for (int load = 1; load <= 100; ++load) {
    // The domain is a temporary, destroyed at the end of this statement, so each pass is a full
    // load, call and unload. Play makes a generic list, runs a lambda and calls a bound method.
    LoadGame()->Call("Game", "Play");
    // The first load also pays for what is set up only once, so the second is the base. 100 MB
    // here and 110 MB at the end give 1.1.
    if (load == 2) afterSecond = static_cast<double>(ProcessMemory::ResidentBytes());
  }
  return static_cast<double>(ProcessMemory::ResidentBytes()) / afterSecond;
});

}  // namespace
}  // namespace vexa::bench
