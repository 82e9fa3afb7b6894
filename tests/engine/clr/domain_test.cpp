/*
 * Tests the life of a C# domain from loading to disposal: finding and calling code by name,
 * running iterators as engine routines, unloading, and refusing damaged assemblies. Most scripts
 * run through HotCode, whose domain is reached as hot.domain; tests that need several domains or
 * raw bytes start the runtime and build a Domain themselves. Walker, Gate and Host are the native
 * side: something to run routines on, something to wait for, and a way for a script to call back
 * into the test.
 */
#include <fmt/ranges.h>

#include "clr_test.h"
#include "engine/base/registry/describe.h"
#include "engine/clr/image/image_check.h"
#include "engine/platform/files.h"
#include "engine/platform/process_memory.h"

namespace vexa {
namespace {

// The test opens it by setting the flag, and the waiting routine then goes on.
struct Gate : Waitable {
  bool IsDone() const override { return isOpen; }
  bool isOpen = false;
};

struct Walker : Component {
  Routine Walk() {
    // The step is counted after the wait, so three frames give exactly 3.
    for (;; ++steps) co_await NextFrame{};
  }
  static Routine Rest(float seconds) { co_await Seconds{seconds}; }

  int steps = 0;
};

// Dispose lets a script trigger the disposal of its own domain while it is still on the stack.
struct Host {
  static inline Action<> callback;
  static inline Action<> dispose;
};

VEXA_DESCRIBE(Gate) {
  type.Base<Waitable>();
}

VEXA_DESCRIBE(Walker) {
  type.Base<Component>();
  type.Method("Walk", &Walker::Walk);
  type.Method("Rest", &Walker::Rest);
}

VEXA_DESCRIBE(Host) {
  type.Property("callback", &Host::callback);
  type.Method("Dispose", [] { Host::dispose(); });
}

using DomainTest = ClrTest;
RUN_BOTH_WAYS(DomainTest);

Ref<Walker> NewWalker() {
  return SceneObject::Create()->AddComponent<Walker>();
}

TEST_P(DomainTest, RunsRealCSharp) {
  // With factor 2 the doubled items are 6 6 2 2 4 4. Modulo 4 puts the fours under key 0 and the
  // rest under key 2, which gives 8 and 16. The division by zero then sends the result through the
  // filtered catch. The second method checks that a null call becomes an exception and not a
  // crash.
  const HotCode hot = Load(R"(
    static IEnumerable<T> Twice<T>(IEnumerable<T> items) { foreach (T item in items) { yield return item; yield return item; } }
    static string Run(int factor) {
      Func<int, int> scale = n => n * factor;
      var groups = Twice(new[] {3, 1, 2}).Select(scale).GroupBy(n => n % 4).OrderBy(g => g.Key);
      try { return string.Join(" ", groups.Select(g => g.Sum())) + (1 / (factor - 2)); }
      catch (DivideByZeroException) when (factor == 2) { return string.Join(" ", groups.Select(g => g.Sum())); }
    }
    static bool CatchesNull() {
      try { object nothing = null; return nothing.Equals(1); } catch (NullReferenceException) { return true; }
    })");
  EXPECT_EQ(hot.Get<std::string>("Run", 2), "8 16");
  EXPECT_TRUE(hot.Get<bool>("CatchesNull"));
}

TEST_P(DomainTest, FindsAndCallsByName) {
  const HotCode hot = Load(R"(
    class Shape { protected virtual string Name(int n) { return "shape"; } int Hidden() { return 7; } }
    class Disc : Shape { protected override string Name(int n) { return "disc" + n; } }
    class Picky { Picky() { throw new FormatException("no"); } }
    static T Open<T>() { return default(T); })");
  const clr::ManagedClass& shape = *hot.domain.FindClass("Test+Shape");
  const Any disc = hot.domain.FindClass("Test+Disc")->Create();
  // The method is looked up on the base but called on a Disc, so "disc2" shows that the call is
  // dispatched virtually.
  const clr::ManagedMethod& name = *shape.FindMethod("Name", 1);
  // These have names because Invoke is given a pointer to its arguments, which must stay alive
  // during the call.
  const Any number = 2;
  const Any text = "2";
  EXPECT_EQ(name.Invoke(disc, {&number, 1}).To<std::string>(), "disc2");
  // The private method is declared in Shape and must also be found by way of the derived class.
  EXPECT_EQ(hot.domain.ClassOf(disc)->FindMethod("Hidden", 0)->Invoke(disc).To<int>(), 7);

  EXPECT_THAT(
      [&] {
        // Arguments are checked strictly here: the text "2" isn't parsed into a number.
        name.Invoke(disc, {&text, 1});
      },
      FailsWith("takes a System.Int32 as argument 0, not a System.String"));
  EXPECT_THAT([&] { name.Invoke(disc); }, FailsWith("takes 1 arguments"));
  EXPECT_THAT([&] { name.Invoke(text, {&number, 1}); }, FailsWith("needs an object of its class"));
  EXPECT_THAT([&] { hot.domain.FindClass("Test+Picky")->Create(); }, FailsWith("FormatException: no"));
  // A generic method can't run until its type arguments are known, so it is refused before any
  // code starts.
  EXPECT_THAT([&] { hot.Call("Open"); }, FailsWith("needs type arguments"));
  EXPECT_THAT([&] { hot.Call("Absent"); }, FailsWith("no static method Absent"));
  EXPECT_THAT([&] { hot.domain.Call("Absent", "Run"); }, FailsWith("no class Absent"));
}

TEST_P(DomainTest, NamesEachClassAsTheRuntimeDoes) {
  csharp::StartRuntime(GetParam());
  clr::Domain domain("names");
  domain.Load(csharp::Compile(R"(
    namespace Far.Away {
      public class Outer { public class Inner { public class Deepest {} } }
      public class Pair<A, B> { public class Slot {} }
      public struct Spot {}
      public enum Mode { One }
      public static class Names {
        public static string All() {
          Func<int, int> twice = n => n * 2;
          return string.Join(" ", typeof(Names).Assembly.GetTypes().Select(type => type.ToString())
              .OrderBy(name => name, StringComparer.Ordinal));
        }
      }
    }
    public class Top {})")
                  .code);
  std::vector<std::string> names;
  for (const clr::ManagedClass* each : domain.Classes()) names.push_back(each->FullName());
  // Both lists are put in ordinal order, since the two sides may list the classes differently.
  std::ranges::sort(names);
  EXPECT_EQ(fmt::format("{}", fmt::join(names, " ")), domain.Call("Far.Away.Names", "All").To<std::string>());
  // A class nested in a generic one carries the outer type parameters, listed after the full
  // nested name.
  EXPECT_THAT(names, testing::Contains("Far.Away.Pair`2+Slot[A,B]"));
}

TEST_P(DomainTest, IteratorsRunAsRoutines) {
  // Outer waits on each kind of thing in turn: null, a nested iterator, a native routine, a
  // waitable, a started routine, the end of the frame and a time span. A letter follows once a
  // wait is over, so the trace shows how far it came.
  const HotCode hot = Load(R"(
    static string trace = "";
    static IEnumerator Inner() { yield return new Seconds(1); trace += "b"; }
    static IEnumerator Outer(Walker host, Gate gate) {
      try {
        yield return null; trace += "a";
        yield return Inner();
        yield return Walker.Rest(1); trace += "c";
        yield return gate; trace += "d";
        yield return host.StartRoutine(Inner());
        yield return new EndOfFrame(); trace += "e";
        yield return new Seconds(100);
      } finally { trace += "."; }
    }
    static IEnumerator Fail() { yield return null; throw new Exception("stumbled"); }
    static void Start(Walker host, Gate gate) { host.StartRoutine(Outer(host, gate)); host.StartRoutine(Fail()); }
    static string Trace() { return trace; })");
  const Ref<Walker> host = NewWalker();
  const auto gate = std::make_shared<Gate>();
  // The times add up from call to call. The first wait of a second ends within the call for 1
  // second, at about 1.0 of 1.5 seconds in all.
  const auto traceAfter = [&](double seconds) {
    RunFor(seconds);
    return hot.Get<std::string>("Trace");
  };
  hot.Call("Start", host, gate);
  EXPECT_EQ(traceAfter(0.5), "a");
  // The failed routine is logged and ends alone; the other one keeps running on the same host.
  EXPECT_TRUE(LoggedError("stumbled"));
  EXPECT_EQ(traceAfter(1), "ab");
  EXPECT_EQ(traceAfter(2), "abc");
  gate->isOpen = true;
  EXPECT_EQ(traceAfter(0.5), "abcd");
  EXPECT_EQ(traceAfter(1), "abcdbe");
  // This stops it in the middle of the 100-second wait, and the final point shows that the finally
  // block still runs.
  host->StopRoutines();
  EXPECT_EQ(traceAfter(0), "abcdbe.");
}

TEST_P(DomainTest, AResidentRoutineEndsWithItsObjectWhereverItRuns) {
  const Ref<Walker> walker = NewWalker();
  const HotCode hot =
      Load("static RoutineHandle Start(Walker host, Walker walker) => host.StartRoutine(walker.Walk());");
  // The routine runs on another walker than the one it belongs to. Destroying its own walker must
  // end it although the host lives on, or it would step through a dead object.
  const auto routine = hot.Get<std::shared_ptr<RoutineHandle>>("Start", NewWalker(), walker);
  RunFor(3 * kFrame);
  EXPECT_EQ(walker->steps, 3);
  DestroyNow(walker);
  RunFor(3 * kFrame);
  EXPECT_FALSE(routine->IsRunning());
}

TEST_P(DomainTest, DisposalFromWithinDropsCallbacksRoutinesAndTweens) {
  // The callback, the routine with its finally block and the tween's end would each log an error
  // if they ran after the disposal. Run itself must still reach its return, because its code is in
  // use when Dispose is called.
  HotCode hot = Load(R"(
    static IEnumerator Talk() { try { for (;;) { yield return null; Log.Error("routine"); } } finally { Log.Error("finally"); } }
    static string Run(Walker host) {
      Host.callback = () => Log.Error("callback");
      host.StartRoutine(Talk());
      Tween.Position(host.transform, Vector3.one, 1).WhenKilled(() => Log.Error("killed"));
      Host.Dispose();
      return host.name + "still running";
    })");
  Host::dispose = [&] { hot.domain.Dispose(); };
  const Ref<Walker> host = NewWalker();
  EXPECT_EQ(hot.Get<std::string>("Run", host), "still running");
  EXPECT_FALSE(Host::callback);
  RunFor(0.5);
  // The tween would have moved the host towards (1, 1, 1) by now.
  EXPECT_EQ(host->GetTransform().Position(), Vector3());
  EXPECT_THAT([&] { hot.Call("Run", host); }, FailsWith("disposed"));
}

TEST_P(DomainTest, EachLoadHasItsOwnCodeAndStatics) {
  Any stale;
  // The third round repeats the source of the first. Had the old statics been reused, count would
  // go on from 1 and give 2.
  for (const int step : {1, 2, 1}) {
    const HotCode hot = Load(fmt::format(R"(
      static int count;
      static int Next() => count += {};
      static object Make() => new Test();
      static bool IsNull(object other) => other == null;)",
                                         step));
    EXPECT_EQ(hot.Get<int>("Next"), step);
    // The object from the previous round belongs to a domain that is gone, so it must arrive as
    // null. In the first round it is an empty Any, which is null as well.
    EXPECT_TRUE(hot.Get<bool>("IsNull", stale));
    stale = hot.Call("Make");
  }
}

TEST_P(DomainTest, AnUnloadedDomainGivesBackItsAssembly) {
  // An assembly of about a megabyte, in a string constant, so that a copy of it that stays is plain to see.
  csharp::StartRuntime(GetParam());
  // Compiled once, outside the measured loop, so that the loop repeats nothing but loading,
  // calling and unloading.
  const csharp::Assembly big = csharp::Compile(
      fmt::format("class Big {{ const string Text = \"{}\"; static int Length() => Text.Length; }}",
                  std::string(500'000, 'x')));
  const auto loadAndUnload = [&] {
    clr::Domain domain("big");
    domain.Load(big.code, big.symbols);
    EXPECT_EQ(domain.Call("Big", "Length").To<int>(), 500'000);
  };
  // A first round before the measurement takes the one-time allocations out of the comparison.
  loadAndUnload();
  const std::int64_t before = ProcessMemory::CHeap().inUse;
  for (int i = 0; i < 10; ++i) loadAndUnload();
  // The runtime keeps some kilobytes of each domain; kept assemblies would be ten megabytes.
  EXPECT_LT(ProcessMemory::CHeap().inUse - before, 2'000'000);
}

TEST_P(DomainTest, RefusesWhatIsNoAssembly) {
  csharp::StartRuntime(GetParam());
  const csharp::Assembly sound =
      csharp::Compile("class Sound : List<int> { int Sum(int n) => n > 0 ? this.Sum() : 0; }");
  const Bytes& code = sound.code;
  const Bytes& symbols = sound.symbols;
  clr::Domain domain("damaged");
  EXPECT_THAT([&] { domain.Load(AsBytes("MZ and no more")); }, FailsWith("not a valid assembly"));
  // The code is sound here and the symbols are cut short, so the refusal has to come from the
  // check of the symbols.
  EXPECT_THAT([&] { domain.Load(code, ByteView(symbols).first(60)); }, FailsWith("not valid debug symbols"));
  // A file that ends early must be refused wherever the cut falls; steps of 61 bytes sample many
  // places at little cost.
  for (std::size_t size = 0; size < code.size(); size += 61)
    EXPECT_THROW(domain.Load(ByteView(code).first(size)), Error) << size;

  // A wrong byte may also do no harm. What counts is that the process lives.
  const std::size_t metadata = AsText(code).find("BSJB");
  int refused = 0;
  // Damages one byte at a time in the stretch from the metadata's signature to the name of the
  // first type.
  for (std::size_t at = metadata; at < AsText(code).find("<Module>"); at += 3) {
    Bytes damaged = code;
    damaged[at] ^= 0xA5;
    try {
      // A fresh domain for each attempt keeps one damaged assembly from affecting the next.
      clr::Domain("damaged").Load(damaged);
    } catch (const Error&) {
      ++refused;
    }
  }
  // Requires a fair number of refusals, so the loop can't pass by accepting everything or by
  // covering too few bytes.
  EXPECT_GT(refused, 50);
}

// The check must not be so strict that it refuses sound assemblies. The test reads Mono's own
// libraries, so they have to be installed at this path.
TEST(AssemblyCheck, PassesTheClassLibrary) {
  for (const char* name : {"mscorlib", "System", "System.Core"})
    EXPECT_NO_THROW(clr::CheckAssembly(files::Read(fmt::format("/usr/lib/mono/4.5/{}.dll", name)))) << name;
}

}  // namespace
}  // namespace vexa
