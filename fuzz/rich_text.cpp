// The markup of texts. The first byte picks the markup, and whether the rest is UTF-8 or raw UTF-16 units,
// which may be unpaired surrogates.
#include "engine/base/utf16.h"
#include "fuzz/rich_text_check.h"

KQ_FUZZER(FuzzRichText) {
  using namespace vexa;
  if (input.empty()) return;
  const Markup markup = static_cast<Markup>(input[0] % 3);
  const ByteView rest = input.subspan(1);
  std::u16string text;
  if (input[0] & 4) {
    for (std::size_t i = 0; i + 1 < rest.size(); i += 2)
      text.push_back(static_cast<char16_t>(rest[i] | rest[i + 1] << 8));
  } else {
    text = utf16::Decode(AsText(rest));
  }
  kq::fuzz::RequireWellFormed(text, ParseRichText(text, markup));
}
