// The JSON reader, and the writer on what it reads: whatever is written reads back as the same value.
#include "core/json/kq_json.h"
#include "engine/base/utf16.h"
#include "fuzz/fuzz.h"

namespace {

using namespace kq;

struct Exactness {
  /// Every key and text is UTF-8. The writer mends one that is not, and two keys may then become one.
  bool texts = true;
  /// Reals are written to 15 digits.
  bool reals = true;
};

void Survey(const Value& value, Exactness& exact) {
  const auto text = [&](const std::string& text) { exact.texts &= utf16::Sanitize(text) == text; };
  switch (value.GetKind()) {
    case Value::Kind::Real:
      exact.reals = false;
      break;
    case Value::Kind::Text:
      text(value.AsText());
      break;
    case Value::Kind::List:
      for (const Value& item : value.AsList()) Survey(item, exact);
      break;
    case Value::Kind::Map:
      for (const auto& [key, item] : value.AsMap()) {
        text(key);
        Survey(item, exact);
      }
      break;
    default:
      break;
  }
}

/// What the writer writes is ASCII and reads back; and so does what it writes of that.
std::string RequireWrittenAgain(const Value& value, Value& back) {
  std::string written = KQJson::Serialize(value);
  for (const char c : written) KQ_FUZZ_REQUIRE(static_cast<unsigned char>(c) < 0x80);
  back = KQJson::Deserialize(written);
  return written;
}

}  // namespace

KQ_FUZZER(FuzzJson) {
  Value value;
  try {
    value = KQJson::Deserialize(AsText(input));
  } catch (const FormatError&) {
    return;
  }
  Value back;
  const std::string written = RequireWrittenAgain(value, back);
  Value again;
  const std::string rewritten = RequireWrittenAgain(back, again);
  KQ_FUZZ_REQUIRE(KQJson::Serialize(again) == rewritten);

  Exactness exact;
  Survey(value, exact);
  if (exact.texts) KQ_FUZZ_REQUIRE(rewritten == written);
  if (exact.texts && exact.reals) KQ_FUZZ_REQUIRE(back == value);
}
