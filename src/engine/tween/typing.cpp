/*
 * Cuts rich text for typing by splitting it into pieces, each one tag or one character, of which
 * only characters count. TypedPrefix first copies pieces until the count is used up, then scans
 * the rest just for the closing tags it still owes.
 */
#include "engine/tween/typing.h"

#include <algorithm>
#include <vector>

#include "engine/base/utf16.h"

namespace vexa {
namespace {

/// Takes one tag or one character off the front.
std::string_view TakePiece(std::string_view& text) {
  std::size_t length = 0;
  utf16::Next(text, length);
  // A `<` without a `>` on its line stays a plain character.
  if (text[0] == '<') {
    const std::size_t end = text.find_first_of(">\n");
    if (end != std::string_view::npos && text[end] == '>') length = end + 1;
  }
  const std::string_view piece = text.substr(0, length);
  text.remove_prefix(length);
  return piece;
}

bool IsTag(std::string_view piece) {
  return piece.size() > 1 && piece[0] == '<';
}

std::string_view NameOfTag(std::string_view tag) {
  tag.remove_prefix(tag[1] == '/' ? 2 : 1);
  return tag.substr(0, tag.find_first_of("= >"));
}

}  // namespace

int CountTypedCharacters(std::string_view text) {
  int count = 0;
  while (!text.empty()) count += !IsTag(TakePiece(text));
  return count;
}

std::string TypedPrefix(std::string_view text, int count) {
  if (count >= CountTypedCharacters(text)) return std::string(text);
  std::string typed;
  while (count > 0) {
    const std::string_view piece = TakePiece(text);
    typed += piece;
    count -= !IsTag(piece);
  }

  // Tags opened and closed beyond the cut cancel out; other closing tags are owed.
  // `<b>ab<i>c</i></b>` cut at 1 gives `<b>a</b>`.
  std::vector<std::string_view> openedLater;
  while (!text.empty()) {
    const std::string_view piece = TakePiece(text);
    if (!IsTag(piece)) continue;
    const auto opening = std::find(openedLater.begin(), openedLater.end(), NameOfTag(piece));
    if (piece[1] != '/') {
      openedLater.push_back(NameOfTag(piece));
    } else if (opening != openedLater.end()) {
      openedLater.erase(opening);
    } else {
      typed += piece;
    }
  }
  return typed;
}

}  // namespace vexa
