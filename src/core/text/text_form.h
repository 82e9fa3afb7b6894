#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/kq.h"
#include "engine/base/value.h"

// The text form of a value: what hot code's ToString gives under the invariant culture.
namespace kq {

constexpr std::size_t kLongestNumberText = 32;

/// At most 15 significant digits for a double and 7 for a float: "3", "0.1", "1E+20", "NaN", "-Infinity".
std::string TextOfReal(double number);
std::string TextOfReal(float number);
/// The same into kLongestNumberText characters of room. Returns the end.
char* WriteReal(char* out, double number);

/// Null is empty, booleans are "True" and "False", and lists and maps are their JSON.
std::string TextOf(const Value& value);

/// The same for any type. An enumerator is its name, a struct "(1, 2)", an engine object "name (Class)".
std::string TextOf(const Type& type, const void* value);
std::string TextOfAny(const Any& value);

/// Looks through Any, optional values and shared collections. No type means null or a missing object.
std::pair<const Type*, const void*> Unwrap(const Type& type, const void* value);

/// The number in a text, which may have white space around it. Each throws a FormatError.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

}  // namespace kq
