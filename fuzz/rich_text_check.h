#pragma once

#include "engine/ui/text/rich_text.h"
#include "fuzz/fuzz.h"

namespace kq::fuzz {

/// What every parse of rich text promises: its runs cover the text in order, and its links lie inside it.
inline void RequireWellFormed(std::u16string_view text, const vexa::RichText& rich) {
  int at = 0;
  for (const vexa::TextRun& run : rich.runs) {
    KQ_FUZZ_REQUIRE(run.start == at && run.end > run.start);
    at = run.end;
  }
  KQ_FUZZ_REQUIRE(at == static_cast<int>(text.size()));
  for (const vexa::TextLinkRange& link : rich.links)
    KQ_FUZZ_REQUIRE(0 <= link.start && link.start <= link.end && link.end <= at);
}

}  // namespace kq::fuzz
