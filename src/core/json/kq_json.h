#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"
#include "engine/base/value.h"

namespace kq {

/// The one JSON reader and writer. Peers and stored files rely on every detail of both. Any thread.
class KQJson {
 public:
  KQJson() = delete;

  static constexpr int kDeepestNesting = 512;

  /// Reads the first value of the text, and is lenient: what it cannot understand becomes null or 0.
  /// Throws a FormatError when the text ends too early, for a bad \u escape and for too deep a nesting.
  static Value Deserialize(std::string_view json);

  /// Compact and pure ASCII, with the members of a map in their order and reals cut to 15 digits.
  static std::string Serialize(const Value& obj);
  // These spare the copy into a Value.
  static std::string Serialize(const ValueMap& obj);
  static std::string Serialize(const ValueList& obj);

  /// Also writes what a Value cannot hold: floats with 7 digits, maps with keys of any type, and
  /// everything else as the string of its text form.
  static std::string SerializeAny(const Any& obj);

 private:
  static std::string Serialize(const Type& type, const void* obj);
};

}  // namespace kq
