/*
 * Tests the dynamic Value, the insertion-ordered map, and the UTF-16 view of UTF-8 text. The
 * UTF-16 functions count and cut in code units, so a cut may leave half of a surrogate pair, which
 * is kept as three bytes until Sanitize joins it with its other half or replaces it.
 */
#include "engine/base/value.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/utf16.h"

namespace vexa {
namespace {

TEST(OrderedMap, KeepsItsOrderAndFindsEveryKeyAtEverySize) {
  OrderedMap<std::string, int> map;
  for (int size = 1; size <= 300; ++size) {
    map[std::to_string(-size)] = size;
    // Setting an existing key must neither move it to the end nor add an entry, or the ascending
    // count below would break.
    map.Set("-1", 1);
    const OrderedMap<std::string, int> copy = map;
    int expected = 0;
    for (const auto& [key, value] : map) {
      ASSERT_EQ(value, ++expected);
      ASSERT_EQ(*copy.Find(key), value);
      ASSERT_EQ(map.Find(key), &value);
    }
    ASSERT_EQ(expected, size);
    ASSERT_FALSE(map.Contains("absent"));
  }
  // Erasing from the front shifts the position of all that remain, and the last key must still be
  // found.
  for (int erased = 1; erased < 300; ++erased) {
    ASSERT_TRUE(map.Erase(std::to_string(-erased)));
    ASSERT_FALSE(map.Contains(std::to_string(-erased)));
    ASSERT_EQ(*map.Find("-300"), 300);
  }
}

TEST(Value, TakesOneOfItsOwnMembers) {
  Value value = ValueMap{{"inner", ValueList{std::string(40, 'x'), 2}}};
  // The source lives inside the target, so the target's old content must not be freed before the
  // source has been taken.
  value = std::move(value.AsMap()["inner"]);
  value = value.AsList()[0];
  EXPECT_EQ(value, Value(std::string(40, 'x')));
}

TEST(Value, KindsAreNotConfused) {
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value(true));
  EXPECT_EQ(Value(3).AsReal(), 3.0);
  EXPECT_THROW(Value(3.0).AsInteger(), ArgumentError);
  EXPECT_TRUE(Value("text").Get("a").Get("b").IsNull());
}

TEST(Utf16, CountsAndCutsCodeUnits) {
  const std::string text = "a\u4e2d\U0001F600z";
  EXPECT_EQ(utf16::Decode(text), u"a\u4e2d\U0001F600z");
  EXPECT_EQ(utf16::Length(text), 5u);
  // The emoji is units 2 and 3 of five, so a prefix of 3 ends with its high half and the substring
  // from 3 starts with its low half.
  EXPECT_EQ(utf16::Prefix(text, 3), "a\u4e2d\xED\xA0\xBD");
  EXPECT_EQ(utf16::Substring(text, 3), "\xED\xB8\x80z");
  EXPECT_EQ(utf16::Substring(text, 9), "");
  EXPECT_EQ(utf16::Sanitize(utf16::Prefix(text, 3) + utf16::Substring(text, 3)), text);
  EXPECT_EQ(utf16::Sanitize(utf16::Prefix(text, 3)), "a\u4e2d\uFFFD");
}

TEST(Utf16, EveryUnitSurvivesARoundTripAlone) {
  // The counter is wider than a unit; a 16-bit one would wrap after 0xFFFF and never end the loop.
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    // The letters on both sides keep a surrogate from finding a partner.
    const std::u16string units{u'x', static_cast<char16_t>(unit), u'y'};
    ASSERT_EQ(utf16::Decode(utf16::Encode(units)), units) << static_cast<int>(unit);
  }
}

TEST(Utf16, EachStrayByteIsOneReplacement) {
  // Overlong forms and values above U+10FFFF are rejected byte by byte, so the last case gives
  // four replacements. The z after a broken start survives.
  const std::pair<std::string_view, std::u16string_view> cases[] = {
      {"\x80", u"\uFFFD"},
      {"\xE4\xB8", u"\uFFFD\uFFFD"},
      {"\xE4z", u"\uFFFDz"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [bytes, units] : cases)
    EXPECT_TRUE(utf16::Decode(bytes) == units) << testing::PrintToString(bytes);
}

}  // namespace
}  // namespace vexa
