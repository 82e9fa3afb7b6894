/*
 * Puts static C# methods in the place of native ones. Load opens the signed file and builds a
 * PatchAssembly, which loads the assembly into a domain of its own and matches its patch methods
 * with the patch sites, first by name and then by signature. Matches are only collected at first,
 * and Install touches the sites once all of them are known. Each Patch shares in owning the
 * domain, so the domain stays for as long as one of them is held.
 */
#include "engine/clr/patches/patches.h"

#include <fmt/format.h>

#include "engine/base/text.h"
#include "engine/clr/interop/managed_call.h"
#include "engine/clr/patches/patch_file.h"

namespace vexa::clr {
namespace {

using Passage = CallPlan::Passage;

// The realm belongs to the domain, so `_domain` must be held for `_realm` and `_method` to stay
// valid. The plan is worked out once, while matching, and reused by each call.
class Patch final : public ForeignFunction {
 public:
  Patch(std::shared_ptr<Domain> domain, Realm& realm, MonoMethod* method, CallPlan plan)
      : _domain(std::move(domain)), _realm(realm), _method(method), _plan(std::move(plan)) {}

  std::string Describe() const override { return fmt::format("the patch {}", mono_method_get_name(_method)); }

  void Invoke(const Signature&, void* const* arguments, void* result) override {
    const Visit visit(_realm);
    CallManaged(_realm, _method, nullptr, _plan, arguments, result);
  }

 private:
  std::shared_ptr<Domain> _domain;
  Realm& _realm;
  MonoMethod* _method;
  CallPlan _plan;
};

/// A class goes by its name in C#, described or not: "Outer.Inner" for kq::Outer::Inner.
bool BelongsTo(const PatchSite& site, const std::string& className) {
  const std::string scope = site.Scope();
  const Class* described = Registry::Find(className);
  // A described class is compared by its native name, since its name in C# need not follow from
  // the scope.
  if (described && Demangle(*described->native) == scope) return true;
  // Otherwise the outermost namespace is dropped and the rest is spelled the C# way. A scope
  // without "::" has nothing left to compare and does not match.
  const std::size_t outermost = scope.find("::");
  return outermost != std::string::npos &&
         text::ReplaceAll(scope.substr(outermost + 2), "::", ".") == className;
}

/// Whether a variable of the class `to` can take a `from` as it is.
bool Takes(MonoClass* to, MonoClass* from) {
  // Mono calls an int assignable to an object, but that takes boxing. A value type therefore has
  // to be the same class.
  return to == from || (!mono_class_is_valuetype(from) && mono_class_is_assignable_from(to, from));
}

/// A site cannot tell a parameter by value from one by reference, so here the patch's `ref` decides.
std::optional<Passage> FitParameter(const ParameterType& native, MonoType* declared) {
  // The class is the same for `int` and `ref int`, so whether it is a ref has to be asked
  // separately.
  MonoClass* managed = mono_class_from_mono_type(declared);
  const bool isRef = mono_type_is_byref(declared);
  // A type with no form in C# can only be taken as a plain `object`. Its Passage stays empty,
  // without a codec, which FitsExactly has to allow for.
  if (!IsExpressible(*native.type))
    return managed == mono_get_object_class() && !isRef ? std::optional(Passage()) : std::nullopt;

  Passage passage = Passage::Of(native);
  if (!isRef) {
    if (passage.mode == Passage::Ref) passage.mode = Passage::In;
    return Takes(managed, passage.codec->Managed()) ? std::optional(passage) : std::nullopt;
  }
  const bool canWriteBack = passage.mode == Passage::Ref || passage.mode == Passage::Refill;
  // Through a `ref` the patch can store whatever the declared class allows. Were that a base
  // class, it could leave an object that the native variable cannot hold, so only the very same
  // class will do.
  if (!canWriteBack || managed != passage.codec->Managed() || IsNullable(managed)) return std::nullopt;
  return Passage{passage.codec, Passage::Ref};
}

std::optional<CallPlan> Fit(const Signature& native, MonoMethodSignature* declared) {
  if (mono_signature_get_param_count(declared) != native.parameters.size() ||
      native.parameters.size() > kMaxParameters)
    return std::nullopt;
  CallPlan plan;
  MonoType* result = mono_signature_get_return_type(declared);
  if (mono_type_is_void(result) != (native.result->kind == TypeKind::Void)) return std::nullopt;
  if (!mono_type_is_void(result)) {
    if (!IsExpressible(*native.result) || mono_type_is_byref(result)) return std::nullopt;
    plan.result = &Codec::Of(*native.result);
    // The result travels the other way, from the patch to the site, so here the site's class is
    // the one that takes. A patch may return a derived class, but not a base class.
    if (!Takes(plan.result->Managed(), mono_class_from_mono_type(result))) return std::nullopt;
  }
  // Mono hands out the parameters one by one and keeps its place in the cursor. The counts were
  // compared above, so each native parameter meets its own declared one.
  void* cursor = nullptr;
  for (const ParameterType& parameter : native.parameters) {
    const std::optional<Passage> passage =
        FitParameter(parameter, mono_signature_get_params(declared, &cursor));
    if (!passage) return std::nullopt;
    plan.parameters.push_back(*passage);
  }
  return plan;
}

/// Whether each parameter is of the very class that the site has, and not of a base class.
bool FitsExactly(const CallPlan& plan, MonoMethodSignature* declared) {
  void* cursor = nullptr;
  // Each call moves the cursor on by one, which keeps it level with the plan as all_of goes from
  // front to back. A passage without a codec is never exact. The result is not compared.
  return std::all_of(plan.parameters.begin(), plan.parameters.end(), [&](const Passage& passage) {
    MonoClass* managed = mono_class_from_mono_type(mono_signature_get_params(declared, &cursor));
    return passage.codec && passage.codec->Managed() == managed;
  });
}

// Serves the refusal that shows what a patch would have to look like: the result, then the
// parameters in parentheses.
std::string Spell(const Signature& signature) {
  const auto spell = [](const Type& type) {
    return IsExpressible(type) ? text::ReplaceAll(CSharpType(type), "global::", "") : "object";
  };
  std::vector<std::string> types;
  for (const ParameterType& parameter : signature.parameters) types.push_back(spell(*parameter.type));
  return fmt::format("{} ({})", spell(*signature.result), fmt::join(types, ", "));
}

}  // namespace

/// A patch file while it is being matched with the methods that it names.
class PatchAssembly {
 public:
  // If a patch is refused, the exception leaves before Install can run, so no site has changed.
  explicit PatchAssembly(ByteView assembly) {
    _domain->Load(assembly);
    for (const ManagedClass* each : _domain->Classes()) Match(*each);
    if (_matches.empty()) throw Error("the assembly holds no [Patch] method");
  }

  void Install() {
    for (auto& [site, patch] : _matches) site->Install(std::move(patch));
  }

 private:
  void Match(const ManagedClass& holder) {
    static MonoMethod* const patchesIn = BridgeMethod("PatchesIn");
    const Visit visit(_realm);
    Crossing crossing(_realm);
    auto* found =
        reinterpret_cast<MonoArray*>(InvokeStatic(patchesIn, ToManaged(crossing, holder.TypeObject())));
    // The bridge returns a flat array with three entries for each patch: class name, method name
    // and boxed method pointer. Two patches make six entries, read from 0 and from 3.
    for (std::size_t i = 0; i < mono_array_length(found); i += 3)
      Match(TextOf(ItemOf(found, i)), TextOf(ItemOf(found, i + 1)),
            Unboxed<MonoMethod*>(ItemOf(found, i + 2)));
  }

  void Match(const std::string& className, const std::string& methodName, MonoMethod* method) {
    const auto refusal = [&](std::string_view problem) {
      return Error(fmt::format("the patch of {}.{} {}", className, methodName, problem));
    };
    MonoMethodSignature* declared = mono_method_signature(method);
    if (!declared) throw refusal("names a type that does not exist");
    if (mono_signature_is_instance(declared) || IsOpenGeneric(method))
      throw refusal("must be static, and not generic");

    std::vector<std::string> overloads;
    std::vector<std::pair<PatchSite*, CallPlan>> fitting;
    for (PatchSite* site : PatchSite::All()) {
      if (site->MethodName() != methodName || !BelongsTo(*site, className)) continue;
      // Noted whether it fits or not, so that a wrong name can be told from a wrong signature
      // below, and the second refusal can list every choice.
      overloads.push_back(Spell(site->GetSignature()));
      if (std::optional<CallPlan> plan = Fit(site->GetSignature(), declared))
        fitting.emplace_back(site, std::move(*plan));
    }
    if (overloads.empty()) throw refusal("names no patchable method");
    if (fitting.empty())
      throw refusal(fmt::format("does not fit: it must be {}", fmt::join(overloads, " or ")));

    // Overloads that look the same in C# are all replaced.
    if (fitting.size() > 1)
      std::erase_if(fitting, [&](const auto& each) { return !FitsExactly(each.second, declared); });
    if (fitting.empty()) throw refusal("fits several overloads, and none exactly");
    for (auto& [site, plan] : fitting)
      _matches.emplace_back(site, std::make_shared<Patch>(_domain, _realm, method, std::move(plan)));
  }

  std::shared_ptr<Domain> _domain = std::make_shared<Domain>("patch");
  // Members are initialized in the order of their declaration, so `_domain` has to stand before
  // this one.
  Realm& _realm = *_domain->_realm;
  std::vector<std::pair<PatchSite*, std::shared_ptr<Patch>>> _matches;
};

void Patches::Load(ByteView file, ByteView publicKey) {
  // The PatchAssembly is gone at the end of the statement, and its share of the domain with it.
  // The installed patches keep theirs.
  PatchAssembly(OpenPatch(file, publicKey)).Install();
}

void Patches::Unload(const std::function<bool(const PatchSite&)>& which) {
  for (PatchSite* site : PatchSite::All()) {
    // `which` is asked only about sites that have a patch. Installing null drops the patch, and
    // with it a share of its domain.
    if (site->Installed() && which(*site)) site->Install(nullptr);
  }
}

}  // namespace vexa::clr
