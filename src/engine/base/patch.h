#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/registry/any.h"

/// The first line of a method that a downloaded patch may replace. It takes the method's result type,
/// then `this` if there is one, then every parameter. Until a patch is loaded it costs a load and a branch.
///
///     int Door::Knock(const std::string& who) {
///       VEXA_PATCHABLE(int, this, who);
#define VEXA_PATCHABLE(Result, ...)         \
  VEXA_PATCH_SITE(Result, __VA_ARGS__);     \
  if (vexaPatchSite.Diverts()) [[unlikely]] \
  return ::vexa::detail::CallPatch<Result>(vexaPatchSite __VA_OPT__(, ) __VA_ARGS__)

/// The same for a method whose body is a routine. Its patch returns the routine to run instead.
#define VEXA_PATCHABLE_ROUTINE(...)                                                           \
  VEXA_PATCH_SITE(::vexa::Routine, __VA_ARGS__);                                              \
  if (vexaPatchSite.Diverts()) [[unlikely]] {                                                 \
    ::vexa::Routine vexaPatched =                                                             \
        ::vexa::detail::CallPatch<::vexa::Routine>(vexaPatchSite __VA_OPT__(, ) __VA_ARGS__); \
    co_await std::move(vexaPatched);                                                          \
    co_return;                                                                                \
  }                                                                                           \
  static_assert(true)

/// The local class gives each method a site of its own, which exists even if the method is never emitted.
#define VEXA_PATCH_SITE(Result, ...)                                        \
  struct VexaPatchPlace {                                                   \
    static constexpr const char* Function() { return __PRETTY_FUNCTION__; } \
    static constexpr const char* File() { return __FILE__; }                \
  };                                                                        \
  ::vexa::PatchSite& vexaPatchSite =                                        \
      ::vexa::detail::SiteAt<VexaPatchPlace,                                \
                             decltype(::vexa::detail::PatchSignature<Result>(__VA_ARGS__))>::Get()

namespace vexa {

/// One patchable method. All of them are enlisted before main() runs, called or not.
class PatchSite {
 public:
  constexpr PatchSite(const char* function, const char* file, const Signature& signature)
      : _function(function), _file(file), _signature(&signature) {}

  static std::vector<PatchSite*> All();

  /// The class with the namespaces and classes around it, as C++ writes it: "kq::Outer::Inner".
  std::string Scope() const;
  /// Such as "Knock" or "operator+".
  std::string MethodName() const;
  /// The source file, as the compiler was given it.
  std::string_view File() const { return _file; }
  /// The object of an instance method is the first parameter. By-value parameters count as in place.
  const Signature& GetSignature() const { return *_signature; }

  /// Calls on the main thread go to `patch` from now on; null brings the resident body back. The patch
  /// that is replaced may be running.
  void Install(std::shared_ptr<ForeignFunction> patch);
  std::shared_ptr<ForeignFunction> Installed() const;

  bool Diverts() const { return _patched.load(std::memory_order_relaxed) && AppliesHere(); }

  bool Enlist();

 private:
  [[gnu::cold]] bool AppliesHere() const;

  std::atomic<bool> _patched = false;
  const char* _function;
  const char* _file;
  const Signature* _signature;
  PatchSite* _next = nullptr;
};

namespace detail {

template <class Place, class Signature>
struct SiteAt {
  [[gnu::always_inline]] static PatchSite& Get() {
    static_cast<void>(&enlisted);
    return site;
  }

  static inline constinit PatchSite site{Place::Function(), Place::File(), Signature::value};
  static inline const bool enlisted = site.Enlist();
};

template <class R, class... A>
SignatureOf<R, A...> PatchSignature(A&&...);

template <class R, class... A>
[[gnu::cold, gnu::noinline]] R CallPatch(PatchSite& site, A&&... arguments) {
  return CallForeign<R, A...>(*site.Installed(), arguments...);
}

}  // namespace detail
}  // namespace vexa
