#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/value.h"

namespace kq {

/// One run of KQJson::Deserialize.
class JsonReader {
 public:
  explicit JsonReader(std::string_view json) : _at(json.data()), _end(json.data() + json.size()) {}

  Value Read();

 private:
  enum class Token {
    None,
    CurlyOpen,
    CurlyClose,
    SquaredOpen,
    SquaredClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null,
  };

  /// Takes closing brackets, commas and words; leaves the first character of any other token unread.
  Token NextToken();
  Token LiteralToken();
  std::string_view ReadWord();

  /// `like` is the value before this one in its collection, which in a table tells the size of a row.
  Value ReadValue(Token token, const Value* like);
  Value ReadObject(const Value* like);
  Value ReadArray();
  Value ReadNumber();

  /// Takes whatever comes first for the opening quote. The result is good until the next call.
  std::string_view ReadString();
  std::string_view ReadRestOfEscapedString();
  void ReadEscape();
  void RequireMore(std::ptrdiff_t count = 1) const;

  const char* _at;
  const char* _end;
  int _depth = 0;
  std::string _unescaped;
};

}  // namespace kq
