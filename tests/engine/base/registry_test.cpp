/*
 * Tests the registry that makes C++ types usable by name. The descriptions record the members of
 * Dog, its base and Mood, and the tests then reach them through methods, properties and events
 * with Any values, checking the conversions on the way in and out. The fixture holds one Dog and
 * an Instance pointing at it, while static members are reached with an empty Instance.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/base/math/vector.h"
#include "engine/base/registry/describe.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

enum class Mood { Calm, Angry = 5 };

struct Named {
  virtual ~Named() = default;
  std::string name = "nobody";
};

// As Dog's first base it pushes Named away from the start of the object, so a Dog pointer used as
// a Named pointer without adjustment would hit the wrong bytes.
struct Padding {
  virtual ~Padding() = default;
  int unused = 0;
};

struct Dog : Padding, Named {
  using OnBark = Callback<"Dog.OnBark", int(const std::string&)>;

  static Dog& Favourite() {
    static Dog dog;
    return dog;
  }
  std::string Bark(std::string_view at, int times) const { return fmt::format("{} {}x{}", name, at, times); }
  int Add(int n) { return n + 1; }
  float Add(float a, float b) { return a + b; }
  // Covers both kinds of in-place argument: sticks is read and changed, while found is only
  // written and is described with Out.
  static void Fetch(std::vector<int>& sticks, bool& found) {
    sticks.push_back(7);
    found = true;
  }
  static std::string NameOf(SceneObject& object) { return object.Name(); }

  static inline int count = 3;
  Mood mood = Mood::Calm;
  OnBark onBark;
  Event<int> fed;
  std::vector<std::unique_ptr<int>> bones;
};

VEXA_DESCRIBE(Mood) {
  type.Values({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
}

VEXA_DESCRIBE(Named) {
  type.Field("name", &Named::name);
}

VEXA_DESCRIBE(Dog) {
  type.Base<Named>();
  type.Constructor<>();
  type.Field("mood", &Dog::mood);
  type.Property("count", &Dog::count);
  type.Property("favourite", &Dog::Favourite);
  type.Property("onBark", &Dog::onBark);
  type.Event("fed", &Dog::fed);
  type.Method("Bark", &Dog::Bark, {"at", {"times", 2}});
  // Add is overloaded, so its address is ambiguous until Overload names the parameter types.
  type.Method("Add", Overload<int>(&Dog::Add));
  type.Method("Add", Overload<float, float>(&Dog::Add));
  type.Method("Fetch", &Dog::Fetch, {"sticks", Out("found")});
  type.Method("NameOf", &Dog::NameOf);
}

class RegistryTest : public EngineTest {
 protected:
  // FindMethod weighs the arguments as well as the name and gives null when nothing fits. That
  // becomes a text result, which the tests can tell from an exception thrown by the call itself.
  Any Call(std::string_view name, std::vector<Any> arguments) {
    const Method* method = type.FindMethod(name, arguments);
    return method ? method->Call(self, arguments) : Any("no such method");
  }

  // The lookup is dereferenced unchecked, so the description must already be registered. The
  // member order matters: self takes the addresses of the two members above it.
  const Class& type = *Registry::Find("Vexa.Dog");
  Dog dog;
  Instance self{&type, &dog};
};

TEST_F(RegistryTest, CallsPickTheOverloadConvertAndFillInDefaults) {
  EXPECT_EQ(Call("Bark", {"cat"}).To<std::string>(), "nobody catx2");
  EXPECT_EQ(Call("Bark", {Value("cat"), std::int64_t{3}}).To<std::string>(), "nobody catx3");
  EXPECT_EQ(Call("Add", {1}).To<int>(), 2);
  EXPECT_EQ(Call("Add", {1, 0.5}).To<float>(), 1.5f);
  // The misfits are a text, a fraction, a number too large for int and an empty value. None may be
  // quietly converted, and the two-parameter overload doesn't fit a single argument either.
  for (const Any& misfit : {Any("1"), Any(1.5), Any(std::int64_t{1} << 40), Any()}) {
    EXPECT_EQ(Call("Add", {misfit}).To<std::string>(), "no such method");
  }
}

TEST_F(RegistryTest, InPlaceArgumentsComeBack) {
  // The list has to be turned into a vector for the call and written back afterwards, or the
  // appended 7 would be lost.
  std::vector<Any> arguments{Value(ValueList{1, 2}), false};
  type.FindMethods("Fetch")[0]->Call({}, arguments);
  EXPECT_THAT(arguments[0].To<std::vector<int>>(), testing::ElementsAre(1, 2, 7));
  EXPECT_TRUE(arguments[1].To<bool>());
}

TEST_F(RegistryTest, ReachesMembersOfABaseThatIsNotFirstInMemory) {
  type.FindProperty("name")->Set(self, "Rex");
  EXPECT_EQ(dog.name, "Rex");

  const std::shared_ptr<Named> named = std::make_shared<Dog>();
  // The pointer is declared as Named, but the reported type is that of the object it points to.
  EXPECT_EQ(Any(named).GetInstance().type, &type);
  // The comparison converts the Dog pointer back to Named, so it holds only if the downcast undid
  // the base's offset.
  EXPECT_EQ(Any(named).To<std::shared_ptr<Dog>>().get(), named.get());
  EXPECT_THROW(Any(std::make_shared<Named>()).To<std::shared_ptr<Dog>>(), ArgumentError);
}

TEST_F(RegistryTest, StaticsAndSingletonsAreTheRealOnes) {
  type.FindProperty("count")->Set({}, 9);
  EXPECT_EQ(Dog::count, 9);
  EXPECT_EQ(type.FindProperty("favourite")->Get({}).GetInstance().object, &Dog::Favourite());
  // This property comes from a function that returns the singleton, so there is nothing to assign.
  EXPECT_THROW(type.FindProperty("favourite")->Set({}, nullptr), Error);
  EXPECT_THROW(type.FindProperty("mood")->Get({}), ArgumentError);
}

TEST_F(RegistryTest, AMissingEngineObjectIsRefusedWhereOneIsNeeded) {
  const Ref<SceneObject> object = SceneObject::Create("bone");
  EXPECT_EQ(Call("NameOf", {object}).To<std::string>(), "bone");
  // A wrong type means that no overload matches. A destroyed object of the right type does match,
  // and fails later, in the call.
  EXPECT_EQ(Call("NameOf", {&object->GetTransform()}).To<std::string>(), "no such method");
  DestroyNow(object);
  EXPECT_THROW(Call("NameOf", {object}), MissingObjectError);
}

TEST_F(RegistryTest, AForeignFunctionServesAsACallback) {
  struct Counter : ForeignFunction {
    std::string Describe() const override { return "counter"; }
    void Invoke(const Signature&, void* const* arguments, void* result) override {
      new (result) int(static_cast<int>(static_cast<std::string*>(arguments[0])->size()));
    }
  };
  const DelegateOperations& delegate = *type.FindProperty("onBark")->GetType().delegate;
  EXPECT_EQ(delegate.name, "Dog.OnBark");
  // The callback is set through its bare address, so the delegate operations must be those of
  // exactly this callback type.
  delegate.set(&dog.onBark, std::make_shared<Counter>());
  EXPECT_EQ(dog.onBark("woof"), 4);
}

TEST_F(RegistryTest, EventsAreJoinedAndLeftByName) {
  int fed = 0;
  Any listener = Action<int>([&](int amount) { fed += amount; });
  // The same Any is given to add and remove, and the second raise shows that it was recognised: 3
  // is not added to the 2.
  type.FindEvent("fed")->add.Call(self, {&listener, 1});
  dog.fed.Raise(2);
  type.FindEvent("fed")->remove.Call(self, {&listener, 1});
  dog.fed.Raise(3);
  EXPECT_EQ(fed, 2);
}

TEST_F(RegistryTest, CollectionsConvertItemByItem) {
  const std::map<std::string, std::vector<int>> table{{"a", {1, 2}}};
  EXPECT_EQ(Any(table).To<Value>(), Value(ValueMap{{"a", ValueList{1, 2}}}));
  // A single item that doesn't convert refuses the whole list.
  EXPECT_THROW(Any(Value(ValueList{1, "x"})).To<std::vector<int>>(), ArgumentError);
  EXPECT_EQ(Any().To<std::optional<std::string>>(), std::nullopt);
  EXPECT_EQ(Any("x").To<std::optional<std::string>>(), "x");
}

TEST_F(RegistryTest, EnumerationsHaveNames) {
  EXPECT_EQ(EnumName(Mood::Angry), "Angry");
  // No name is declared for 2, so the number itself is given as text.
  EXPECT_EQ(EnumName(static_cast<Mood>(2)), "2");
}

}  // namespace
}  // namespace vexa
