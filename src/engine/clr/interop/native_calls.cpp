#include "engine/clr/interop/native_calls.h"

#include <fmt/core.h>
#include <mono/metadata/loader.h>

#include <atomic>
#include <cstdarg>
#include <mutex>

#include "engine/base/immortal.h"
#include "engine/base/main_thread.h"
#include "engine/base/text.h"
#include "engine/tween/tween.h"

namespace vexa::clr {
namespace {

using Passage = CallPlan::Passage;

/// `this`, the result and the arguments.
constexpr std::size_t kMaxWords = kMaxParameters + 2;

struct BoundCall {
  const Method* method;
  CallPlan plan;
  /// The codec of `this`, when that is a struct.
  const Codec* structCodec = nullptr;
  /// The result is not returned but becomes the object under construction, which is passed in its place.
  bool fillsShell = false;
  /// A static method whose values are all blittable, so that nothing has to cross.
  bool isDirect = false;
  std::size_t wordCount = 0;
};

/// Binds each call when it is first made, on whichever thread makes it. A call once bound is found without
/// a lock.
class CallTable {
 public:
  const BoundCall& At(std::size_t number) {
    if (number < _count.load(std::memory_order_acquire)) [[likely]] {
      if (const BoundCall* call = _bound[number].load(std::memory_order_acquire)) [[likely]]
        return *call;
    }
    return BindNow(number);
  }

  void BindAll() {
    const std::lock_guard hold(_lock);
    LoadKeys();
    for (std::size_t number = 0; number < _keys.size(); ++number) TryBind(number);
  }

 private:
  [[gnu::noinline]] const BoundCall& BindNow(std::size_t number) {
    const std::lock_guard hold(_lock);
    LoadKeys();
    if (!TryBind(number)) throw Error(fmt::format("this program lacks the member \"{}\"", _keys.at(number)));
    return *_bound[number].load(std::memory_order_relaxed);
  }

  void LoadKeys() {
    if (!_keys.empty()) return;
    const std::string all = TextOf(InvokeStatic(MethodOf(InteropClass("Native"), "Keys")));
    std::vector<std::string> keys;
    for (std::string_view key : text::Split(all, '\n')) keys.emplace_back(key);
    _bound = std::make_unique<std::atomic<const BoundCall*>[]>(keys.size());
    _made.resize(keys.size());
    _keys = std::move(keys);
    _count.store(_keys.size(), std::memory_order_release);
  }

  bool TryBind(std::size_t number) {
    if (_made.at(number)) return true;
    const std::string& key = _keys[number];
    const Class* owner = Registry::Find(key.substr(0, key.find(' ')));
    if (!owner) return false;
    const Offers& offers = OffersOf(*owner);
    const auto found = offers.find(key);
    if (found == offers.end()) return false;
    _made[number] = Bind(*found->second.first, found->second.second);
    _bound[number].store(_made[number].get(), std::memory_order_release);
    return true;
  }

  using Offers = std::unordered_map<std::string, std::pair<const Method*, CallRole>>;

  const Offers& OffersOf(const Class& owner) {
    const auto [entry, isNew] = _offers.try_emplace(&owner);
    Offers& offers = entry->second;
    if (!isNew) return offers;
    ForEachCall(owner, [&](const Method& method, CallRole role) {
      try {
        offers.try_emplace(CallKey(method, role), &method, role);
      } catch (const Inexpressible&) {
        // The generator has left it out, and has said so.
      }
    });
    return offers;
  }

  static std::unique_ptr<BoundCall> Bind(const Method& method, CallRole role) {
    BoundCall call{&method, CallPlan(*method.signature)};
    std::vector<Passage>& passages = call.plan.parameters;
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
      if (method.parameters[i].out && method.signature->parameters[i].inPlace)
        passages[i].mode = Passage::Out;
    }
    const Type* valueType = method.owner->valueType;
    if (valueType && !method.isStatic) call.structCodec = &Codec::Of(*valueType);
    call.fillsShell = role == CallRole::Constructor && !valueType;
    call.isDirect = method.isStatic && (!call.plan.result || call.plan.result->IsBlittable()) &&
                    std::all_of(passages.begin(), passages.end(),
                                [](const Passage& each) { return each.codec->IsBlittable(); });
    call.wordCount = !method.isStatic + (call.plan.result != nullptr) + passages.size();
    return std::make_unique<BoundCall>(std::move(call));
  }

  std::mutex _lock;
  std::atomic<std::size_t> _count = 0;
  std::unique_ptr<std::atomic<const BoundCall*>[]> _bound;
  // The rest is used under the lock.
  std::vector<std::string> _keys;
  std::vector<std::unique_ptr<BoundCall>> _made;
  std::unordered_map<const Class*, Offers> _offers;
};

/// The native values for the slots of a call's arguments.
class Arguments {
 public:
  Arguments(Crossing& crossing, const CallPlan& plan, void* const* slots)
      : _crossing(crossing), _passages(plan.parameters), _slots(slots) {
    for (std::size_t i = 0; i < _passages.size(); ++i) _pointers[i] = Read(i);
  }

  void* const* Pointers() const { return _pointers; }

  void HandBack() const {
    for (std::size_t i = 0; i < _passages.size(); ++i) {
      const auto& [codec, mode] = _passages[i];
      if (codec->IsBlittable()) continue;
      if (mode == Passage::Ref || mode == Passage::Out) codec->Write(_crossing, _pointers[i], _slots[i]);
      if (mode == Passage::Refill && ObjectIn(_slots[i])) {
        static MonoMethod* const refill = BridgeMethod("Refill");
        InvokeStatic(refill, ObjectIn(_slots[i]), codec->Box(_crossing, _pointers[i]));
      }
    }
  }

 private:
  void* Read(std::size_t i) {
    const auto& [codec, mode] = _passages[i];
    if (codec->IsBlittable()) return _slots[i];
    if (mode == Passage::Share) return RecordOf(_crossing, codec->Native(), ObjectIn(_slots[i]));
    _held[i].emplace(mode == Passage::Out ? Any::DefaultOf(codec->Native())
                                          : codec->Read(_crossing, _slots[i]));
    return _held[i]->Data();
  }

  Crossing& _crossing;
  const std::vector<Passage>& _passages;
  void* const* _slots;
  void* _pointers[kMaxParameters];
  std::optional<Any> _held[kMaxParameters];
};

/// A tween that hot code has been given ends with its domain, even if it calls nothing of it.
void ClaimTween(Realm& realm, const Ref<EngineObject>& result) {
  const Ref<Tween> tween = result.As<Tween>();
  if (!tween || realm.proxies.Knows(*tween)) return;
  if (realm.IsDisposed()) return Destroy(tween);
  realm.onDispose.Add(tween.Get(), [tween] { Tween::Kill(tween); });
}

/// `words` are the slot of the result, if there is one, and those of the arguments.
template <class F>
void CallAcross(Crossing& crossing, const CallPlan& plan, void* const* words, bool fillsShell, F invoke) {
  const Arguments arguments(crossing, plan, words + (plan.result != nullptr));
  if (!plan.result) {
    invoke(arguments.Pointers(), nullptr);
    return arguments.HandBack();
  }
  const Type& type = plan.result->Native();
  const Any result = Any::Build(type, [&](void* room) { invoke(arguments.Pointers(), room); });
  arguments.HandBack();
  if (type.kind == TypeKind::Object) {
    Proxies::RequireMainThread();
    ClaimTween(crossing.realm, Type::GetObject(result.Data()));
  }
  if (!fillsShell) {
    plan.result->Write(crossing, result.Data(), words[0]);
  } else if (!ProxyOf(crossing, type, result.Data(), static_cast<MonoObject*>(words[0]))) {
    throw Error(fmt::format("no {} could be made", type.Name()));
  }
}

void CallOn(void* self, Lifeline lifeline, const BoundCall& call, void* const* words) {
  Crossing crossing(Realm::Current(), std::move(lifeline));
  CallAcross(crossing, call.plan, words, call.fillsShell,
             [&](void* const* arguments, void* result) { call.method->Invoke(self, arguments, result); });
}

void CallOnStruct(const BoundCall& call, void* slot, void* const* words) {
  Crossing crossing(Realm::Current());
  Any self = call.structCodec->Read(crossing, slot);
  CallOn(self.Data(), crossing.Lender(), call, words);
  call.structCodec->Write(crossing, self.Data(), slot);
}

MissingObjectError Destroyed(const Method& method) {
  return MissingObjectError(fmt::format("{}: the object has been destroyed", method.FullName()));
}

/// Off the main thread the engine object is looked up only while the method runs, under the lock that keeps
/// it in memory.
void CallOnEngineObjectElsewhere(ObjectId id, const BoundCall& call, void* const* words) {
  const Method& method = *call.method;
  Crossing crossing(Realm::Current(), {.owner = id});
  CallAcross(crossing, call.plan, words, call.fillsShell, [&](void* const* arguments, void* result) {
    const auto held = Objects::LockForAnotherThread();
    EngineObject* object = id.Find();
    if (!object) throw Destroyed(method);
    method.Invoke(method.owner->fromEngine(object), arguments, result);
  });
}

void Dispatch(const BoundCall& call, void* const* words) {
  const Method& method = *call.method;
  if (method.isStatic) return CallOn(nullptr, {}, call, words);
  if (call.structCodec) return CallOnStruct(call, words[0], words + 1);

  auto* proxy = static_cast<MonoObject*>(words[0]);
  if (method.owner->category == Class::Category::Plain) {
    const Proxies::Plain& plain = Realm::Current().proxies.PlainOf(proxy);
    return CallOn(plain.instance.As(*method.owner), plain.lifeline, call, words + 1);
  }
  const ObjectId id = Proxies::EngineObjectOf(proxy);
  if (!OnMainThread()) return CallOnEngineObjectElsewhere(id, call, words + 1);
  if (!id.Find()) throw Destroyed(method);
  CallOn(method.owner->fromEngine(id.Find()), {.owner = id}, call, words + 1);
}

void RequireMainThread() {
  if (!OnMainThread()) [[unlikely]]
    throw Error("resident code can only be called on the main thread");
}

CallTable& Table() {
  static CallTable& table = Immortal<CallTable>();
  return table;
}

/// Inlined, so that the most frequent calls cost no more than the table's look-up.
[[gnu::always_inline]] inline void Make(const BoundCall& call, va_list rest) {
  void* words[kMaxWords];
  for (std::size_t i = 0; i < call.wordCount; ++i) words[i] = va_arg(rest, void*);
  if (call.isDirect) {
    call.method->Invoke(nullptr, words + (call.plan.result != nullptr), words[0]);
  } else {
    Dispatch(call, words);
  }
}

// An exception must not unwind through C# frames, so each of the internal calls catches everything.

void Call(std::int32_t number, ...) {
  va_list rest;
  va_start(rest, number);
  try {
    RequireMainThread();
    Make(Table().At(number), rest);
  } catch (...) {
    PassOnCurrentException();
  }
  va_end(rest);
}

/// What the generator has made of a member that runs on any thread.
void CallOnAnyThread(std::int32_t number, ...) {
  va_list rest;
  va_start(rest, number);
  // It lasts until the exception has been passed on, which may need the realm.
  std::optional<ThreadVisit> visit;
  try {
    if (!OnMainThread()) visit.emplace();
    const BoundCall& call = Table().At(number);
    // The same number reached through reflection.
    if (!call.method->anyThread) RequireMainThread();
    Make(call, rest);
  } catch (...) {
    PassOnCurrentException();
  }
  va_end(rest);
}

void CallBack(MonoObject* proxy, ...) {
  va_list rest;
  va_start(rest, proxy);
  try {
    RequireMainThread();
    const Proxies::Plain& plain = Realm::Current().proxies.PlainOf(proxy);
    Crossing crossing(Realm::Current(), plain.lifeline);
    const auto& [callback, plan] = *static_cast<const NativeCallback*>(plain.instance.object);
    void* words[kMaxWords];
    for (std::size_t i = 0; i < plan->parameters.size() + (plan->result != nullptr); ++i)
      words[i] = va_arg(rest, void*);
    CallAcross(crossing, *plan, words, false, [&callback = callback](void* const* arguments, void* result) {
      callback.GetType()->delegate->invoke(callback.Data(), arguments, result);
    });
  } catch (...) {
    PassOnCurrentException();
  }
  va_end(rest);
}

std::int32_t Exists(MonoObject* proxy) {
  try {
    RequireMainThread();
    return Proxies::EngineObjectOf(proxy).Find() != nullptr;
  } catch (...) {
    PassOnCurrentException();
    return false;
  }
}

}  // namespace

void RegisterNativeCalls() {
  // Without a signature, a name serves all of its overloads.
  mono_add_internal_call("Vexa.Interop.Native::Call", reinterpret_cast<const void*>(Call));
  mono_add_internal_call("Vexa.Interop.Native::CallOnAnyThread",
                         reinterpret_cast<const void*>(CallOnAnyThread));
  mono_add_internal_call("Vexa.Interop.Native::CallBack", reinterpret_cast<const void*>(CallBack));
  mono_add_internal_call("Vexa.Interop.Native::Exists", reinterpret_cast<const void*>(Exists));
}

void BindAllNativeCalls() {
  Table().BindAll();
}

}  // namespace vexa::clr
