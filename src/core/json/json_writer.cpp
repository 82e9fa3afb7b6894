#include "core/json/json_writer.h"

#include <array>
#include <charconv>

#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "engine/base/registry/foreign_object.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

constexpr std::size_t kLongestEscape = 6;

/// For each byte, 0 when it stands for itself, otherwise the letter after the backslash.
constexpr std::array<char, 256> kEscapeLetters = [] {
  std::array<char, 256> letters{};
  for (int c = 0; c < 256; ++c) letters[c] = c >= 0x20 && c <= 0x7E ? 0 : 'u';
  for (const char* pair : {"\bb", "\tt", "\nn", "\ff", "\rr", "\"\"", "\\\\"}) letters[pair[0]] = pair[1];
  return letters;
}();

char* PutCodeUnit(char* out, char32_t unit) {
  constexpr char digits[] = "0123456789abcdef";
  *out++ = '\\';
  *out++ = 'u';
  for (const int shift : {12, 8, 4, 0}) *out++ = digits[unit >> shift & 15];
  return out;
}

char* PutCodePoint(char* out, char32_t c) {
  if (c < 0x10000) return PutCodeUnit(out, c);
  return PutCodeUnit(PutCodeUnit(out, utf16::HighSurrogateOf(c)), utf16::LowSurrogateOf(c));
}

}  // namespace

inline char* JsonWriter::Room(std::size_t count) {
  // Growing by little more than is needed touches no memory that the text will not fill.
  if (_text.size() - _size < count) _text.resize(_size + count + std::min<std::size_t>(_size + 64, 16384));
  return _text.data() + _size;
}

inline void JsonWriter::Put(char c) {
  *Room(1) = c;
  ++_size;
}

inline void JsonWriter::Put(std::string_view raw) {
  Advance(std::copy(raw.begin(), raw.end(), Room(raw.size())));
}

inline void JsonWriter::Close(char bracket) {
  if (_text[_size - 1] == ',') --_size;
  Put(bracket);
}

std::string JsonWriter::Finish() && {
  _text.resize(_size);
  return std::move(_text);
}

void JsonWriter::WriteString(std::string_view text) {
  char* out = Room(text.size() * kLongestEscape + 2);
  *out++ = '"';
  for (std::size_t at = 0; at < text.size();) {
    const char letter = kEscapeLetters[static_cast<unsigned char>(text[at])];
    if (letter == 0) {
      *out++ = text[at++];
    } else if (letter == 'u') {
      out = PutCodePoint(out, utf16::Next(text, at));
    } else {
      *out++ = '\\';
      *out++ = letter;
      ++at;
    }
  }
  *out++ = '"';
  Advance(out);
}

void JsonWriter::Write(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return Put("null");
    case Value::Kind::Bool:
      return Put(value.AsBool() ? "true" : "false");
    case Value::Kind::Integer: {
      char* out = Room(kLongestNumberText);
      return Advance(std::to_chars(out, out + kLongestNumberText, value.AsInteger()).ptr);
    }
    case Value::Kind::Real:
      return Advance(WriteReal(Room(kLongestNumberText), value.AsReal()));
    case Value::Kind::Text:
      return WriteString(value.AsText());
    case Value::Kind::List:
      return Write(value.AsList());
    case Value::Kind::Map:
      return Write(value.AsMap());
  }
}

void JsonWriter::Write(const ValueList& list) {
  Put('[');
  for (const Value& item : list) {
    Write(item);
    Put(',');
  }
  Close(']');
}

void JsonWriter::Write(const ValueMap& map) {
  Put('{');
  for (const auto& [name, member] : map) {
    WriteString(name);
    Put(':');
    Write(member);
    Put(',');
  }
  Close('}');
}

void JsonWriter::WriteCollection(const Type& type, const void* collection) {
  Put(type.key ? '{' : '[');
  type.collection->forEach(collection, [&](const void* key, const void* element) {
    if (key) {
      WriteString(TextOf(*type.key, key));
      Put(':');
    }
    Write(*type.element, element);
    Put(',');
  });
  Close(type.key ? '}' : ']');
}

void JsonWriter::WriteForeign(const ForeignObject& object) {
  using Contents = ForeignObject::Contents;
  const auto [kind, items] = object.Open();
  if (kind == Contents::Other) return WriteString(object.ToString());
  if (kind == Contents::Number) return Put(object.ToString());

  if (++_foreignDepth > KQJson::kDeepestNesting) {
    throw ArgumentError("the value contains itself, or is nested too deeply");
  }
  const bool isMap = kind == Contents::Map;
  Put(isMap ? '{' : '[');
  for (std::size_t i = 0; i < items.size(); ++i) {
    Write(TypeOf<Any>(), &items[i]);
    Put(isMap && i % 2 == 0 ? ':' : ',');
  }
  Close(isMap ? '}' : ']');
  --_foreignDepth;
}

void JsonWriter::Write(const Type& outerType, const void* outer) {
  const auto [type, value] = Unwrap(outerType, outer);
  if (!type) return Put("null");
  using Foreign = std::shared_ptr<ForeignObject>;
  if (type == &TypeOf<Foreign>()) return WriteForeign(**static_cast<const Foreign*>(value));
  switch (type->kind) {
    case TypeKind::Value:
      return Write(*static_cast<const Value*>(value));
    case TypeKind::Bool:
      return Write(Value(*static_cast<const bool*>(value)));
    case TypeKind::Signed:
    case TypeKind::Unsigned:
    case TypeKind::Real:
      return Put(TextOf(*type, value));
    case TypeKind::Bytes: {
      const Bytes& bytes = *static_cast<const Bytes*>(value);
      return Write(ValueList(bytes.begin(), bytes.end()));
    }
    case TypeKind::List:
    case TypeKind::Map:
      return WriteCollection(*type, value);
    default:
      return WriteString(TextOf(*type, value));
  }
}

}  // namespace kq
