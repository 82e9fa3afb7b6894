#include "core/json/json_reader.h"

#include <array>

#include "core/json/kq_json.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

class CharacterSet {
 public:
  constexpr explicit CharacterSet(std::string_view members) {
    for (const char c : members) _has[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Has(char c) const { return _has[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> _has{};
};

constexpr CharacterSet kWhiteSpace(" \t\n\r");
constexpr CharacterSet kWordBreak(" \t\n\r{}[],:\"");
constexpr CharacterSet kStringBreak("\"\\");

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void Refuse(const char* problem) {
  throw FormatError(std::string("JSON: ") + problem);
}

char32_t HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  const int lower = c | 0x20;
  if (lower < 'a' || lower > 'f') Refuse("a \\u escape needs four hexadecimal digits");
  return lower - 'a' + 10;
}

class Nesting {
 public:
  explicit Nesting(int& depth) : _depth(depth) {
    if (++_depth > KQJson::kDeepestNesting) Refuse("the nesting is too deep");
  }
  ~Nesting() { --_depth; }

 private:
  int& _depth;
};

}  // namespace

Value JsonReader::Read() {
  return ReadValue(NextToken(), nullptr);
}

inline void JsonReader::RequireMore(std::ptrdiff_t count) const {
  if (_end - _at < count) Refuse("the text ends too early");
}

inline JsonReader::Token JsonReader::NextToken() {
  RequireMore();
  while (kWhiteSpace.Has(*_at)) {
    if (++_at == _end) return Token::None;
  }
  switch (*_at) {
    case '"':
      return Token::String;
    case ':':
      return Token::Colon;
    case '{':
      return Token::CurlyOpen;
    case '[':
      return Token::SquaredOpen;
    case ',':
      ++_at;
      return Token::Comma;
    case '}':
      ++_at;
      return Token::CurlyClose;
    case ']':
      ++_at;
      return Token::SquaredClose;
    default:
      return *_at == '-' || IsDigit(*_at) ? Token::Number : LiteralToken();
  }
}

JsonReader::Token JsonReader::LiteralToken() {
  const std::string_view word = ReadWord();
  if (word == "true") return Token::True;
  if (word == "false") return Token::False;
  return word == "null" ? Token::Null : Token::None;
}

inline std::string_view JsonReader::ReadWord() {
  const char* start = _at;
  _at = std::find_if(_at, _end, [](char c) { return kWordBreak.Has(c); });
  return {start, _at};
}

Value JsonReader::ReadValue(Token token, const Value* like) {
  switch (token) {
    case Token::String:
      return ReadString();
    case Token::Number:
      return ReadNumber();
    case Token::CurlyOpen:
      return ReadObject(like);
    case Token::SquaredOpen:
      return ReadArray();
    case Token::True:
      return true;
    case Token::False:
      return false;
    default:
      return {};
  }
}

Value JsonReader::ReadObject(const Value* like) {
  const Nesting nesting(_depth);
  ++_at;
  ValueMap members;
  if (like && like->IsMap()) members.reserve(like->AsMap().size());
  for (;;) {
    const Token token = NextToken();
    if (token == Token::Comma) continue;
    if (token == Token::CurlyClose) return members;
    if (token == Token::None) return {};

    std::string name(ReadString());
    if (NextToken() != Token::Colon) return {};
    ++_at;
    const Value* previous = members.empty() ? nullptr : &std::prev(members.end())->second;
    members.Set(std::move(name), ReadValue(NextToken(), previous));
  }
}

Value JsonReader::ReadArray() {
  const Nesting nesting(_depth);
  ++_at;
  ValueList items;
  for (;;) {
    const Token token = NextToken();
    if (token == Token::Comma) continue;
    if (token == Token::SquaredClose) return items;
    if (token == Token::None || token == Token::Colon) return {};
    items.push_back(ReadValue(token, items.empty() ? nullptr : &items.back()));
  }
}

Value JsonReader::ReadNumber() {
  const std::string_view word = ReadWord();
  if (const auto integer = text::Parse<std::int64_t>(word)) return *integer;
  // The test of the last character keeps "-inf" and "-nan" from counting as numbers.
  if (IsDigit(word.back()) || word.back() == '.') {
    if (const auto real = text::Parse<double>(word)) return *real;
  }
  return text::Contains(word, ".") ? Value(0.0) : Value(0);
}

inline std::string_view JsonReader::ReadString() {
  RequireMore();
  if (*_at == '"') {
    ++_at;
  } else {
    std::size_t length = 0;
    utf16::Next({_at, _end}, length);
    _at += length;
  }
  const char* start = _at;
  _at = std::find_if(_at, _end, [](char c) { return kStringBreak.Has(c); });
  if (_at != _end && *_at == '"') return {start, _at++};
  _unescaped.assign(start, _at);
  return ReadRestOfEscapedString();
}

std::string_view JsonReader::ReadRestOfEscapedString() {
  while (_at != _end) {
    const char c = *_at++;
    if (c == '"') break;
    if (c != '\\') {
      _unescaped += c;
    } else if (_at != _end) {
      ReadEscape();
    }
  }
  return _unescaped;
}

void JsonReader::ReadEscape() {
  if (*_at == 'u') {
    RequireMore(5);
    utf16::Append(_unescaped,
                  HexDigit(_at[1]) << 12 | HexDigit(_at[2]) << 8 | HexDigit(_at[3]) << 4 | HexDigit(_at[4]));
    _at += 5;
    return;
  }
  constexpr std::string_view kEscapes = "\"\\/bfnrt";
  constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
  if (const std::size_t known = kEscapes.find(*_at); known != std::string_view::npos) {
    _unescaped += kMeanings[known];
  }
  std::size_t length = 0;
  utf16::Next({_at, _end}, length);
  _at += length;
}

}  // namespace kq
