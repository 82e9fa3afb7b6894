#pragma once

// Private to the JNI bridge.

#include <jni.h>

#include <string>
#include <vector>

namespace vexa {

/// This thread's way into the virtual machine, for the length of one bridge call. The local references made
/// meanwhile end with it. What Java throws is thrown as an Error.
class JavaFrame {
 public:
  explicit JavaFrame(JavaVM& machine);
  ~JavaFrame() { _env->PopLocalFrame(nullptr); }
  JavaFrame(const JavaFrame&) = delete;
  JavaFrame& operator=(const JavaFrame&) = delete;

  JNIEnv* operator->() const { return _env; }
  JavaVM& Machine() const { return _machine; }

  /// Passes a JNI result on, unless Java has thrown.
  template <class T>
  T Checked(T result) const {
    if (_env->ExceptionCheck()) Rethrow();
    return result;
  }

  /// A class of the runtime, by a name such as "java/lang/String".
  jclass Class(const char* name) const { return Checked(_env->FindClass(name)); }
  bool IsA(jobject object, const char* className) const;
  jmethodID MethodOf(jobject object, const char* name, const char* signature) const;

  /// Calls a method that returns an object.
  template <class... A>
  jobject Call(jobject object, const char* name, const char* signature, A... arguments) const {
    return Checked(_env->CallObjectMethod(object, MethodOf(object, name, signature), arguments...));
  }
  template <class... A>
  jobject CallStatic(const char* className, const char* name, const char* signature, A... arguments) const {
    const jclass type = Class(className);
    const jmethodID method = Checked(_env->GetStaticMethodID(type, name, signature));
    return Checked(_env->CallStaticObjectMethod(type, method, arguments...));
  }
  /// Calls a method that takes nothing and returns a string.
  std::string CallText(jobject object, const char* name) const;

  std::vector<jobject> Items(jobject array) const;

  // Through UTF-16, since JNI's own UTF-8 differs from everyone else's.
  jstring FromText(const std::string& text) const;
  /// Null reads as "".
  std::string ToText(jobject string) const;

 private:
  [[noreturn]] void Rethrow() const;

  JavaVM& _machine;
  JNIEnv* _env = nullptr;
};

}  // namespace vexa
