/*
 * Covers functions that can be replaced at run time. The macros in Gate's methods create patch
 * sites, which Site looks up by scope and method name; a test installs a Replacement there and
 * then calls the method as usual. Arguments arrive as an array of untyped pointers, and the result
 * is written to untyped storage, so a replacement must use exactly the types that the site
 * declares.
 */
#include "engine/base/patch.h"

#include <thread>

#include "support/engine_test.h"

namespace vexa {
namespace {

struct Gate {
  struct Inner {
    static int NeverCalled() {
      VEXA_PATCHABLE(int);
      return 0;
    }
  };

  static std::vector<std::pair<int, int>> Knock(const std::string& who, int times) {
    using Result = std::vector<std::pair<int, int>>;
    // The alias is needed because the comma inside the pair type would split the macro's
    // arguments.
    VEXA_PATCHABLE(Result, who, times);
    return {};
  }
  int Add(int n) const {
    // The object is passed as argument 0, so n becomes argument 1.
    VEXA_PATCHABLE(int, this, n);
    return base + n;
  }
  const std::string& Label() {
    VEXA_PATCHABLE(const std::string&, this);
    return label;
  }
  bool operator<(const Gate& other) const {
    VEXA_PATCHABLE(bool, this, other);
    return base < other.base;
  }
  static Routine Open(std::shared_ptr<std::string> trace) {
    VEXA_PATCHABLE_ROUTINE(trace);
    *trace += "resident";
    co_return;
  }

  int base = 10;
  std::string label = "resident";
};

struct Holder : Component {};

// The result pointer is raw storage with no object in it yet. A body has to construct the result
// there with placement new, not assign to it.
class Replacement final : public ForeignFunction {
 public:
  using Body = std::function<void(void* const* arguments, void* result)>;

  explicit Replacement(Body body) : _body(std::move(body)) {}
  std::string Describe() const override { return "replacement"; }
  void Invoke(const Signature&, void* const* arguments, void* result) override { _body(arguments, result); }

 private:
  Body _body;
};

// Throws for an unknown name, so callers can use the reference without a check.
PatchSite& Site(std::string_view scope, std::string_view name) {
  for (PatchSite* site : PatchSite::All()) {
    if (site->Scope() == scope && site->MethodName() == name) return *site;
  }
  throw Error(fmt::format("no site {}::{}", scope, name));
}

using PatchTest = EngineTest;

TEST_F(PatchTest, SitesKnowTheirNamesBeforeAnyCall) {
  EXPECT_EQ(Site("vexa::Gate", "Knock").GetSignature().parameters[0].type, &TypeOf<std::string>());
  EXPECT_EQ(Site("vexa::Gate::Inner", "NeverCalled").GetSignature().result, &TypeOf<int>());
  EXPECT_TRUE(Site("vexa::Gate", "operator<").File().ends_with("patch_test.cpp"));
}

TEST_F(PatchTest, APatchRunsOnTheMainThreadOnlyAndMayRemoveItself) {
  PatchSite& site = Site("vexa::Gate", "Add");
  site.Install(std::make_shared<Replacement>([&site](void* const* arguments, void* result) {
    // The site drops its patch while this body is still running, yet the captured site and the
    // arguments are used afterwards. The running function must therefore be kept alive until it
    // returns.
    site.Install(nullptr);
    const auto& self = *static_cast<std::shared_ptr<const Gate>*>(arguments[0]);
    new (result) int(self->base * *static_cast<int*>(arguments[1]));
  }));
  const Gate gate;
  // On another thread the resident code answers 10 + 3 and the patch stays installed. The main
  // thread then gets 10 * 3 once, and after that the resident sum again.
  std::thread([&] { EXPECT_EQ(gate.Add(3), 13); }).join();
  EXPECT_EQ(gate.Add(3), 30);
  EXPECT_EQ(gate.Add(3), 13);
}

TEST_F(PatchTest, AResultByReferenceOutlivesThePatchedCall) {
  // The method returns a reference, but the patch builds a string by value, so that string has to
  // be stored somewhere that outlasts the call.
  Site("vexa::Gate", "Label").Install(std::make_shared<Replacement>([](void* const*, void* result) {
    new (result) std::string(40, 'p');
  }));
  EXPECT_EQ(Gate().Label(), std::string(40, 'p'));
}

TEST_F(PatchTest, ARoutineIsReplacedByTheOneItsPatchReturns) {
  const auto patched = [](std::shared_ptr<std::string> trace) -> Routine {
    // The lambda captures nothing and takes the trace by value, so the suspended routine doesn't
    // depend on the closure or on the argument array.
    co_await NextFrame{};
    *trace += "patched";
  };
  Site("vexa::Gate", "Open").Install(std::make_shared<Replacement>([&](void* const* arguments, void* result) {
    new (result) Routine(patched(*static_cast<std::shared_ptr<std::string>*>(arguments[0])));
  }));
  const auto trace = std::make_shared<std::string>();
  SceneObject::Create()->AddComponent<Holder>()->StartRoutine(Gate::Open(trace));
  Step();
  // The resident text is absent, so the original body never ran.
  EXPECT_EQ(*trace, "patched");
}

}  // namespace
}  // namespace vexa
