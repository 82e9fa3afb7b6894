/*
 * Wraps the Mono embedding API for the rest of the layer: looking up classes and methods,
 * converting strings, bytes and type objects, and passing exceptions over the border. Invoke turns
 * a C# exception into a ManagedError that holds the original, and PassOnCurrentException turns a
 * native exception into a pending C# one, giving back that original where it still exists. Lookups
 * from descriptions to classes and back are cached under locks.
 */
#include "engine/clr/interop/mono.h"

#include <fmt/format.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/reflection.h>

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/base/utf16.h"
#include "engine/clr/interop/realm.h"

namespace vexa::clr {
namespace {

// Any thread may look these up.
struct ApiClasses : std::unordered_map<const Class*, MonoClass*> {
  std::mutex lock;
};
struct Descriptions : std::unordered_map<MonoClass*, const Class*> {
  std::mutex lock;
};

MonoClass* RequireClass(MonoImage* image, const std::string& space, const std::string& name) {
  MonoClass* found = mono_class_from_name(image, space.c_str(), name.c_str());
  if (!found) throw Error(fmt::format("{} lacks the class {}", mono_image_get_name(image), name));
  return found;
}

// Nested classes are joined to their outer ones by dots, and the namespace comes from the
// outermost: Inner within Outer in namespace A gives "A.Outer.Inner". With no namespace it is
// "Outer.Inner", without a leading dot.
std::string DottedName(MonoClass* managed) {
  MonoClass* outer = mono_class_get_nesting_type(managed);
  const std::string before = outer ? DottedName(outer) : mono_class_get_namespace(managed);
  return before + (before.empty() ? "" : ".") + mono_class_get_name(managed);
}

/// Never throws: hot code may override what an exception says of itself.
std::string AskException(MonoMethod* question, MonoObject* exception) {
  void* words[] = {exception};
  MonoObject* failure = nullptr;
  MonoObject* answer = mono_runtime_invoke(question, nullptr, words, &failure);
  // If the question itself throws, the class name of the exception stands in for the answer. A
  // null answer becomes an empty text.
  return failure ? DottedName(mono_object_get_class(exception)) : TextOf(answer);
}

MonoException* NewException(MonoImage* image, const char* space, const char* name, std::string_view message) {
  return mono_exception_from_name_msg(image, space, name, utf16::Sanitize(message).c_str());
}

MonoException* ResidentException(std::string_view message) {
  return NewException(ApiImage(), "Vexa", "ResidentException", message);
}

// Gives C# its own exception object back, so that a catch clause there matches the original type.
// If the object can no longer be reached, only its message survives, in a ResidentException.
MonoException* Rethrown(const ManagedError& error) {
  MonoObject* original = Realm::Current().Target(*error.Exception());
  if (!original) return ResidentException(error.Message());
  static MonoMethod* const keepTrace = BridgeMethod("KeepTrace");
  // Asked through AskException and not Invoke, because a failure here must not throw a new
  // ManagedError while the first is being translated. The answer is not used.
  AskException(keepTrace, original);
  return reinterpret_cast<MonoException*>(original);
}

// Works only while an exception is being handled, since the bare throw raises it again to sort it
// by type. The specific handlers must stay ahead of std::exception, or it would catch those
// derived from it first.
MonoException* TranslateCurrentException() {
  try {
    throw;
  } catch (const ManagedError& error) {
    return Rethrown(error);
  } catch (const MissingObjectError& error) {
    return NewException(ApiImage(), "Vexa", "MissingObjectException", error.what());
  } catch (const ArgumentError& error) {
    return NewException(mono_get_corlib(), "System", "ArgumentException", error.what());
  } catch (const FileError& error) {
    return NewException(mono_get_corlib(), "System.IO", "IOException", error.what());
  } catch (const std::exception& error) {
    return ResidentException(error.what());
  } catch (...) {
    return ResidentException("unknown exception");
  }
}

}  // namespace

MonoClass* ApiClass(const ApiName& name) {
  // Mono separates nested class names with a slash, so the path {"Outer", "Inner"} is looked up as
  // "Outer/Inner".
  return RequireClass(ApiImage(), name.space, fmt::format("{}", fmt::join(name.path, "/")));
}

MonoClass* ApiClass(const Class& described) {
  ApiClasses& classes = Immortal<ApiClasses>();
  const std::lock_guard hold(classes.lock);
  // If the lookup below throws, the entry stays null and the next call tries again. The overload
  // called there takes no lock, so holding this one cannot deadlock.
  MonoClass*& known = classes[&described];
  if (!known) {
    const Class* visible = VisibleClass(&described);
    known = ApiClass(ApiName::Of(visible ? *visible : described));
  }
  return known;
}

MonoClass* InteropClass(const char* name) {
  return RequireClass(ApiImage(), "Vexa.Interop", name);
}

MonoClass* CoreClass(const char* space, const std::string& name) {
  return RequireClass(mono_get_corlib(), space, name);
}

MonoMethod* MethodOf(MonoClass* owner, const char* name) {
  // -1 accepts any number of parameters, so overloads are not told apart: the name should be
  // unique in its class.
  MonoMethod* found = mono_class_get_method_from_name(owner, name, -1);
  if (!found) throw Error(fmt::format("{} lacks the method {}", DottedName(owner), name));
  return found;
}

MonoMethod* BridgeMethod(const char* name) {
  return MethodOf(InteropClass("Bridge"), name);
}

MonoClass* CloseGeneric(MonoClass* open, std::span<MonoClass* const> arguments) {
  static MonoMethod* const close = BridgeMethod("Close");
  MonoArray* types = mono_array_new(mono_domain_get(), CoreClass("System", "Type"), arguments.size());
  // The collector must learn of references stored in a heap object, so each goes in through the
  // write barrier and not by plain assignment.
  for (std::size_t i = 0; i < arguments.size(); ++i)
    mono_gc_wbarrier_generic_store(mono_array_addr_with_size(types, sizeof(void*), i),
                                   TypeObjectOf(arguments[i]));
  return ClassOfTypeObject(InvokeStatic(close, TypeObjectOf(open), types));
}

bool IsNullable(MonoClass* managed) {
  return mono_class_get_image(managed) == mono_get_corlib() &&
         std::strcmp(mono_class_get_name(managed), "Nullable`1") == 0;
}

bool IsOpenGeneric(MonoMethod* method) {
  static MonoMethod* const isOpen = BridgeMethod("IsOpen");
  return Unboxed<bool>(
      InvokeStatic(isOpen, mono_method_get_object(mono_domain_get(), method, mono_method_get_class(method))));
}

const Class* DescriptionOf(MonoClass* managed) {
  // The image alone does not settle it: arrays and closed generics of an API class report the same
  // image, yet are not the described class itself.
  if (mono_class_get_image(managed) != ApiImage() ||
      mono_type_get_type(mono_class_get_type(managed)) == MONO_TYPE_GENERICINST ||
      mono_class_get_rank(managed) != 0)
    return nullptr;
  Descriptions& descriptions = Immortal<Descriptions>();
  const std::lock_guard hold(descriptions.lock);
  // A null is entered before the search, so a class without a description is also remembered and
  // not searched for again.
  const auto [entry, isNew] = descriptions.emplace(managed, nullptr);
  if (isNew) {
    const std::string name = DottedName(managed);
    const Class* found = Registry::Find(name);
    // Only an exact match of the full name counts, whatever else Find may accept.
    if (found && found->FullName() == name) entry->second = found;
  }
  return entry->second;
}

MonoObject* TypeObjectOf(MonoClass* managed) {
  return reinterpret_cast<MonoObject*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(managed)));
}

bool IsTypeObject(MonoObject* object) {
  static MonoClass* const runtimeType = CoreClass("System", "RuntimeType");
  return mono_object_get_class(object) == runtimeType;
}

MonoClass* ClassOfTypeObject(MonoObject* type) {
  // Thrown to C# by way of PassOnCurrentException, this arrives as a System.ArgumentException.
  if (!IsTypeObject(type)) throw ArgumentError("the type is not one of the runtime");
  return mono_class_from_mono_type(
      mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(type)));
}

MonoObject* Invoke(MonoMethod* method, void* self, void** arguments) {
  MonoObject* exception = nullptr;
  // Given a place for the exception, Mono stores it there and returns, instead of treating it as
  // unhandled.
  MonoObject* result = mono_runtime_invoke(method, self, arguments, &exception);
  if (!exception) return result;

  static MonoMethod* const report = BridgeMethod("TextOf");
  static MonoMethod* const message = BridgeMethod("MessageOf");
  // Both texts are fetched through AskException, so an exception whose own members throw still
  // yields a ManagedError. Hold keeps the object for Rethrown, should the error travel back to C#.
  throw ManagedError(AskException(report, exception), AskException(message, exception),
                     Realm::Current().Hold(exception));
}

void PassOnCurrentException() {
  // `true` lets this exception replace one that is already pending.
  mono_runtime_set_pending_exception(TranslateCurrentException(), true);
}

// The length is counted in UTF-16 units, not characters or bytes: a character beyond U+FFFF takes
// two.
MonoObject* NewString(std::string_view text) {
  const std::u16string units = utf16::Decode(text);
  return reinterpret_cast<MonoObject*>(
      mono_string_new_utf16(mono_domain_get(), reinterpret_cast<const mono_unichar2*>(units.data()),
                            static_cast<std::int32_t>(units.size())));
}

std::string TextOf(MonoObject* string) {
  if (!string) return {};
  auto* managed = reinterpret_cast<MonoString*>(string);
  return utf16::Encode({reinterpret_cast<const char16_t*>(mono_string_chars(managed)),
                        static_cast<std::size_t>(mono_string_length(managed))});
}

MonoObject* NewBytes(ByteView bytes) {
  MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), bytes.size());
  // Between equal types this is one block copy.
  std::copy(bytes.begin(), bytes.end(),
            reinterpret_cast<std::uint8_t*>(mono_array_addr_with_size(array, 1, 0)));
  return reinterpret_cast<MonoObject*>(array);
}

// The array must hold references, as the step is one pointer wide, and `index` must be below its
// length, which is not checked here.
MonoObject* ItemOf(MonoArray* array, std::size_t index) {
  return *reinterpret_cast<MonoObject**>(mono_array_addr_with_size(array, sizeof(void*), index));
}

}  // namespace vexa::clr
