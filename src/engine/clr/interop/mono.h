#pragma once

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <initializer_list>
#include <string>

#include "engine/clr/api_names.h"

/// This folder is private to the layer, and its headers are the only ones that show Mono's types.
///
/// The collector moves objects, except those that a local variable points at or into. So a MonoObject* may
/// sit on the stack, and anywhere else takes a handle. All of these work in the domain being visited.
namespace vexa::clr {

MonoImage* ApiImage();
const std::string& ApiFile();

// These throw an Error when the class or method is missing.
MonoClass* ApiClass(const ApiName& name);
MonoClass* ApiClass(const Class& described);
MonoClass* InteropClass(const char* name);
MonoClass* CoreClass(const char* space, const std::string& name);
MonoMethod* MethodOf(MonoClass* owner, const char* name);
/// A method of Vexa.Interop.Bridge, which does what is easier said in C#.
MonoMethod* BridgeMethod(const char* name);

MonoClass* CloseGeneric(MonoClass* open, std::span<MonoClass* const> arguments);
bool IsNullable(MonoClass* managed);
bool IsOpenGeneric(MonoMethod* method);
/// The description that a class of the API was made from; null for any other class.
const Class* DescriptionOf(MonoClass* managed);

MonoObject* TypeObjectOf(MonoClass* managed);
bool IsTypeObject(MonoObject* object);
MonoClass* ClassOfTypeObject(MonoObject* type);

/// What the method throws arrives as a ManagedError.
MonoObject* Invoke(MonoMethod* method, void* self, void** arguments);

template <class... A>
MonoObject* InvokeStatic(MonoMethod* method, A... arguments) {
  void* words[] = {static_cast<void*>(arguments)..., nullptr};
  return Invoke(method, nullptr, words);
}

/// Has the exception being handled thrown in C#, once the internal call that this runs in has returned.
void PassOnCurrentException();

template <class T>
T Unboxed(MonoObject* box) {
  return *static_cast<T*>(mono_object_unbox(box));
}

MonoObject* NewString(std::string_view text);
/// Empty for null.
std::string TextOf(MonoObject* string);
MonoObject* NewBytes(ByteView bytes);

/// The item of an array of references.
MonoObject* ItemOf(MonoArray* array, std::size_t index);

}  // namespace vexa::clr
