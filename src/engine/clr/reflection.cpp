/*
 * Lets native code inspect and call managed objects, methods and classes without seeing Mono's
 * types. A ManagedClass finds its base and its methods on first use and keeps them. A
 * ManagedMethod turns its arguments into managed objects, checks them against its parameters and
 * calls through Mono, and what comes back is converted to an Any. A ManagedObject reaches its
 * object through the realm that it shares in owning, and most of its queries have an answer ready
 * for when that realm is disposed.
 */
#include "engine/clr/reflection.h"

#include <fmt/core.h>
#include <mono/metadata/attrdefs.h>

#include "engine/clr/interop/codec.h"

namespace vexa::clr {
namespace {

MonoClass* AsClass(void* managed) {
  return static_cast<MonoClass*>(managed);
}

// Mono gives parameters only in sequence, so each call walks from the first: index 2 takes three
// steps. The index must be below the parameter count.
MonoType* ParameterAt(MonoMethod* method, std::size_t index) {
  void* cursor = nullptr;
  MonoType* type = nullptr;
  for (std::size_t i = 0; i <= index; ++i)
    type = mono_signature_get_params(mono_method_signature(method), &cursor);
  return type;
}

/// Turns `object` into what mono_runtime_invoke wants for the parameter. `cell` is for a ref to point at.
void* PassAs(MonoType* parameter, MonoObject* object, MonoObject*& cell) {
  // Mono takes a reference as the object pointer itself, and a value type as a pointer to its
  // data. A ref to a reference needs the address of a variable, which is `cell`, so the cell must
  // outlive the call. A nullable is passed as its boxed value or null.
  MonoClass* wanted = mono_class_from_mono_type(parameter);
  if (!mono_class_is_valuetype(wanted) || IsNullable(wanted)) {
    cell = object;
    return mono_type_is_byref(parameter) && !IsNullable(wanted) ? static_cast<void*>(&cell) : object;
  }
  // Null for a value type becomes a fresh, zeroed object, so an int parameter receives 0.
  cell = object ? object : mono_object_new(mono_domain_get(), wanted);
  return mono_object_unbox(cell);
}

/// The name that Type.ToString() gives. A loaded assembly's classes are many, and most are plain, so their
/// names are put together here rather than in managed code; the generic, compound and oddly named ask the
/// runtime.
std::string FullNameOf(MonoClass* managed) {
  std::vector<std::string_view> parts;
  MonoClass* outermost = managed;
  // Goes from the class outwards, so the names are collected innermost first and put together in
  // reverse. Only the outermost class carries the namespace: Inner within Outer in Game gives
  // {Inner, Outer} and then "Game.Outer+Inner".
  for (MonoClass* each = managed; each; each = mono_class_get_nesting_type(each)) {
    const std::string_view name = mono_class_get_name(each);
    if (name.find_first_of("`+,[]&*\\") != std::string_view::npos ||
        mono_type_is_generic_parameter(mono_class_get_type(each))) {
      static MonoMethod* const textOf = BridgeMethod("TextOf");
      // One odd part is enough to ask for the whole name, so this passes `managed` and not `each`.
      return TextOf(InvokeStatic(textOf, TypeObjectOf(managed)));
    }
    parts.push_back(name);
    outermost = each;
  }
  const std::string_view space = mono_class_get_namespace(outermost);
  std::string fullName = space.empty() ? "" : fmt::format("{}.", space);
  for (auto part = parts.rbegin(); part != parts.rend(); ++part)
    fullName += part == parts.rbegin() ? *part : fmt::format("+{}", *part);
  return fullName;
}

}  // namespace

ManagedObject::ManagedObject(std::shared_ptr<Realm> realm, std::uint32_t handle, std::int32_t hash)
    : _realm(std::move(realm)), _handle(handle), _hash(hash) {}

ManagedObject::~ManagedObject() {
  // Gives up this object's share of the realm together with the handle, so the realm is still
  // there while the handle is released.
  Realm::Release(std::move(_realm), _handle, _hash);
}

std::shared_ptr<ManagedObject> ManagedObject::In(const Any& value) {
  return std::dynamic_pointer_cast<ManagedObject>(ForeignObject::In(value));
}

Any ManagedObject::AsAny(std::shared_ptr<ManagedObject> object) {
  // Stored as the base pointer, because In looks for a ForeignObject and casts down from there.
  return std::shared_ptr<ForeignObject>(std::move(object));
}

// Needs an object that has not expired. Unlike ConvertTo or Open, it goes to the realm without
// asking.
const ManagedClass& ManagedObject::GetClass() const {
  const Visit visit(*_realm);
  return _realm->Reflect(mono_object_get_class(_realm->Target(*this)));
}

bool ManagedObject::Expired() const {
  return _realm->IsDisposed();
}

std::optional<Any> ManagedObject::ConvertTo(const Type& type) const {
  if (Expired() || !IsExpressible(type)) return std::nullopt;
  const Visit visit(*_realm);
  Crossing crossing(*_realm);
  MonoObject* object = _realm->Target(*this);
  const Codec& codec = Codec::Of(type);
  // An object that already is of the wanted class is unboxed directly. Lists and maps have a
  // second way, through a general Value that is then converted natively. Nothing else is
  // converted: a boxed int asked for as a double gives nullopt.
  if (mono_object_isinst(object, codec.Managed())) return codec.Unbox(crossing, object);
  if (type.kind != TypeKind::List && type.kind != TypeKind::Map) return std::nullopt;
  return Codec::Of(TypeOf<Value>()).Unbox(crossing, object).ConvertTo(type);
}

ForeignObject::Contents ManagedObject::Open() const {
  static MonoMethod* const flatten = BridgeMethod("Flatten");
  if (Expired()) return {};
  const Visit visit(*_realm);
  Crossing crossing(*_realm);
  bool isMap = false;
  MonoObject* flat = InvokeStatic(flatten, _realm->Target(*this), &isMap);
  // Null and strings give empty contents, any other answer that is no array a Number, and an array
  // the items of a list or map. The string has to be tested before the rank, or it would pass for
  // a Number.
  if (!flat || mono_object_get_class(flat) == mono_get_string_class()) return {};
  if (mono_class_get_rank(mono_object_get_class(flat)) == 0) return {Contents::Number};

  Contents contents{isMap ? Contents::Map : Contents::List};
  auto* items = reinterpret_cast<MonoArray*>(flat);
  contents.items.reserve(mono_array_length(items));
  for (std::size_t i = 0; i < mono_array_length(items); ++i) {
    contents.items.push_back(FromManaged(crossing, ItemOf(items, i)));
  }
  return contents;
}

std::string ManagedObject::ToString() const {
  static MonoMethod* const textOf = BridgeMethod("TextOf");
  if (Expired()) return "an object of unloaded code";
  const Visit visit(*_realm);
  return TextOf(InvokeStatic(textOf, _realm->Target(*this)));
}

bool ManagedObject::Equals(const ForeignObject& other) const {
  static MonoMethod* const equal = BridgeMethod("AreEqual");
  // Identity comes first, so an expired object still equals itself. After that, an object for
  // which this realm has no target is unequal.
  if (this == &other) return true;
  if (Expired() || !_realm->Target(other)) return false;
  const Visit visit(*_realm);
  return Unboxed<bool>(InvokeStatic(equal, _realm->Target(*this), _realm->Target(other)));
}

ManagedMethod::ManagedMethod(const ManagedClass& owner, void* method) : _owner(&owner), _method(method) {
  auto* managed = static_cast<MonoMethod*>(method);
  _name = mono_method_get_name(managed);
  _isStatic = mono_method_get_flags(managed, nullptr) & MONO_METHOD_ATTR_STATIC;
  MonoMethodSignature* signature = mono_method_signature(managed);
  // A method that cannot be called is still listed, and Invoke throws the reason kept here.
  // Without a signature the count stays 0.
  if (signature) _parameterCount = mono_signature_get_param_count(signature);
  if (!signature) {
    _obstacle = "names a type that does not exist";
  } else if (_parameterCount > kMaxParameters) {
    _obstacle = "has too many parameters";
  } else if (IsOpenGeneric(managed)) {
    _obstacle = "needs type arguments";
  }
}

const ManagedClass& ManagedMethod::ParameterClass(std::size_t index) const {
  VEXA_ASSERT(index < _parameterCount);
  const Visit visit(_owner->_realm);
  return _owner->_realm.Reflect(
      mono_class_from_mono_type(ParameterAt(static_cast<MonoMethod*>(_method), index)));
}

Any ManagedMethod::Invoke(const Any& self, std::span<const Any> arguments) const {
  const auto refusal = [&](std::string_view problem) {
    return ArgumentError(fmt::format("{}.{} {}", _owner->FullName(), _name, problem));
  };
  if (_obstacle) throw refusal(_obstacle);
  if (arguments.size() != _parameterCount) throw refusal(fmt::format("takes {} arguments", _parameterCount));

  Realm& realm = _owner->_realm;
  const Visit visit(realm);
  Crossing crossing(realm);
  auto* method = static_cast<MonoMethod*>(_method);

  // The constructor marks methods with more parameters as obstructed, so these arrays suffice.
  // Being on the stack, where the collector looks, they also keep the converted arguments in place
  // until the call is over.
  MonoObject* cells[kMaxParameters];
  void* words[kMaxParameters];
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    MonoObject* object = ToManaged(crossing, arguments[i]);
    MonoType* parameter = ParameterAt(method, i);
    // Null passes for any parameter, and PassAs decides what it becomes. The check is needed
    // because Mono's invoke does not compare arguments with parameters itself.
    if (object && !mono_object_isinst(object, mono_class_from_mono_type(parameter))) {
      throw refusal(fmt::format("takes a {} as argument {}, not a {}", ParameterClass(i).FullName(), i,
                                realm.Reflect(mono_object_get_class(object)).FullName()));
    }
    words[i] = PassAs(parameter, object, cells[i]);
  }

  void* target = nullptr;
  if (!_isStatic) {
    MonoObject* object = ToManaged(crossing, self);
    if (!object || !mono_object_isinst(object, AsClass(_owner->_managed)))
      throw refusal("needs an object of its class");
    // Mono's invoke runs exactly the method it is given, so the override is looked up here, after
    // the check that the object is of a fitting class.
    method = mono_object_get_virtual_method(object, method);
    // The class that declares the chosen method decides. One declared by a struct works on the
    // data inside the box, while one that the struct inherits from System.Object takes the box
    // itself.
    target = mono_class_is_valuetype(mono_method_get_class(method)) ? mono_object_unbox(object) : object;
  }
  return FromManaged(crossing, clr::Invoke(method, target, words));
}

ManagedClass::ManagedClass(Realm& realm, void* managed)
    : _realm(realm), _managed(managed), _fullName(FullNameOf(AsClass(managed))) {}

const ManagedClass* ManagedClass::Base() const {
  // An empty optional means not looked up yet, and a null inside it means that there is no base,
  // as for System.Object. So the lookup happens once in either case.
  if (!_base) {
    const Visit visit(_realm);
    MonoClass* base = mono_class_get_parent(AsClass(_managed));
    _base = base ? &_realm.Reflect(base) : nullptr;
  }
  return *_base;
}

bool ManagedClass::Accepts(const ManagedClass& other) const {
  // Each realm reflects its own classes, so two of the same name from different realms do not
  // accept each other.
  if (&_realm != &other._realm) return false;
  const Visit visit(_realm);
  return mono_class_is_assignable_from(AsClass(_managed), AsClass(other._managed));
}

std::span<const ManagedMethod> ManagedClass::Methods() const {
  // Filled once and not rebuilt, so spans and method pointers stay valid as long as the class
  // does. Each entry also points back to this object.
  if (!_methods) {
    const Visit visit(_realm);
    _methods.emplace();
    void* cursor = nullptr;
    while (MonoMethod* method = mono_class_get_methods(AsClass(_managed), &cursor)) {
      // Names that begin with a dot are the constructors, .ctor and .cctor. New objects come from
      // Create.
      if (mono_method_get_name(method)[0] != '.') _methods->emplace_back(*this, method);
    }
  }
  return *_methods;
}

const ManagedMethod* ManagedClass::FindMethod(std::string_view name, std::size_t parameterCount) const {
  for (const ManagedMethod& method : Methods()) {
    if (method.ParameterCount() == parameterCount && method.Name() == name) return &method;
  }
  const ManagedClass* base = Base();
  // From a hot class the search ends before the first base that is not hot: with hot B deriving
  // from hot A, it covers B and A but not System.Object. A class that is not hot searches its
  // whole chain.
  return base && (base->IsHot() || !IsHot()) ? base->FindMethod(name, parameterCount) : nullptr;
}

Any ManagedClass::Create() const {
  static MonoMethod* const create = BridgeMethod("Create");
  const Visit visit(_realm);
  Crossing crossing(_realm);
  return FromManaged(crossing, InvokeStatic(create, TypeObjectOf(AsClass(_managed))));
}

Any ManagedClass::TypeObject() const {
  const Visit visit(_realm);
  return ManagedObject::AsAny(_realm.Hold(TypeObjectOf(AsClass(_managed))));
}

}  // namespace vexa::clr
