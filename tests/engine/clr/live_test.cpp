/*
 * Checks that a collection in a Live field is one and the same list for the native side and for
 * hot C# code. The native side reads it with `*` and changes it through Edit or Assign, while the
 * C# snippets given to Load work on the list that the field hands them. What one side writes is
 * then read on the other. Further cases replace the list, copy its owner, and go on after the
 * domain or the owner is gone.
 */
#include <fmt/ranges.h>

#include "clr_test.h"
#include "engine/base/ordered_map.h"
#include "engine/base/registry/describe.h"
#include "engine/base/registry/live.h"

namespace vexa {
namespace {

struct Shelf {
  std::string label;
  // A Shelf reaches C# by value, but its copy refers to the same list, so marks added through the
  // copy arrive in the map.
  Live<std::vector<int>> marks;
};

/// Hands hot code its collections themselves.
struct Roster : Component {
  Live<std::vector<std::string>> names;
  Live<OrderedMap<std::string, Shelf>> shelves;
  /// Handed over by copy, as any plain vector is.
  std::vector<std::string> copied;
};

VEXA_DESCRIBE(Shelf) {
  type.Struct();
  type.Field("label", &Shelf::label);
  type.Field("marks", &Shelf::marks);
}

VEXA_DESCRIBE(Roster) {
  type.Base<Component>();
  type.Field("names", &Roster::names);
  type.Field("shelves", &Roster::shelves);
  type.Field("copied", &Roster::copied);
}

using LiveTest = ClrTest;
RUN_BOTH_WAYS(LiveTest);

std::string Joined(const std::vector<std::string>& items) {
  return fmt::format("{}", fmt::join(items, " "));
}

TEST_P(LiveTest, HotCodeGetsOneListWhoseChangesTheNativeSideReads) {
  const Ref<Roster> roster = SceneObject::Create()->AddComponent<Roster>();
  roster->names.Assign({"ann", "bob"});
  const HotCode hot = Load(R"(
    static string Run(Roster roster) {
      var names = roster.names;
      names.Add("cy");
      names[0] = "amy";
      names.RemoveAll(name => name == "bob");
      roster.copied.Add("lost");
      return string.Join(" ", ReferenceEquals(names, roster.names), roster.names.Count, names.First());
    })");
  // The list goes from "ann bob" to "ann bob cy", then "amy bob cy", then "amy cy": two items with
  // "amy" first. "True" says that reading the property again gave the same object.
  EXPECT_EQ(hot.Get<std::string>("Run", roster), "True 2 amy");
  EXPECT_EQ(Joined(*roster->names), "amy cy");
  EXPECT_TRUE(roster->copied.empty());
}

TEST_P(LiveTest, TheListThatHotCodeKeepsShowsNativeChanges) {
  const Ref<Roster> roster = SceneObject::Create()->AddComponent<Roster>();
  const HotCode hot = Load(R"(
    static List<string> kept;
    static void Keep(Roster roster) { kept = roster.names; }
    static string Seen() { return string.Join(" ", kept); })");
  hot.Call("Keep", roster);
  roster->names.Edit()->push_back("dan");
  roster->names.Edit()->push_back("eve");
  EXPECT_EQ(hot.Get<std::string>("Seen"), "dan eve");
  // Assign replaces the whole content at once. The list kept in C# must follow that as well, so
  // "dan eve" gives way to "fay" without Keep being called again.
  roster->names.Assign({"fay"});
  EXPECT_EQ(hot.Get<std::string>("Seen"), "fay");
}

TEST_P(LiveTest, AListInARecordOfALiveMapStaysItselfAndIsRead) {
  const Ref<Roster> roster = SceneObject::Create()->AddComponent<Roster>();
  roster->shelves.Edit()->Set("top", {"Top", {}});
  const HotCode hot = Load(R"(
    static bool Run(Roster roster) {
      var top = roster.shelves["top"];
      top.marks.Add(3);
      var low = new Shelf { label = "Low", marks = new List<int> { 1 } };
      roster.shelves["low"] = low;
      low.marks.Add(2);
      top.label = "lost, since a record is a value";
      return ReferenceEquals(roster.shelves["top"].marks, top.marks);
    })");
  EXPECT_TRUE(hot.Get<bool>("Run", roster));
  const OrderedMap<std::string, Shelf>& shelves = *roster->shelves;
  ASSERT_EQ(shelves.size(), 2U);
  // The C# side renamed its own copy of the record, so the stored label stays, while the 3 added
  // to the shared list is there.
  EXPECT_EQ(shelves.Find("top")->label, "Top");
  EXPECT_EQ(*shelves.Find("top")->marks, std::vector<int>{3});
  EXPECT_EQ(*shelves.Find("low")->marks, (std::vector<int>{1, 2}));
}

// An assigned list is adopted, and null leaves an empty list that can be added to at once. "gus"
// and "hal" stay behind in the list that was let go, so the native side ends with "ivy" alone.
TEST_P(LiveTest, AListThatHotCodeSetsIsTheOneThatItGetsBack) {
  const Ref<Roster> roster = SceneObject::Create()->AddComponent<Roster>();
  const HotCode hot = Load(R"(
    static bool Run(Roster roster) {
      var mine = new List<string> { "gus" };
      roster.names = mine;
      mine.Add("hal");
      roster.names = null;
      roster.names.Add("ivy");
      return ReferenceEquals(roster.names, mine);
    })");
  EXPECT_FALSE(hot.Get<bool>("Run", roster));
  EXPECT_EQ(Joined(*roster->names), "ivy");
}

// Instantiate copies the items and not the link to them: the copy starts with "jo", and adding
// "kim" to it leaves the original as it was.
TEST_P(LiveTest, ACopyOfTheOwnerHasCollectionsOfItsOwn) {
  const Ref<Roster> roster = SceneObject::Create()->AddComponent<Roster>();
  roster->names.Assign({"jo"});
  const Ref<Roster> copy = Instantiate(roster->Object())->GetComponent<Roster>();
  copy->names.Edit()->push_back("kim");
  EXPECT_EQ(Joined(*roster->names), "jo");
  EXPECT_EQ(Joined(*copy->names), "jo kim");
}

TEST_P(LiveTest, OutlivesItsDomainAndItsOwner) {
  const Ref<Roster> roster = SceneObject::Create()->AddComponent<Roster>();
  const char* const code = R"(
    static List<string> kept;
    static void Add(Roster roster, string name) { kept = roster.names; kept.Add(name); }
    static int AddAgain(string name) { kept.Add(name); return kept.Count; })";
  {
    HotCode first = Load(code);
    first.Call("Add", roster, std::string("lee"));
    // The items belong to the native side, so "lee" must still be readable once the domain whose
    // code added it is disposed.
    first.domain.Dispose();
  }
  EXPECT_EQ(Joined(*roster->names), "lee");

  // A second domain runs the same source with statics of its own. Its list has to start from the
  // native items, which is why "max" lands behind "lee".
  const HotCode second = Load(code);
  second.Call("Add", roster, std::string("max"));
  EXPECT_EQ(Joined(*roster->names), "lee max");
  DestroyNow(roster->Object());
  // Lets a frame pass after the owner is destroyed, before the kept list is used again. It still
  // holds "lee" and "max", so adding "ned" makes three.
  Step();
  // Hot code still has an ordinary list.
  EXPECT_EQ(second.Get<int>("AddAgain", std::string("ned")), 3);
}

}  // namespace
}  // namespace vexa
