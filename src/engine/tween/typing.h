#pragma once

#include <string>
#include <string_view>

// Rich text as it is typed out. A tag is whatever stands between "<" and the next ">" on its line.
namespace vexa {

/// The code points outside tags.
int CountTypedCharacters(std::string_view text);

/// The first `count` of them with their tags, followed by the closing tags of those that are still open.
std::string TypedPrefix(std::string_view text, int count);

}  // namespace vexa
