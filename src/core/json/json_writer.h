#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/value.h"

namespace vexa {
class ForeignObject;
}

namespace kq {

/// One run of KQJson::Serialize.
class JsonWriter {
 public:
  void Write(const Value& value);
  void Write(const ValueList& list);
  void Write(const ValueMap& map);
  void Write(const Type& type, const void* value);

  std::string Finish() &&;

 private:
  void WriteString(std::string_view text);
  void WriteCollection(const Type& type, const void* collection);
  void WriteForeign(const ForeignObject& object);

  /// Where at least `count` more characters fit. Advance tells how far they were used.
  char* Room(std::size_t count);
  void Advance(const char* end) { _size = end - _text.data(); }
  void Put(char c);
  void Put(std::string_view raw);
  /// Each item is followed by a comma, of which the closing bracket replaces the last.
  void Close(char bracket);

  std::string _text;
  std::size_t _size = 0;
  int _foreignDepth = 0;
};

}  // namespace kq
