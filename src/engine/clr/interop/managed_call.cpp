/*
 * Calls a C# method with native arguments. Pass turns each argument into the word that
 * mono_runtime_invoke expects, Invoke runs the method, and TakeBack then carries changes back into
 * the caller's values as the passage's mode demands. Blittable values skip conversion both ways,
 * as C# works on the caller's own storage.
 */
#include "engine/clr/interop/managed_call.h"

namespace vexa::clr {
namespace {

using Passage = CallPlan::Passage;

/// Shows hot code a plain object itself, without a copy.
MonoObject* Lend(Crossing& crossing, const Type& type, void* record) {
  return crossing.realm.proxies.For(Instance::In(type, record), crossing.Lender());
}

/// Hot code may have kept the proxy. If the object can be copied, the proxy goes on with a copy.
void Detach(Crossing& crossing, const Type& type, MonoObject* proxy) {
  Proxies::Plain& lent = crossing.realm.proxies.PlainOf(proxy);
  // Only a proxy still on loan needs this, and only if it shows an object of exactly this type:
  // copying by another type's rules would be wrong.
  if (!type.copy || !lent.lifeline.loan || lent.instance.type != type.Described()) return;
  // The copy is made from the lent object before the assignment drops the loan. The keeper then
  // owns the copy, and the proxy is pointed at it.
  lent.lifeline = {.keeper = CopyToHeap(type, lent.instance.object)};
  lent.instance.object = lent.lifeline.keeper.get();
}

/// What mono_runtime_invoke wants for the argument. `cell` keeps it, and is what a ref points at.
void* Pass(Crossing& crossing, const Passage& passage, void* argument, MonoObject*& cell) {
  cell = nullptr;
  if (!passage.codec) return nullptr;
  const Codec& codec = *passage.codec;
  if (codec.IsBlittable()) return argument;
  if (passage.mode == Passage::Share) return cell = Lend(crossing, codec.Native(), argument);

  cell = codec.Box(crossing, argument);
  // Mono takes a reference as the object pointer itself, and a ref parameter as the address of a
  // variable holding it, here `cell`, which the method may overwrite.
  if (!codec.IsValue()) return passage.mode == Passage::Ref ? static_cast<void*>(&cell) : cell;
  // A value type is passed as the address of its data inside the box, but an Optional goes as the
  // box itself, which may be null.
  return codec.Native().kind == TypeKind::Optional ? cell : mono_object_unbox(cell);
}

void Replace(const Type& type, void* value, void* by) {
  type.destroy(value);
  type.move(value, by);
}

void TakeBack(Crossing& crossing, const Passage& passage, void* argument, MonoObject* cell) {
  // The mode is tested first because a passage without a codec has the default mode In, and its
  // null codec must not be dereferenced.
  if (passage.mode == Passage::In || passage.codec->IsBlittable()) return;
  const Type& type = passage.codec->Native();
  if (passage.mode == Passage::Share) return Detach(crossing, type, cell);

  // When the type is a shared pointer with a copied pointee, the object it points at is changed in
  // place, so other holders see the new value. A null pointer has nothing to update.
  const Type* pointee = CopiedPointee(type);
  if (!pointee) return Replace(type, argument, passage.codec->Unbox(crossing, cell).Data());
  if (const std::shared_ptr<void> target = type.shared->get(argument))
    Replace(*pointee, target.get(), Codec::Of(*pointee).Unbox(crossing, cell).Data());
}

}  // namespace

Passage Passage::Of(const ParameterType& parameter) {
  const Type& type = *parameter.type;
  Passage passage{&Codec::Of(type)};
  // This test comes first, so a plain record changed in place is shared rather than copied out and
  // back. Out is not chosen here.
  if (IsPlainRecord(type) && (parameter.inPlace || parameter.readOnly)) {
    passage.mode = Share;
  } else if (ChangesInPlace(parameter)) {
    passage.mode = NeedsRef(parameter) ? Ref : Refill;
  }
  return passage;
}

CallPlan::CallPlan(const Signature& signature) {
  if (signature.result->kind != TypeKind::Void) result = &Codec::Of(*signature.result);
  for (const ParameterType& parameter : signature.parameters) parameters.push_back(Passage::Of(parameter));
}

void CallManaged(Realm& realm, MonoMethod* method, MonoObject* self, const CallPlan& plan,
                 void* const* arguments, void* result) {
  Crossing crossing(realm);
  const std::size_t count = plan.parameters.size();
  // Both arrays have room for kMaxParameters, which the plan must not exceed. The cells lie on the
  // stack, where the collector leaves the objects they point at in place, so addresses inside
  // boxes stay valid during the call.
  MonoObject* cells[kMaxParameters];
  void* words[kMaxParameters];
  for (std::size_t i = 0; i < count; ++i)
    words[i] = Pass(crossing, plan.parameters[i], arguments[i], cells[i]);

  MonoObject* returned = Invoke(method, self, words);

  for (std::size_t i = 0; i < count; ++i) TakeBack(crossing, plan.parameters[i], arguments[i], cells[i]);
  if (plan.result) plan.result->Unbox(crossing, returned, result);
}

}  // namespace vexa::clr
