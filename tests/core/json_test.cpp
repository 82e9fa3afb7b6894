/*
 * Fixes the behaviour of the JSON reader and writer through tables of input and expected result,
 * and through random input. The reader forgives much broken text and throws FormatError for the
 * rest, so the tables record which mistake has which outcome. Structure is compared in serialised
 * form, which makes those cases depend on the writer too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "core/json/kq_json.h"
#include "core/settings/build_settings.h"
#include "engine/base/math/vector.h"

namespace kq {
namespace {

TEST(Json, ReadsNumbersByTheirWholeWord) {
  // A word that is not a number as a whole counts as zero instead of its valid start: 12abc gives
  // 0, not 12. 9223372036854775808 is one more than INT64_MAX and so becomes a double.
  const std::pair<const char*, Value> cases[] = {
      {"42 43", 42},   {"007", 7},        {"-0", 0},       {"-9223372036854775808", INT64_MIN},
      {"1.5", 1.5},    {"1.0e3", 1000.0}, {"1e3", 1000.0}, {"9223372036854775808", 0x1p63},
      {"1E+20", 1e20}, {"1E-05", 1e-5},   {"12abc", 0},    {"1.2.3", 0.0},
      {"-", 0},        {"--1", 0},        {"1e", 0},       {"-Infinity", 0},
      {"0x10", 0},     {"1.0e999", 0.0},  {"2.", 2.0},
  };
  for (const auto& [json, value] : cases) EXPECT_EQ(KQJson::Deserialize(json), value) << json;
}

TEST(Json, ReadsStrings) {
  // An unknown escape vanishes together with its character, so \x and \中 leave only abc. A lone
  // surrogate half is kept as its three bytes ED A0 BD.
  const std::pair<const char*, const char*> cases[] = {
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("a\u4E2d\u00e9é\u0041")", "a中ééA"},
      {R"("\ud83d\ude00")", "😀"},
      {R"("\ud83d!")", "\xED\xA0\xBD!"},
      {R"("a\xb\中c")", "abc"},
      {"\"raw\nline\"", "raw\nline"},
      {R"("never closed)", "never closed"},
      {R"("ends\)", "ends"},
  };
  for (auto [json, text] : cases) EXPECT_EQ(KQJson::Deserialize(json), Value(text)) << json;
}

TEST(Json, IsLenientAboutStructure) {
  // A bad value becomes null within an object but turns a whole array into null: compare the rows
  // with nope. In [{"a" 1}] the object ends as null at the missing colon, and the array reads on
  // with 1 and the stray brace, which adds another null.
  const std::pair<const char*, const char*> cases[] = {
      {" ", "null"},
      {"True", "null"},
      {"[true,false,null] ignored", "[true,false,null]"},
      {R"({,"a":1,,"b":2,})", R"({"a":1,"b":2})"},
      {"[1,,2 3]", "[1,2,3]"},
      {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
      {"{a:1}", "null"},
      {R"({1a":2})", R"({"a":2})"},
      {R"([{"a" 1}])", "[null,1,null]"},
      {R"({"a":}})", R"({"a":null})"},
      {R"({"a":nope,"b":1})", R"({"a":null,"b":1})"},
      {"[1,nope]", "null"},
      {"[1:2]", "null"},
      {"[1 ", "null"},
      // Rows that begin like the one before them.
      {R"([{"a":1,"b":2},{"a":3},{"a":4,"b":5,"a":6},{"b":7,"b":8},{}])",
       R"([{"a":1,"b":2},{"a":3},{"a":6,"b":5},{"b":8},{}])"},
  };
  for (auto [json, compact] : cases) EXPECT_EQ(KQJson::Serialize(KQJson::Deserialize(json)), compact) << json;
}

TEST(Json, RefusesTextThatEndsEarlyOrNestsTooDeeply) {
  for (const char* json :
       {"", "[", "[1", "{", R"({"a")", R"({"a":)", R"({"a":})", R"("\u12)", R"("\u12g4")"}) {
    EXPECT_THROW(KQJson::Deserialize(json), FormatError) << json;
  }
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_EQ(KQJson::Serialize(KQJson::Deserialize(nested(512))), nested(512));
  EXPECT_THROW(KQJson::Deserialize(nested(513)), FormatError);
}

TEST(Json, WritesWhatPeersExpect) {
  const std::pair<Value, const char*> cases[] = {
      {3.0, "3"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {-1234.5, "-1234.5"},
      {1.0 / 3, "0.333333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {-1.5e300, "-1.5E+300"},
      {NAN, "NaN"},
      {-INFINITY, "-Infinity"},
      {INT64_MIN, "-9223372036854775808"},
      {"é\t/\"\\\x7f\x01😀中", R"("\u00e9\t/\"\\\u007f\u0001\ud83d\ude00\u4e2d")"},
      {"\xED\xA0\xBD\xFF", R"("\ud83d\ufffd")"},
      {ValueMap{{"z", ValueList{}}, {"a", ValueMap{}}, {",", ValueList{","}}},
       R"({"z":[],"a":{},",":[","]})"},
  };
  for (const auto& [value, json] : cases) EXPECT_EQ(KQJson::Serialize(value), json);
}

TEST(Json, WritesOtherTypesByTheirTextForm) {
  const std::vector<Any> items = {
      0.1f,     12345678.0f,      u'x',   KQOSPlatform::IOS, UINT64_MAX, std::map<int, bool>{{1, true}},
      Bytes{7}, Vector2{1, 0.5f}, nullptr};
  EXPECT_EQ(KQJson::SerializeAny(items),
            R"j([0.1,1.234568E+07,"x","IOS",18446744073709551615,{"1":true},[7],"(1, 0.5)",null])j");
}

TEST(Json, SurvivesNoiseAndReadsBackWhatItMadeOfIt) {
  // The last piece states its length because a plain "\0" literal would convert to an empty view.
  const std::string_view pieces[] = {"{", "}", "[", "]",   ",",    ":",    "\"", "\\",   "\\u",  "\"k\":",
                                     " ", "1", "-", ".5e", "true", "d83d", "中", "\xE4", "null", {"\0", 1}};
  std::mt19937 random(1);
  for (int round = 0; round < 20000; ++round) {
    std::string noise;
    for (unsigned count = random() % 16; count > 0; --count) noise += pieces[random() % std::size(pieces)];
    // A buffer of the exact size lets the sanitiser see a read past the end.
    const std::vector<char> exact(noise.begin(), noise.end());
    std::string written;
    try {
      written = KQJson::Serialize(KQJson::Deserialize({exact.data(), exact.size()}));
    } catch (const FormatError&) {
      continue;
    }
    // Noise need not survive unchanged, so the comparison starts from the first output. This read
    // is outside the try, so a FormatError here fails the test.
    ASSERT_EQ(KQJson::Serialize(KQJson::Deserialize(written)), written) << noise;
  }
}

}  // namespace
}  // namespace kq
