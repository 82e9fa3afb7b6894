// The Android bridge on JNI. Nothing here links to a Java machine: the one that loads the player calls
// JNI_OnLoad, which installs the bridge. Its side of the contract is one class:
//
//     package vexa;
//     public class VexaPlayer {
//       public static Object currentActivity;
//       public static native void sendMessage(String object, String method, String text);
//     }
//
// Members are found by reflection, so callers give no signatures, and only public ones are reached.

#include <fmt/core.h>

#include "engine/base/error.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/java/java_frame.h"
#include "engine/platform/native_message.h"

namespace vexa {
namespace {

constexpr char kHostClass[] = "vexa/VexaPlayer";
// The bit that java.lang.reflect.Modifier calls STATIC, as found in the result of getModifiers.
constexpr jint kStaticModifier = 8;

/// A boxed value, and the name of the parameter type that takes it without a conversion.
struct JavaArgument {
  jobject value = nullptr;
  // Stays empty for null and for object handles. It then equals no parameter's name, and Fit
  // decides by IsInstanceOf instead.
  std::string type;
};

// A handle on a Java object or, with Members::Static, on a java.lang.Class whose static members
// are wanted. It holds a global reference, since a local one would end with the frame that made
// it. Each operation opens a JavaFrame of its own, so a handle can be used and destroyed on
// another thread than the one it came from.
class JavaObject final : public AndroidObject {
 public:
  enum class Members { Instance, Static };

  JavaObject(const JavaFrame& java, jobject object, Members members = Members::Instance)
      : _machine(java.Machine()), _object(java->NewGlobalRef(object)), _members(members) {}
  ~JavaObject() override {
    // Entering the machine can throw, and a destructor must not let that out.
    Guarded([&] { JavaFrame(_machine)->DeleteGlobalRef(_object); });
  }

  Any Call(const std::string& method, const std::vector<Any>& arguments) override;
  Any GetField(const std::string& name) override;
  std::string ToString() override { return JavaFrame(_machine).CallText(_object, "toString"); }

  jobject Handle() const { return _object; }

 private:
  bool IsClass() const { return _members == Members::Static; }
  // For a class handle the object is already the Class to search; GetObjectClass would answer
  // java.lang.Class itself.
  jobject Type(const JavaFrame& java) const { return IsClass() ? _object : java->GetObjectClass(_object); }
  /// A class reaches only its static members.
  bool Reaches(const JavaFrame& java, jobject member) const;
  jobject FindMethod(const JavaFrame& java, const std::string& name,
                     const std::vector<JavaArgument>& arguments) const;

  JavaVM& _machine;
  jobject _object;
  Members _members;
};

// Boxes through the static valueOf of the wrapper class. For an int, code 'I' and box "Integer"
// give the signature "(I)Ljava/lang/Integer;", and the argument is typed "int", so that Fit can
// tell it from an Integer parameter.
template <class T>
JavaArgument Box(const JavaFrame& java, T value, const char* primitive, const std::string& box, char code) {
  const std::string signature = fmt::format("({})Ljava/lang/{};", code, box);
  return {java.CallStatic(("java/lang/" + box).c_str(), "valueOf", signature.c_str(), value), primitive};
}

// Gives the value as an object, since reflection takes its arguments in an Object array. An empty
// Any and a null handle both become Java's null.
JavaArgument ToJava(const JavaFrame& java, const Any& any) {
  if (!any.HasValue()) return {};
  if (const auto* flag = any.GetIf<bool>()) return Box(java, jboolean{*flag}, "boolean", "Boolean", 'Z');
  if (const auto* number = any.GetIf<int>()) return Box(java, jint{*number}, "int", "Integer", 'I');
  if (const auto* number = any.GetIf<std::int64_t>()) return Box(java, jlong{*number}, "long", "Long", 'J');
  if (const auto* number = any.GetIf<float>()) return Box(java, *number, "float", "Float", 'F');
  if (const auto* number = any.GetIf<double>()) return Box(java, *number, "double", "Double", 'D');
  if (const auto* text = any.GetIf<std::string>()) return {java.FromText(*text), "java.lang.String"};
  if (const auto* handle = any.GetIf<std::shared_ptr<AndroidObject>>()) {
    if (!*handle) return {};
    // This is the handle's own global reference, not a new one, so the Any must outlive the use of
    // the argument.
    if (const auto* object = dynamic_cast<JavaObject*>(handle->get())) return {object->Handle()};
  }
  throw ArgumentError("a value of this type cannot be passed to Java");
}

// The reverse of ToJava. Null, which is also what invoke returns for a void method, becomes an
// empty Any. Strings and the boxed types below become plain values; anything else, a Character
// included, is wrapped in a new JavaObject.
Any FromJava(const JavaFrame& java, jobject value) {
  if (!value) return {};
  const auto is = [&](const char* className) { return java.IsA(value, className); };
  // The variants ending in A take their arguments as an array, so a null pointer will do for these
  // methods without parameters.
  const auto unbox = [&](auto call, const char* name, const char* signature) {
    return java.Checked((java.operator->()->*call)(value, java.MethodOf(value, name, signature), nullptr));
  };
  if (is("java/lang/String")) return java.ToText(value);
  if (is("java/lang/Boolean")) return unbox(&JNIEnv::CallBooleanMethodA, "booleanValue", "()Z") != JNI_FALSE;
  // All three inherit intValue from Number, and a short or a byte always fits an int.
  if (is("java/lang/Integer") || is("java/lang/Short") || is("java/lang/Byte"))
    return int{unbox(&JNIEnv::CallIntMethodA, "intValue", "()I")};
  if (is("java/lang/Long")) return std::int64_t{unbox(&JNIEnv::CallLongMethodA, "longValue", "()J")};
  if (is("java/lang/Float")) return unbox(&JNIEnv::CallFloatMethodA, "floatValue", "()F");
  if (is("java/lang/Double")) return unbox(&JNIEnv::CallDoubleMethodA, "doubleValue", "()D");
  return std::shared_ptr<AndroidObject>(std::make_shared<JavaObject>(java, value));
}

/// How well an argument suits a parameter: 2 exactly, 1 after a conversion that loses nothing, 0 not at all.
int Fit(const JavaFrame& java, jobject parameter, const JavaArgument& argument) {
  // An int argument scores 2 for a parameter "int", 1 for "long" or "double", and also 1 for
  // java.lang.Integer or Object, because its boxed value is an instance of those. For "float" it
  // scores 0, since an int such as 16777217 has no exact float.
  const std::string wanted = java.CallText(parameter, "getName");
  if (wanted == argument.type) return 2;
  // Primitives must be settled here. JNI lets null pass as an instance of any class, so the last
  // test would accept null for an int.
  if (java.Checked(java->CallBooleanMethod(parameter, java.MethodOf(parameter, "isPrimitive", "()Z")))) {
    if (wanted == "double") return argument.type == "int" || argument.type == "float";
    return wanted == "long" && argument.type == "int";
  }
  return java->IsInstanceOf(argument.value, static_cast<jclass>(parameter));
}

/// 0 when the method cannot take the arguments; otherwise the higher the better.
int Fit(const JavaFrame& outer, jobject method, const std::vector<JavaArgument>& arguments) {
  // A frame per candidate releases the references to its parameter types before the next one is
  // tried; a class may have hundreds of methods.
  const JavaFrame java(outer.Machine());
  const auto parameters = java.Items(java.Call(method, "getParameterTypes", "()[Ljava/lang/Class;"));
  if (parameters.size() != arguments.size()) return 0;
  // Starting at 1 lets a method without parameters count as a match. For an int and a string,
  // (int, String) scores 1 + 2 + 2 = 5 and (int, Object) 1 + 2 + 1 = 4, so the closer overload
  // wins.
  int total = 1;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int fit = Fit(java, parameters[i], arguments[i]);
    if (fit == 0) return 0;
    total += fit;
  }
  return total;
}

// An object handle reaches static members too, as in Java. With a class handle, an instance method
// would have no object to run on.
bool JavaObject::Reaches(const JavaFrame& java, jobject member) const {
  if (!IsClass()) return true;
  return java.Checked(java->CallIntMethod(member, java.MethodOf(member, "getModifiers", "()I"))) &
         kStaticModifier;
}

// Picks the overload that fits the arguments best, among the public methods, inherited ones
// included. The result is a local reference in the caller's frame and must be used before that
// frame ends.
jobject JavaObject::FindMethod(const JavaFrame& java, const std::string& name,
                               const std::vector<JavaArgument>& arguments) const {
  const jobject type = Type(java);
  jobject best = nullptr;
  int bestFit = 0;
  for (const jobject method : java.Items(java.Call(type, "getMethods", "()[Ljava/lang/reflect/Method;"))) {
    if (java.CallText(method, "getName") != name || !Reaches(java, method)) continue;
    // Strictly greater, so of two equally good overloads the one that Java lists first is kept.
    if (const int fit = Fit(java, method, arguments); fit > bestFit) {
      best = method;
      bestFit = fit;
    }
  }
  if (!best)
    throw Error(fmt::format("{} has no method {} for these arguments", java.CallText(type, "getName"), name));
  return best;
}

// Converts the arguments once and uses them twice: with their type names to choose the overload,
// and in the Object array that Method.invoke takes.
Any JavaObject::Call(const std::string& method, const std::vector<Any>& arguments) {
  const JavaFrame java(_machine);
  const jobjectArray boxed = java.Checked(
      java->NewObjectArray(static_cast<jsize>(arguments.size()), java.Class("java/lang/Object"), nullptr));
  std::vector<JavaArgument> converted;
  for (const Any& argument : arguments) {
    converted.push_back(ToJava(java, argument));
    java->SetObjectArrayElement(boxed, static_cast<jsize>(converted.size() - 1), converted.back().value);
  }
  // The call unboxes and widens by itself, so an Integer reaches the long parameter that Fit
  // accepted for it. For a static method Java ignores the receiver, which is why a class handle
  // can pass its Class there.
  return FromJava(java,
                  java.Call(FindMethod(java, method, converted), "invoke",
                            "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;", _object, boxed));
}

// Finds public fields, inherited ones included. Java ignores the object when the field is static;
// an instance field asked of a class handle makes Java throw, and that arrives as an Error.
Any JavaObject::GetField(const std::string& name) {
  const JavaFrame java(_machine);
  const jobject field =
      java.Call(Type(java), "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;", java.FromText(name));
  return FromJava(java, java.Call(field, "get", "(Ljava/lang/Object;)Ljava/lang/Object;", _object));
}

class JniBridge final : public AndroidBridge {
 public:
  JniBridge(const JavaFrame& java, jclass host)
      : _machine(java.Machine()), _host(java, host, JavaObject::Members::Static) {}

  std::shared_ptr<AndroidObject> CurrentActivity() override {
    // Read anew at each call, so it follows whatever the Java side has stored there last.
    return _host.GetField("currentActivity").To<std::shared_ptr<AndroidObject>>();
  }

  std::shared_ptr<AndroidObject> OpenClass(const std::string& name) override {
    const JavaFrame java(_machine);
    // FindClass would see only the system's classes on a thread that Java did not start.
    const jobject loader = java.Call(_host.Handle(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    // The class loader wants dots in the name, as in "java.util.List", where FindClass wants
    // slashes.
    const jobject type =
        java.Call(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;", java.FromText(name));
    return std::make_shared<JavaObject>(java, type, JavaObject::Members::Static);
  }

 private:
  JavaVM& _machine;
  JavaObject _host;
};

// Java calls this on a thread of its own choosing. The texts are copied out while the frame is
// open, and the scene hears of them later through the queue. Guarded stands at the border because
// a C++ exception must not unwind into Java.
void SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  Guarded([&] {
    JavaVM* machine = nullptr;
    env->GetJavaVM(&machine);
    const JavaFrame java(*machine);
    NativeMessage::Post({java.ToText(object), java.ToText(method), java.ToText(text)});
  });
}

// Has to run within JNI_OnLoad: there FindClass uses the loader of the class that loads the
// library, and so sees the application's own classes. The bridge is installed last, so a missing
// class or method leaves none behind.
void InstallBridge(JavaVM& machine) {
  const JavaFrame java(machine);
  const jclass host = java.Class(kHostClass);
  // Name and signature must match the Java declaration exactly: three strings in, nothing out. The
  // casts serve headers that declare these members as plain char*.
  const JNINativeMethod sendMessage{
      const_cast<char*>("sendMessage"),
      const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
      reinterpret_cast<void*>(SendMessage)};
  java.Checked(java->RegisterNatives(host, &sendMessage, 1));
  // It lives as long as the machine, which outlasts the program's own exit handlers.
  AndroidBridge::Install(new JniBridge(java, host));
}

}  // namespace
}  // namespace vexa

// On JNI_ERR the machine refuses the library, and the Java code that loads it gets an
// UnsatisfiedLinkError.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
  return vexa::Guarded([&] { vexa::InstallBridge(*machine); }) ? JNI_VERSION_1_6 : JNI_ERR;
}
