/*
 * Joins the current thread to the Java machine and gives every bridge call its own frame of local
 * references. JNI reports failure through a pending exception, so calls that may throw go through
 * Checked, which hands over to Rethrow and leaves as a C++ Error. The text helpers convert between
 * UTF-8 and Java strings by way of UTF-16.
 */
#include "engine/platform/java/java_frame.h"

#include "engine/base/error.h"
#include "engine/base/utf16.h"

namespace vexa {

// GetEnv fails on a thread the machine does not know, and only then is the thread attached. As a
// daemon it does not hold up the machine's shutdown. It stays attached afterwards, so later frames
// on it take the short way.
JavaFrame::JavaFrame(JavaVM& machine) : _machine(machine) {
  // The desktop's header wants a void** for the second call, and Android's a JNIEnv**.
  struct EnvSlot {
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
    JNIEnv** env;
  };
  const EnvSlot slot{&_env};
  if (machine.GetEnv(slot, JNI_VERSION_1_6) != JNI_OK &&
      machine.AttachCurrentThreadAsDaemon(slot, nullptr) != JNI_OK)
    throw Error("this thread cannot join the Java machine");
  Checked(_env->PushLocalFrame(64));
}

// The null test matters: JNI itself counts null as an instance of every class.
bool JavaFrame::IsA(jobject object, const char* className) const {
  return object && _env->IsInstanceOf(object, Class(className));
}

jmethodID JavaFrame::MethodOf(jobject object, const char* name, const char* signature) const {
  const jclass type = _env->GetObjectClass(object);
  const jmethodID method = Checked(_env->GetMethodID(type, name, signature));
  _env->DeleteLocalRef(type);
  return method;
}

std::string JavaFrame::CallText(jobject object, const char* name) const {
  const jobject string = Call(object, name, "()Ljava/lang/String;");
  std::string text = ToText(string);
  _env->DeleteLocalRef(string);
  return text;
}

// Each element takes a local reference, so room is reserved for the whole array and 64 more for
// the caller's work on the items.
std::vector<jobject> JavaFrame::Items(jobject array) const {
  const auto objects = static_cast<jobjectArray>(array);
  std::vector<jobject> items(_env->GetArrayLength(objects));
  Checked(_env->EnsureLocalCapacity(static_cast<jint>(items.size()) + 64));
  for (jsize i = 0; i < std::ssize(items); ++i) items[i] = Checked(_env->GetObjectArrayElement(objects, i));
  return items;
}

jstring JavaFrame::FromText(const std::string& text) const {
  const std::u16string units = utf16::Decode(text);
  return Checked(
      _env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

std::string JavaFrame::ToText(jobject string) const {
  if (!string) return {};
  const auto source = static_cast<jstring>(string);
  std::u16string units(_env->GetStringLength(source), u'\0');
  _env->GetStringRegion(source, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return utf16::Encode(units);
}

void JavaFrame::Rethrow() const {
  jobject thrown = _env->ExceptionOccurred();
  // Must come before the calls below, because JNI forbids most calls while an exception is
  // pending.
  _env->ExceptionClear();
  // Reflection wraps what the method itself threw.
  if (IsA(thrown, "java/lang/reflect/InvocationTargetException"))
    thrown = Call(thrown, "getTargetException", "()Ljava/lang/Throwable;");
  throw Error(CallText(thrown, "toString"));
}

}  // namespace vexa
