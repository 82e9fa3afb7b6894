/*
 * Checks that C# methods marked [Patch] take the place of native methods that open with a
 * VEXA_PATCHABLE macro. A patched call returns what the C# method gives; without a patch the call
 * runs on into the native body, whose "resident" or "overload" tells the tests which one ran. Most
 * cases load source through LoadPatches and then call Shop directly. The last one works on signed
 * bytes and ends before any runtime has started.
 */
#include "engine/clr/patches/patches.h"

#include <thread>

#include "clr_test.h"
#include "engine/base/registry/describe.h"
#include "engine/clr/patches/patch_file.h"

namespace vexa {
namespace {

// Has no VEXA_DESCRIBE, unlike Shop, so the patch of Stock receives it as a plain object.
struct Secret {};

struct Shop {
  static std::string Greet(const std::string& who, int times) {
    VEXA_PATCHABLE(std::string, who, times);
    return "resident";
  }
  // Shares its name with the patched method but not its parameters, so a patch for (string, int)
  // must leave it alone. Shop::Greet(1) lands here, as the int converts to float.
  static std::string Greet(float) {
    VEXA_PATCHABLE(std::string, 0.0f);
    return "overload";
  }
  // The native body does nothing else, so a change to shelf or count can come from a patch alone.
  void Stock(std::vector<int>& shelf, int& count, Secret secret) {
    VEXA_PATCHABLE(void, this, shelf, count, secret);
  }
  Routine Open() {
    VEXA_PATCHABLE_ROUTINE(this);
    co_return;
  }

  int takings = 0;
};

VEXA_DESCRIBE(Shop) {
  type.Field("takings", &Shop::takings);
  type.Method("Greet", Overload<const std::string&, int>(&Shop::Greet));
}

struct Runner : Component {};

constexpr std::string_view kGreeting =
    R"([Patch("Shop", "Greet")] static string A(string who, int times) => who + times;)";

using PatchesTest = ClrTest;
RUN_BOTH_WAYS(PatchesTest);

TEST_P(PatchesTest, ReplaceAMethodForEveryCallerOnTheMainThreadUntilUnloaded) {
  LoadPatches(kGreeting, GetParam());
  EXPECT_EQ(Shop::Greet("a", 1), "a1");
  EXPECT_EQ(Shop::Greet(1), "overload");
  Run(R"(Check(Shop.Greet("b", 2), "b2");)");
  // Patches apply on the main thread; another thread gets the native body even while the patch is
  // loaded.
  std::thread([] { EXPECT_EQ(Shop::Greet("c", 3), "resident"); }).join();

  // Takes over from the first patch. Its exception reaches C# callers as ResidentException and
  // native callers as ManagedError, with the message kept.
  LoadPatches(
      R"([Patch("Shop", "Greet")] static string B(string who, int times) { throw new FormatException(who); })");
  Run(R"(Check(Throws<ResidentException>(() => Shop.Greet("later", 0)), "later");)");
  // The predicate picks what to unload. This one spares Greet, so the next call still throws; the
  // one after it takes everything, and the first patch does not come back either.
  clr::Patches::Unload([](const PatchSite& site) { return site.MethodName() != "Greet"; });
  EXPECT_THROW(Shop::Greet("", 0), clr::ManagedError);
  clr::Patches::Unload([](const PatchSite&) { return true; });
  EXPECT_EQ(Shop::Greet("", 0), "resident");
}

TEST_P(PatchesTest, TakeTheObjectFirstAndMayBeRoutines) {
  LoadPatches(R"(
    [Patch("Shop", "Stock")]
    static void Stock(Shop self, List<int> shelf, ref int count, object secret) { shelf.Add(self.takings = ++count); }
    [Patch("Shop", "Open")]
    static IEnumerator Open(Shop self) { yield return new Seconds(1); self.takings *= 10; })",
              GetParam());
  // The patches work on this very object, so it has to live until the routine has finished. Stock
  // raises count from 4 to 5, stores 5 in takings and appends it to the shelf; after one second
  // Open makes 5 * 10 = 50.
  Shop shop;
  std::vector<int> shelf{1};
  int count = 4;
  shop.Stock(shelf, count, {});
  EXPECT_THAT(shelf, testing::ElementsAre(1, 5));
  EXPECT_EQ(count, 5);
  SceneObject::Create()->AddComponent<Runner>()->StartRoutine(shop.Open());
  RunFor(1.1);
  EXPECT_EQ(shop.takings, 50);
}

TEST_P(PatchesTest, AFileWithOneBadPatchChangesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([Patch("Shop", "Greet")] static int B(string who, int times) => 0;)", "string (string, int)"},
      {R"([Patch("Shop", "Greet")] static string B(string who, long times) => "";)", "does not fit"},
      {R"([Patch("Shop", "Close")] static void B() {})", "Shop.Close names no patchable method"},
      {R"([Patch("Shop", "Greet")] string B(float f) => "";)", "must be static"},
  };
  for (const auto& each : cases) {
    // Every file starts with the valid kGreeting, so a "resident" answer below shows that the good
    // patch was not installed either.
    EXPECT_THAT([&] { LoadPatches(std::string(kGreeting) + each.first, GetParam()); },
                FailsWith(each.second));
    EXPECT_EQ(Shop::Greet("", 0), "resident");
  }
  EXPECT_THAT([] { LoadPatches(""); }, FailsWith("holds no [Patch]"));
}

TEST(PatchFile, IsRefusedBeforeTheRuntimeSeesItUnlessItsSignatureIsRight) {
  const clr::PatchKeys keys = clr::PatchKeys::Generate();
  // A hundred equal bytes are no assembly, which does not matter here: signing and opening treat
  // the content as plain bytes.
  const Bytes assembly(100, 7);
  const Bytes file = clr::SignPatch(assembly, keys.privateKey);
  EXPECT_THAT(clr::OpenPatch(file, keys.publicKey), testing::SizeIs(100));

  EXPECT_THAT([&] { clr::Patches::Load(assembly, keys.publicKey); }, FailsWith("not a signed patch"));
  EXPECT_THAT([&] { clr::Patches::Load(file, {}); }, FailsWith("no public key"));
  EXPECT_THAT([&] { clr::Patches::Load(file, clr::PatchKeys::Generate().publicKey); },
              FailsWith("signature"));
  // Flips the lowest bit of every seventh byte, so the samples run through the whole file and not
  // just one part of it.
  for (std::size_t at = 0; at < file.size(); at += 7) {
    Bytes altered = file;
    altered[at] ^= 1;
    EXPECT_THROW(clr::Patches::Load(altered, keys.publicKey), Error) << at;
  }
  // Holds only if the runtime is not already running in this process when the test begins.
  EXPECT_FALSE(clr::Runtime::IsStarted());
}

}  // namespace
}  // namespace vexa
