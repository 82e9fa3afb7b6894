#pragma once

#include <vector>

#include "engine/clr/interop/realm.h"

namespace vexa::clr {

/// The state of one call while its values cross.
class Crossing {
 public:
  /// For a call into hot code: pointers that it is lent are good until the crossing ends.
  explicit Crossing(Realm& realm) : realm(realm) {}
  /// For a call out of hot code: pointers that come back are good while `lender` holds.
  Crossing(Realm& realm, Lifeline lender) : realm(realm), _lender(std::move(lender)) {}

  const Lifeline& Lender();
  /// Whoever keeps this makes the loans last. Null when nothing was lent.
  const std::shared_ptr<void>& Loan() const { return _loan; }

  Realm& realm;
  /// How far into a nested value the crossing is.
  int depth = 0;

 private:
  std::optional<Lifeline> _lender;
  std::shared_ptr<void> _loan;
};

/// Carries the values of one native type to and from C#.
///
/// A slot is where C# keeps a value: a variable, a field, an array item. For a value type it holds the
/// value itself, otherwise a reference.
class Codec {
 public:
  /// Throws an Inexpressible for a type that cannot cross.
  static const Codec& Of(const Type& type);

  Codec(const Type& type, MonoClass* managed);
  virtual ~Codec() = default;

  const Type& Native() const { return _type; }
  MonoClass* Managed() const { return _managed; }
  bool IsValue() const { return _isValue; }
  std::size_t SlotSize() const { return _slotSize; }
  /// Both sides have the same bytes, so a slot can serve as the native value.
  bool IsBlittable() const { return _isBlittable; }

  /// Constructs the native value in `room`.
  virtual void Read(Crossing& crossing, const void* slot, void* room) const = 0;
  /// A value that cannot be copied is moved from.
  virtual void Write(Crossing& crossing, const void* value, void* slot) const = 0;

  Any Read(Crossing& crossing, const void* slot) const;
  MonoObject* Box(Crossing& crossing, const void* value) const;
  /// `object` is null or of the managed class.
  void Unbox(Crossing& crossing, MonoObject* object, void* room) const;
  Any Unbox(Crossing& crossing, MonoObject* object) const;

 protected:
  bool _isBlittable = false;

 private:
  const Type& _type;
  MonoClass* _managed;
  bool _isValue;
  std::size_t _slotSize;
};

/// The codec of a type that is a class in C#.
class ReferenceCodec : public Codec {
 public:
  using Codec::Codec;

  void Read(Crossing& crossing, const void* slot, void* room) const final;
  void Write(Crossing& crossing, const void* value, void* slot) const final;

 protected:
  virtual MonoObject* ToManaged(Crossing& crossing, const void* value) const = 0;
  virtual void FromManaged(Crossing& crossing, MonoObject* object, void* room) const = 0;
};

inline MonoObject* ObjectIn(const void* slot) {
  return *static_cast<MonoObject* const*>(slot);
}

// Anything, as C#'s `object`.
MonoObject* ToManaged(Crossing& crossing, const Any& value);
Any FromManaged(Crossing& crossing, MonoObject* object);

/// Moves or copies a value to the heap.
std::shared_ptr<void> MoveToHeap(const Type& type, void* value);
std::shared_ptr<void> CopyToHeap(const Type& type, const void* value);

/// The object behind the proxy, as the class of `type`. Throws for null.
void* RecordOf(Crossing& crossing, const Type& type, MonoObject* proxy);
/// The proxy of an Object, a Shared or a plain Record, which is copied. `shell` is as for Proxies::For.
MonoObject* ProxyOf(Crossing& crossing, const Type& type, const void* value, MonoObject* shell = nullptr);

// Codec::Of picks among these, each of which is in the file of its topic.
std::unique_ptr<Codec> MakeScalarCodec(const Type& type);
std::unique_ptr<Codec> MakeCollectionCodec(const Type& type);
std::unique_ptr<Codec> MakeDynamicCodec(const Type& type);
std::unique_ptr<Codec> MakeObjectCodec(const Type& type);
std::unique_ptr<Codec> MakeCallbackCodec(const Type& type);
std::unique_ptr<Codec> MakeRoutineCodec();

}  // namespace vexa::clr
