#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "boot/hot/kq_hot_app_domain.h"
#include "boot/hot/registrars/registrar_sets.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/settings/build_settings.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton/skeleton_data.h"
#include "engine/anim/timeline/director.h"
#include "engine/assets/asset_source.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/files.h"
#include "engine/platform/url_opener.h"
#include "support/clr/hot_code.h"
#include "support/gfx/gfx_test.h"

namespace vexa {
namespace {

/// Walks the API by reflection and calls every public constructor, method and accessor: once with harmless
/// arguments (their defaults, zero, empty, or an object of their class), then with null for each parameter of
/// a reference type in turn, and with a destroyed object for each that takes an engine object or any object.
/// Every instance member of an engine class is also called on a destroyed object, and must throw a
/// MissingObjectException. Then the rest of each class is called again, on what its setters were left with.
/// Whatever else a call throws is fine; a crash or a hang is not. Before each call its name goes to the
/// trail, so that the parent can say which call ended the process.
constexpr char kSweep[] = R"cs(
  // Members that no test may call at all.
  static readonly Dictionary<string, string> denied = new Dictionary<string, string> {
    {"LoginTavrineNoHot.ForceExit", "kills the process"},
  };

  const System.Reflection.BindingFlags kDeclared = System.Reflection.BindingFlags.Public |
      System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.Static |
      System.Reflection.BindingFlags.DeclaredOnly;

  static System.IO.FileStream trail;
  static List<Type> types;
  static readonly Dictionary<Type, object> instances = new Dictionary<Type, object>();
  static readonly Dictionary<Type, object> destroyed = new Dictionary<Type, object>();
  static int calls;
  static readonly List<string> faults = new List<string>();
  // What an object says of itself works on a destroyed one too.
  static readonly HashSet<string> kNullSafe = new HashSet<string> {"ToString", "Equals", "GetHashCode"};
  static readonly SortedSet<string> unreached = new SortedSet<string>();

  static List<Type> shardTypes;

  /// Returns how many classes the shard holds.
  static int Begin(int shard, int shards, string trailPath) {
    trail = new System.IO.FileStream(trailPath, System.IO.FileMode.Create);
    types = typeof(EngineObject).Assembly.GetExportedTypes()
        .Where(t => !t.IsEnum && !t.IsInterface && !typeof(Delegate).IsAssignableFrom(t))
        .Select(Closed).Where(t => t != null).OrderBy(t => t.FullName).ToList();
    shardTypes = types.Where((t, i) => i % shards == shard).ToList();
    return shardTypes.Count;
  }

  /// Objects that nothing in the API makes: assets from files, a playing game's domain. Each is kept with
  /// what its properties lead to.
  static void Seed(object seed) {
    if (seed == null) throw new ArgumentNullException("seed");
    Harvest(seed, 3);
  }

  /// One more of a kind that only a file makes, to be destroyed at once.
  static void SeedDestroyed(EngineObject seed) {
    destroyed[seed.GetType()] = seed;
    EngineObject.DestroyNow(seed);
  }

  static void Harvest(object found, int depth) {
    var list = found as IList;
    if (list != null) {
      foreach (object item in list) Harvest(item, depth);
      return;
    }
    if (!(found is Vexa.Interop.NativeObject) || !IsAlive(found)) return;
    object known;
    if (!instances.TryGetValue(found.GetType(), out known) || !IsAlive(known)) instances[found.GetType()] = found;
    if (depth == 0) return;
    foreach (var property in found.GetType().GetProperties()) {
      if (!property.CanRead || property.GetIndexParameters().Length > 0) continue;
      try {
        Harvest(property.GetValue(found), depth - 1);
      } catch (System.Reflection.TargetInvocationException) {
      }
    }
  }

  /// Returns the name of the class.
  static string SweepClass(int index) {
    SweepType(shardTypes[index]);
    return shardTypes[index].FullName;
  }

  /// Using a destroyed object throws; one a line, the members that did not.
  static string Faults() { return string.Join("\n", faults); }

  static string Summary() {
    return string.Format("{0} calls on {1} of {2} classes; no object to call instance members on: {3}\n", calls,
        shardTypes.Count, types.Count, string.Join(", ", unreached));
  }

  static void SweepType(Type type) {
    foreach (var constructor in type.GetConstructors()) SweepMember(type, constructor);
    var methods = type.GetMethods(kDeclared).OrderBy(m => m.ToString()).ToList();
    foreach (var method in methods) SweepMember(type, method);
    // What the setters have just stored, null or destroyed, must not break the rest of the class.
    foreach (var method in methods.Where(m => !m.Name.StartsWith("set_") && !m.Name.StartsWith("add_"))) {
      string name = type.FullName + "." + method.Name;
      var used = method.IsGenericMethodDefinition ? Closed(method) : method;
      if (used == null || denied.ContainsKey(name)) continue;
      object self = used.IsStatic ? null : Instance(type);
      if (used.IsStatic || self != null)
        Call(name + " after the setters took null", used, self, Harmless(used.GetParameters()));
    }
  }

  static void SweepMember(Type type, System.Reflection.MethodBase member) {
    string name = type.FullName + "." + member.Name;
    if (denied.ContainsKey(name)) return;
    var method = member as System.Reflection.MethodInfo;
    if (method != null && method.IsGenericMethodDefinition) member = method = Closed(method);
    if (member == null) return;
    var parameters = member.GetParameters();
    bool onObject = !member.IsStatic && !member.IsConstructor;
    string label = name + "(" + string.Join(", ", parameters.Select(p => p.ParameterType.Name)) + ")";

    if (onObject && typeof(EngineObject).IsAssignableFrom(type)) {
      object gone = Destroyed(type);
      Exception thrown = gone != null ? Call(label + " on a destroyed object", member, gone, Harmless(parameters))
                                      : new MissingObjectException();
      if (!(thrown is MissingObjectException) && !kNullSafe.Contains(member.Name))
        faults.Add(label + " on a destroyed object " + (thrown == null ? "returned" : "threw " + thrown.GetType().Name));
    }
    object self = onObject ? Instance(type) : null;
    if (!onObject || self != null) Call(label + " with harmless arguments", member, self, Harmless(parameters));
    for (int i = 0; i < parameters.Length; ++i) {
      Type parameter = Bare(parameters[i].ParameterType);
      if (parameter.IsValueType || parameter.IsPointer) continue;
      if (onObject && (self = Instance(type)) == null) {
        unreached.Add(type.FullName);
        return;
      }
      var arguments = Harmless(parameters);
      arguments[i] = null;
      Call(label + " with a null " + parameters[i].Name, member, self, arguments);
      bool takesAnything = parameter == typeof(object);
      if (!typeof(EngineObject).IsAssignableFrom(parameter) && !takesAnything) continue;
      object gone = Destroyed(takesAnything ? typeof(SceneObject) : parameter);
      if (gone == null) continue;
      arguments = Harmless(parameters);
      arguments[i] = gone;
      if (onObject && (self = Instance(type)) == null) return;
      Call(label + " with a destroyed " + parameters[i].Name, member, self, arguments);
    }
  }

  /// Returns what the member threw, if anything.
  static Exception Call(string label, System.Reflection.MethodBase member, object self, object[] arguments) {
    Note(label);
    ++calls;
    try {
      var constructor = member as System.Reflection.ConstructorInfo;
      if (constructor != null) constructor.Invoke(arguments); else member.Invoke(self, arguments);
      return null;
    } catch (System.Reflection.TargetInvocationException thrown) {
      return thrown.InnerException;
    }
  }

  static void Note(string text) {
    byte[] bytes = System.Text.Encoding.UTF8.GetBytes(text);
    trail.SetLength(0);
    trail.Write(bytes, 0, bytes.Length);
    trail.Flush();
  }

  static Type Bare(Type type) { return type.IsByRef ? type.GetElementType() : type; }

  static Type Closed(Type type) {
    if (!type.IsGenericTypeDefinition) return type;
    try {
      return type.MakeGenericType(type.GetGenericArguments().Select(Argument).ToArray());
    } catch (ArgumentException) {
      return null;
    }
  }

  static System.Reflection.MethodInfo Closed(System.Reflection.MethodInfo method) {
    try {
      return method.MakeGenericMethod(method.GetGenericArguments().Select(Argument).ToArray());
    } catch (ArgumentException) {
      return null;
    }
  }

  static Type Argument(Type parameter) {
    var constraints = parameter.GetGenericParameterConstraints();
    return constraints.Length > 0 ? constraints[0] : typeof(object);
  }

  static object[] Harmless(System.Reflection.ParameterInfo[] parameters) {
    return parameters.Select(Harmless).ToArray();
  }

  static object Harmless(System.Reflection.ParameterInfo parameter) {
    Type type = Bare(parameter.ParameterType);
    if (parameter.HasDefaultValue && parameter.DefaultValue != null && !(parameter.DefaultValue is DBNull))
      return type.IsEnum ? Enum.ToObject(type, parameter.DefaultValue) : parameter.DefaultValue;
    return Harmless(type);
  }

  static object Harmless(Type type) {
    if (type == typeof(string)) return "";
    if (type.IsArray) return Array.CreateInstance(type.GetElementType(), 0);
    if (type.IsValueType) return Activator.CreateInstance(type);
    if (type == typeof(object)) return 0;
    if (type == typeof(Type)) return typeof(Transform);
    if (type == typeof(IEnumerator)) return Nothing();
    if (typeof(Delegate).IsAssignableFrom(type)) return DoesNothing(type);
    if (type.IsGenericType && type.GetConstructor(Type.EmptyTypes) != null) return Activator.CreateInstance(type);
    return Instance(type);
  }

  static IEnumerator Nothing() { yield break; }

  static Delegate DoesNothing(Type type) {
    var invoke = type.GetMethod("Invoke");
    var parameters = invoke.GetParameters()
        .Select(p => System.Linq.Expressions.Expression.Parameter(p.ParameterType)).ToArray();
    System.Linq.Expressions.Expression body = invoke.ReturnType == typeof(void)
        ? (System.Linq.Expressions.Expression)System.Linq.Expressions.Expression.Empty()
        : System.Linq.Expressions.Expression.Default(invoke.ReturnType);
    return System.Linq.Expressions.Expression.Lambda(type, body, parameters).Compile();
  }

  static bool IsAlive(object value) {
    var engineObject = value as EngineObject;
    return engineObject != null ? engineObject != null : value != null;
  }

  /// One object of the class, kept for later calls while it lives.
  static object Instance(Type type) {
    object known;
    if (instances.TryGetValue(type, out known) && (known == null || IsAlive(known))) return known;
    instances[type] = null;  // while it is being made
    object made = Fresh(type);
    if (made == null) made = Singleton(type);
    if (made == null) made = Produced(type);
    return instances[type] = made;
  }

  /// A new object of the class, or of a concrete class derived from it.
  static object Fresh(Type type) {
    object made = type.IsAbstract ? null : FreshOfItsOwn(type);
    if (made != null) return made;
    foreach (Type derived in types.Where(t => t != type && !t.IsAbstract && type.IsAssignableFrom(t))) {
      made = FreshOfItsOwn(derived);
      if (made != null) return made;
    }
    return null;
  }

  static object FreshOfItsOwn(Type type) {
    try {
      if (type.IsValueType) return Activator.CreateInstance(type);
      if (type == typeof(SceneObject)) return new SceneObject("sweep");
      if (type == typeof(Transform)) return new SceneObject("sweep").transform;
      if (typeof(Component).IsAssignableFrom(type)) return new SceneObject("sweep " + type.Name).AddComponent(type);
      foreach (var constructor in type.GetConstructors().OrderBy(c => c.GetParameters().Length)) {
        if (denied.ContainsKey(type.FullName + "..ctor")) break;
        try {
          return constructor.Invoke(Harmless(constructor.GetParameters()));
        } catch (System.Reflection.TargetInvocationException) {
        }
      }
    } catch (Exception) {
    }
    return null;
  }

  /// What a static of the class without parameters returns: its instance, for a singleton.
  static object Singleton(Type type) {
    foreach (var getter in type.GetMethods(System.Reflection.BindingFlags.Public | System.Reflection.BindingFlags.Static)
                 .Where(m => m.ReturnType == type && m.GetParameters().Length == 0 && !m.IsGenericMethodDefinition)) {
      if (denied.ContainsKey(type.FullName + "." + getter.Name)) continue;
      try {
        object made = getter.Invoke(null, null);
        if (IsAlive(made)) return made;
      } catch (System.Reflection.TargetInvocationException) {
      }
    }
    return null;
  }

  /// What another member gives, such as the scene of an object or the request that a call sends.
  static object Produced(Type type) {
    var producers = types.Where(t => t != type).SelectMany(t => t.GetMethods(kDeclared))
        .Where(m => type.IsAssignableFrom(m.ReturnType) && !m.IsGenericMethodDefinition &&
                    !denied.ContainsKey(m.DeclaringType.FullName + "." + m.Name))
        .OrderBy(m => m.GetParameters().Length).ThenBy(m => m.DeclaringType.FullName + m);
    foreach (var producer in producers) {
      object self = producer.IsStatic ? null : Instance(producer.DeclaringType);
      if (!producer.IsStatic && self == null) continue;
      try {
        object made = producer.Invoke(self, Harmless(producer.GetParameters()));
        if (IsAlive(made)) return made;
      } catch (System.Reflection.TargetInvocationException) {
      }
    }
    return null;
  }

  /// An object of the class, made for this and destroyed at once.
  static object Destroyed(Type type) {
    object known;
    if (destroyed.TryGetValue(type, out known)) return known;
    destroyed[type] = null;
    var made = Fresh(type) as EngineObject;
    if (made != null) {
      var component = made as Component;
      EngineObject.DestroyNow(component != null ? (EngineObject)component.sceneObject : made);
    }
    return destroyed[type] = made;
  }

  /// The API still works after the sweep.
  static void Check() {
    var sceneObject = new SceneObject("after");
    sceneObject.transform.localPosition = new Vector3(1, 2, 3);
    if (sceneObject.transform.localPosition.y != 2) throw new Exception("a transform lost its position");
    EngineObject.DestroyNow(sceneObject);
    if (sceneObject != null) throw new Exception("a destroyed object is not null");
    try {
      sceneObject.SetActive(true);
      throw new Exception("a destroyed object can be used");
    } catch (MissingObjectException) {
    }
  }
)cs";

constexpr int kShards = 8;

/// What the sweep needs besides the API: a game that the host has loaded, and assets.
constexpr std::string_view kGame = "public static class Game { static int Twice(int n) => n * 2; }";

constexpr std::string_view kTimeline = R"(
components:
  - Director:
      timeline:
        tracks:
          - {type: SkeletonTrack, clips: [{data: hero.skeleton, animation: cast}]}
          - {type: CameraTrack, clips: [{}]}
          - {type: EventRecordTrack, clips: [{}]}
          - {type: MotionShadowTrack, clips: [{}]}
          - {type: RadialBlurTrack, clips: [{}]}
          - {type: MultiMisslesTrack, clips: [{}]}
          - {type: CameraShakeTrack, clips: [{}]}
)";

class ApiSweep : public EngineTest, public testing::WithParamInterface<int> {
 protected:
  /// The player stops before any game runs unless it has a build configuration. Its address answers
  /// nothing, at once.
  ApiSweep() {
    constexpr std::string_view kBuild =
        R"({"versionAddress": ["http://127.0.0.1:1"], "productId": "demo", "version": "1.0.1",
            "logonScript": "LoginOrigin", "releaseType": 1})";
    WriteFile("data/config_build_public.ini", AsText(kq::KQUtilEncrypt::DESEncrypt(AsBytes(kBuild))));
    // Two of each: one to use and one to destroy.
    for (const std::string_view name : {"hero", "other"}) {
      WriteFile(fmt::format("assets/{}.skeleton", name), R"(
bones: [{name: root}]
slots: [{name: body, bone: root, attachment: body}]
skins: {default: {body: {size: [2, 2]}}}
animations: {idle: {}, cast: {}})");
      WriteFile(fmt::format("assets/{}Atlas.spriteatlas", name), "sprites: []");
      WriteFile(fmt::format("assets/{}.controller", name), "states: [{name: Idle}]");
      WriteFile(fmt::format("assets/{}.overrideController", name), "{original: hero.controller}");
    }
  }

  /// Loads a game as the player does.
  void LoadGame() {
    kq::BuildSettings::Current().isVKCOMP = true;
    kq::KQHotDefine::SetIsHot(true);
    csharp::StartRuntime(clr::Execution::Interpreter);
    WriteFile("data/KQHotBin/KQHotRelease.bytes",
              AsText(kq::KQUtilEncrypt::KQEncrypt(ByteView(csharp::Compile(kGame).code), true)));
    kq::KQHotAppDomain::Init(std::make_shared<kq::HotInterfaceDelegate>(),
                             std::make_shared<kq::HotInterfaceAdapters>(),
                             std::make_shared<kq::HotInterfaceCLRBinding>());
  }

  /// The child of the test. It ends the process itself, once it has removed its folder.
  [[noreturn]] void SweepShard(const std::string& trail) {
    alarm(150);  // a hang ends in SIGALRM, and the trail names the call
    const OffscreenWindow window;
    struct : UrlOpener {
      void Launch(const std::string&) override {}
    } browser;
    UrlOpener::Install(&browser);
    LoadGame();
    const HotCode hot(kSweep);
    const int classes = hot.Get<int>("Begin", GetParam(), kShards, trail);
    hot.Call("Seed", kq::KQHotAppDomain::inst());
    hot.Call("Seed", Spawn(kTimeline)->GetComponent<Director>());
    hot.Call("Seed", Assets().Load<SkeletonData>("hero"));
    hot.Call("Seed", Assets().Load<AnimatorController>("hero.controller"));
    hot.Call("Seed", Assets().Load<AnimatorController>("hero.overrideController"));
    hot.Call("Seed", Assets().Load<SpriteAtlas>("heroAtlas"));
    hot.Call("SeedDestroyed", Assets().Load<SkeletonData>("other"));
    hot.Call("SeedDestroyed", Assets().Load<AnimatorController>("other.controller"));
    hot.Call("SeedDestroyed", Assets().Load<AnimatorController>("other.overrideController"));
    hot.Call("SeedDestroyed", Assets().Load<SpriteAtlas>("otherAtlas"));
    hot.Call("SeedDestroyed", Spawn(kTimeline)->GetComponent<Director>()->timeline);
    for (int i = 0; i < classes; ++i) {
      const std::string name = hot.Get<std::string>("SweepClass", i);
      hot.Call("Note", fmt::format("the frame after the calls of {}", name));
      Step();
    }
    std::cout << hot.Get<std::string>("Summary") << std::flush;
    if (const std::string faults = hot.Get<std::string>("Faults"); !faults.empty()) {
      std::cerr << faults << '\n';
      std::_Exit(1);
    }
    hot.Call("Note", std::string("the check after the sweep"));
    hot.Call("Check");
    std::error_code ignored;
    std::filesystem::remove_all(Path(""), ignored);
    std::_Exit(0);
  }
};

TEST_P(ApiSweep, EveryMemberSurvivesNullAndDestroyedArguments) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again from the start, in a folder of its own: the trail is the parent's.
  if (!testing::internal::InDeathTestChild()) setenv("KQ_SWEEP_TRAIL", Path("trail").c_str(), 1);
  const std::string trail = std::getenv("KQ_SWEEP_TRAIL");
  EXPECT_EXIT(SweepShard(trail), testing::ExitedWithCode(0), "")
      << "The process ended in: " << (std::filesystem::exists(trail) ? files::ReadText(trail) : "its start");
}

INSTANTIATE_TEST_SUITE_P(Shards, ApiSweep, testing::Range(0, kShards));

}  // namespace
}  // namespace vexa
