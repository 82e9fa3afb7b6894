/*
 * Checks that C++ and C# see the same values, objects, delegates and exceptions. The types below
 * are described to the registry, and the scripts use them from C# under the described names. Probe
 * is the meeting point: its methods send values through, and its static members keep objects that
 * both sides can reach. Most tests run interpreted and compiled, while the last two inspect the
 * generated C# source text and the list of what was left out of it.
 */
#include <numeric>
#include <set>

#include "clr_test.h"
#include "engine/base/math/color.h"
#include "engine/base/registry/describe.h"
#include "writer/api_source.h"

namespace vexa {
namespace {

enum class Mood : std::uint8_t { Calm, Wild = 7 };

struct Tag {
  std::string text;
  std::vector<int> numbers;
  Vector2 place;
};

// The count covers copies as well as fresh objects, so it shows how many are alive whichever side
// made them.
struct Animal {
  explicit Animal(std::string name) : name(std::move(name)) { ++living; }
  Animal(const Animal& other) : name(other.name) { ++living; }
  virtual ~Animal() { --living; }

  static inline int living = 0;
  std::string name;
};

struct Dog : Animal {
  using Animal::Animal;
};

struct Kennel : Component {
  // The declared type is Animal, but the object is a Dog and C# must see it as one. It is part of
  // the kennel, so C# only borrows it.
  Animal& Guard() { return guard; }
  Dog guard{"Rex"};
};

// It has no description, which is why Probe.Odd can't be offered to C#.
struct Undescribed {};
using Table = std::vector<std::map<std::string, std::string>>;

struct Probe {
  using Filter = Callback<"Probe.Filter", bool(const std::string&, int&)>;

  // These are static and keep their content from one test to the next, so a test sets what it
  // relies on.
  static inline std::shared_ptr<Animal> pet;
  static inline Any kept;
  static inline Filter filter;
  static inline Event<int> onNumber;
  // The table is shared and constant, so reading the property twice can give C# the very same
  // object.
  static inline auto table = std::make_shared<const Table>(Table{{{"id", "1"}}});
};

VEXA_DESCRIBE(Mood) {
  type.Values({{"Calm", Mood::Calm}, {"Wild", Mood::Wild}});
}

VEXA_DESCRIBE(Tag) {
  type.Struct();
  type.Field("text", &Tag::text);
  type.Field("numbers", &Tag::numbers);
  type.Field("place", &Tag::place);
  type.Method("Shout", OnObject([](Tag& self) { self.text += "!"; }));
  // C# demands < and > as a pair, so the script's use of > rests on this one operator.
  type.Method("operator<", [](const Tag& a, const Tag& b) { return a.text < b.text; });
}

VEXA_DESCRIBE(Animal) {
  type.Constructor<std::string>({"name"});
  type.Field("name", &Animal::name);
}

VEXA_DESCRIBE(Dog) {
  type.Base<Animal>();
  // The default makes new Dog() possible, although the constructor takes a name.
  type.Constructor<std::string>({{"name", "Fido"}});
}

VEXA_DESCRIBE(Kennel) {
  type.Base<Component>();
  type.Property("guard", &Kennel::Guard);
}

// Sends a value back as it came, so that one call tests the conversion in both directions.
template <class T>
T Same(T value) {
  return value;
}

VEXA_DESCRIBE_IN("", Probe) {
  type.Property("pet", &Probe::pet);
  type.Property("kept", &Probe::kept);
  type.Property("filter", &Probe::filter);
  type.Property("table", &Probe::table);
  type.Event("onNumber", &Probe::onNumber);
  type.Method("Text", &Same<std::string>);
  type.Method("MaybeText", &Same<std::optional<std::string>>);
  type.Method("MaybeInt", &Same<std::optional<int>>);
  type.Method("Data", &Same<Value>);
  type.Method("Tags", &Same<std::vector<Tag>>);
  type.Method("Blob", &Same<Bytes>);
  type.Method("Moods", &Same<std::map<Mood, std::set<std::uint64_t>>>);
  // The parameters differ in width and kind, so one that is passed in the wrong place or size
  // shows up in the text.
  type.Method("Mix", [](std::int8_t a, char16_t b, double c, bool d, std::int64_t e, float f, Mood g, int h) {
    return fmt::format("{} {} {} {} {} {} {} {}", a, int(b), c, d, e, f, EnumName(g), h);
  });
  type.Method("Defaults",
              [](const std::string& in, float f, Mood mood, Color color, const Value& data) {
                return fmt::format("{} {} {} {} {}", in, f, EnumName(mood), color.g, data.AsInteger());
              },
              {{"in", "é\""}, {"f", 0.5}, {"mood", Mood::Wild}, {"color", Color::Green()}, {"data", 3}});
  type.Method("Change",
              [](std::vector<int>& list, int& count, std::string& said, Bytes& bytes, Animal& animal) {
                // Appends the old count and then raises it: a count of 2 puts 2 in the list and
                // comes back as 3.
                list.push_back(count++);
                said = "done";
                bytes[0] = 9;
                animal.name = "changed";
              },
              {"list", "count", Out("said"), "bytes", "animal"});
  // Variadic lets a script write Sum(1, 2, 3) without building a list.
  type.Method("Sum", [](const std::vector<int>& all) { return std::accumulate(all.begin(), all.end(), 0); })
      .Variadic();
  type.Method("Twice", [](const std::string& text) { return text + text; }).Extension();
  type.Method("Adder", [](int n) { return Func<int, int>([n](int m) { return n + m; }); });
  type.Method("Run", [](const Action<>& action) { action(); });
  // Neither object outlives this call. The one lent by pointer must become a missing object for
  // C#, while the one lent by constant reference stays usable afterwards.
  type.Method("Lend", [](const Action<Animal*, const Animal&>& visit) {
    Dog dog("pointer");
    visit(&dog, Animal("reference"));
  });
  type.Method("Fail", [](const std::string& text) -> int { throw ArgumentError(text); });
  type.Method("Odd", [](Undescribed) {});
}

// Callback parameter names: one that C# can take, and one class for each that the generator refuses.
struct Named {};
struct TakenName {};
struct RepeatedName {};
struct Renamed {};
struct RenamedAgain {};

VEXA_DESCRIBE_IN("", Named) {
  // The first name is a C# keyword and has to come out as @object.
  type.CallbackTypes<Callback<"Named.Pick", int(const std::string&, int&), "object, count">>();
}
VEXA_DESCRIBE_IN("", TakenName) {
  type.CallbackTypes<Callback<"TakenName.Call", void(int), "__result">>();
}
VEXA_DESCRIBE_IN("", RepeatedName) {
  type.CallbackTypes<Callback<"RepeatedName.Call", void(int, int), "a, a">>();
}
VEXA_DESCRIBE_IN("", Renamed) {
  type.CallbackTypes<Callback<"Renamed.Call", void(int), "first">>();
}
VEXA_DESCRIBE_IN("", RenamedAgain) {
  // It has the same callback name and types as the one before but another parameter name. Two
  // different delegates can't share a name, so this later one is left out.
  type.CallbackTypes<Callback<"Renamed.Call", void(int), "second">>();
}

using BindingTest = ClrTest;
RUN_BOTH_WAYS(BindingTest);

TEST_P(BindingTest, ValuesCrossUnchanged) {
  // Null becomes an empty text where a plain string is expected and stays null for an optional
  // one. The first text also holds a zero character and half a surrogate pair, which must not end
  // or alter it. Shout changes the script's own tag, as Tag crosses by value.
  Run(R"(
    Check(Probe.Text("é中😀\0\ud800"), "é中😀\0\ud800");
    Check(Probe.Text(null), "");
    Check(Probe.MaybeText(null), null);
    Check(Probe.MaybeInt(null), null);
    Check(Probe.MaybeInt(4), 4);
    Check(Probe.Mix(-1, 'A', 2.5, true, 1L << 40, 0.25f, Mood.Wild, -7), "-1 65 2.5 true 1099511627776 0.25 Wild -7");
    Check(Probe.Blob(new byte[] {1, 255}).Sum(b => b), 256);
    var moods = new Dictionary<Mood, List<ulong>> {{Mood.Wild, new List<ulong> {ulong.MaxValue}}};
    Check(Probe.Moods(moods)[Mood.Wild].Single(), ulong.MaxValue);
    Tag tag = Probe.Tags(new List<Tag> {new Tag("a", new List<int> {5}, new Vector2(1, 2))})[0];
    tag.Shout();
    Check(tag.place + tag.text + tag.numbers[0], "(1, 2)a!5");
    Check(tag > new Tag(), true);
    Check(Vector3.up * 2 + Vector3.one, new Vector3(1, 3, 1));
    Check((Color32)new Color(1, 0, 0), new Color32(255, 0, 0, 255));)");
}

TEST_P(BindingTest, DynamicValuesArriveInTheirPlainForms) {
  // Keys become text, whole numbers long, and characters and enumerators strings; 0.1f must arrive
  // as 0.1 and not as its longer binary expansion. A list that contains itself can't be copied
  // into a Value and is refused, but kept holds an Any and gives back the very same list.
  Run(R"(
    var sent = new Hashtable {{1, new object[] {(byte)2, 0.1f, 'c', Mood.Wild, null, true, new List<int> {3}}}};
    var items = (List<object>)((Dictionary<string, object>)Probe.Data(sent))["1"];
    Check(items.Take(6).SequenceEqual(new object[] {2L, 0.1, "c", "Wild", null, true}), true);
    Check(((List<object>)items[6])[0], 3L);
    items.Add(items);
    Check(Throws<ArgumentException>(() => Probe.Data(items)).Contains("contains itself"), true);
    Probe.kept = items;
    Check(ReferenceEquals(Probe.kept, items), true);
    Check(ReferenceEquals(Probe.table, Probe.table), true);
    Check(Probe.table[0]["id"], "1");)");
}

TEST_P(BindingTest, ParametersKeepTheirDefaultsAndTheirChanges) {
  // Named arguments replace some defaults and leave the rest: red has no green part, so 1 becomes
  // 0 while 0.5 and Wild stay. The joined text reads as list "1,2", count 3, "done", byte 9 and
  // the new name. Null is refused for the animal because C++ takes it by reference.
  Run(R"(
    Check(Probe.Defaults(), "é\" 0.5 Wild 1 3");
    Check(Probe.Defaults(@in: "x", color: Color.red, data: 8), "x 0.5 Wild 0 8");
    var list = new List<int> {1};
    int count = 2;
    var bytes = new byte[1];
    var dog = new Dog();
    Probe.Change(list, ref count, out string said, bytes, dog);
    Check(string.Join(",", list) + count + said + bytes[0] + dog.name, "1,23done9changed");
    Throws<ArgumentException>(() => Probe.Change(list, ref count, out said, bytes, null));
    Check(Probe.Sum(1, 2, 3) + "ab".Twice(), "6abab");)");
}

TEST_P(BindingTest, EngineObjectsKeepTheirIdentityAndEqualNullOnceDestroyed) {
  // A destroyed object compares equal to null from either side though the C# wrapper still exists.
  // The guard goes with its kennel, so using it afterwards must throw instead of writing to freed
  // memory.
  Run(R"(
    var home = new SceneObject("home");
    Kennel kennel = home.AddComponent<Kennel>();
    Check(ReferenceEquals(home.GetComponents<Component>()[1], kennel), true);
    Animal guard = kennel.guard;
    Check(guard is Dog && guard.name == "Rex", true);
    Throws<MissingObjectException>(() => SceneObject.Instantiate(null));
    Throws<ArgumentException>(() => home.AddComponent<Test>());
    EngineObject.DestroyNow(home);
    Check(kennel == null && null == home && !(home != null), true);
    Throws<MissingObjectException>(() => home.SetActive(false));
    Throws<MissingObjectException>(() => SceneObject.Instantiate(home));
    Throws<MissingObjectException>(() => guard.name = "ghost");)");
}

TEST_P(BindingTest, WhatIsLentDoesNotDangle) {
  // The script keeps both objects beyond the call on purpose, to use them once the C++ originals
  // are gone.
  Run(R"(
    Animal pointer = null, reference = null;
    Probe.Lend((a, b) => { pointer = a; reference = b; Check(a.name, "pointer"); });
    Throws<MissingObjectException>(() => pointer.name = "");
    Check(reference.name, "reference");)");
}

TEST_P(BindingTest, PlainObjectsLiveAsLongAsEitherSideHoldsThem) {
  // Three holders are tried: a C++ pointer to a Dog, a C# static, and a C++ Any with a C# list.
  // The thousand other dogs have no holder.
  const HotCode hot = Load(R"(
    static Animal held;
    static void Make() {
      for (int i = 0; i < 1000; ++i) new Dog();
      Probe.pet = new Dog("native");
      held = new Animal("hot");
      Probe.kept = new List<string> {"kept"};
    }
    static string Names() { return Probe.pet.name + (Probe.pet is Dog) + held.name + ((List<string>)Probe.kept)[0]; })");
  hot.Call("Make");
  clr::Runtime::CollectGarbage();
  // The limit leaves room for a few dogs that one collection may miss, but not for a leak of the
  // thousand.
  EXPECT_LT(Animal::living, 20);
  EXPECT_EQ(hot.Get<std::string>("Names"), "nativeTruehotkept");
}

TEST_P(BindingTest, DelegatesCrossBothWays) {
  // Removing Hear may involve a different delegate object from the one added, so removal has to go
  // by target and method. Filter must be read back as the same delegate that was set.
  const HotCode hot = Load(R"(
    static int heard;
    static void Hear(int n) { heard += n; }
    static void Listen() {
      Probe.onNumber += Hear;
      Probe.Filter filter = (string text, ref int n) => (n += text.Length) > 3;
      Probe.filter = filter;
      Check(ReferenceEquals(Probe.filter, filter), true);
      Check(Probe.Adder(2)(3), 5);
    }
    static int Stop() { Probe.onNumber -= Hear; return heard; })");
  hot.Call("Listen");
  int n = 2;
  // The callback adds the text's length to n: 2 + 2 is 4, which is above 3, and the new n must
  // come back through the reference.
  EXPECT_TRUE(Probe::filter("ab", n));
  EXPECT_EQ(n, 4);
  Probe::onNumber.Raise(5);
  EXPECT_EQ(hot.Get<int>("Stop"), 5);
  EXPECT_TRUE(Probe::onNumber.Empty());
}

TEST_P(BindingTest, ExceptionsCrossBothWays) {
  // Inner must stay on the script's first line, because the test looks for "test.cs:1" in the
  // message. An exception that passes from C# through C++ to C# keeps its type. Calls from another
  // thread are refused, and endless recursion across both languages must end in an error, not a
  // stack overflow.
  const HotCode hot = Load(R"(static void Inner() { throw new FormatException("from C#"); }
    static void Run() {
      Check(Throws<ArgumentException>(() => Probe.Fail("从 C++")), "从 C++");
      Check(Throws<FormatException>(() => Probe.Run(Inner)), "from C#");
      var elsewhere = System.Threading.Tasks.Task.Run(() => Throws<ResidentException>(() => Probe.Text("")));
      Check(elsewhere.Result.Contains("main thread"), true);
    }
    static void Through() { Probe.Run(Inner); }
    static void Endless() { Probe.Run(Endless); })");
  hot.Call("Run");
  EXPECT_THAT([&] { hot.Call("Through"); }, FailsWith<clr::ManagedError>("FormatException: from C#"));
  EXPECT_THAT([&] { hot.Call("Through"); }, FailsWith("test.cs:1"));
  EXPECT_THAT([&] { hot.Call("Endless"); }, FailsWith("nested too deeply"));
}

TEST(ApiSource, LeavesOutWhatCSharpCannotSay) {
  // The generator reports what it can't express and goes on, so one unusable method doesn't stop
  // the rest.
  EXPECT_THAT(clr::ApiSource::Generate().leftOut, testing::Contains(testing::StartsWith("Probe.Odd: ")));
}

TEST(ApiSource, CallbackParametersHaveTheirDeclaredNames) {
  const clr::ApiSource api = clr::ApiSource::Generate();
  EXPECT_THAT(api.text, testing::HasSubstr("public delegate int Pick(string @object, ref int count);"));
  // Filter declares no parameter names, so they are numbered from 1.
  EXPECT_THAT(api.text, testing::HasSubstr("public delegate bool Filter(string arg1, ref int arg2);"));
  EXPECT_THAT(
      api.leftOut,
      testing::IsSupersetOf({
          "TakenName.TakenName.Call: the callback parameter name __result is taken",
          "RepeatedName.RepeatedName.Call: the callback parameter name a is taken",
          "RenamedAgain.Renamed.Call: two callback types are called global::Renamed.Call: void(int first) "
          "and void(int second)",
      }));
}

}  // namespace
}  // namespace vexa
