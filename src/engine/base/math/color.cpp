/*
 * Converts colours to and from text. Names are looked up in a table and parsed again as hex, so
 * both forms share one path through digits and bytes to Color.
 */
#include "engine/base/math/color.h"

#include "engine/base/bytes.h"
#include "engine/base/text.h"

namespace vexa {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "#00ffff"},    {"black", "#000000"},     {"blue", "#0000ff"},    {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},    {"darkblue", "#00008b"},  {"fuchsia", "#ff00ff"}, {"gray", "#808080"},
    {"green", "#008000"},   {"grey", "#808080"},      {"lime", "#00ff00"},    {"lightblue", "#add8e6"},
    {"magenta", "#ff00ff"}, {"maroon", "#800000"},    {"navy", "#000080"},    {"olive", "#808000"},
    {"orange", "#ffa500"},  {"purple", "#800080"},    {"red", "#ff0000"},     {"silver", "#c0c0c0"},
    {"teal", "#008080"},    {"transparent", "#0000"}, {"white", "#ffffff"},   {"yellow", "#ffff00"},
};

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view html) {
  if (!html.starts_with('#')) {
    const std::string lower = text::Lower(html);
    for (const auto& [name, hex] : kNamedColors) {
      // The names are lower case, hence the lowered input; the hex begins with '#', so this
      // recursion goes one level deep.
      if (name == lower) return FromHtml(hex);
    }
    return std::nullopt;
  }
  std::string digits;
  // Up to four digits are doubled: "#f80" gives "ff8800", and the next line adds "ff" for an
  // opaque alpha.
  for (const char digit : html.substr(1)) digits.append(html.size() <= 5 ? 2 : 1, digit);
  if (digits.size() == 6) digits += "ff";
  const std::optional<Bytes> channels = FromHex(digits);
  // Rejects wrong lengths too: "#12" becomes "1122", which is two bytes and not four.
  if (!channels || channels->size() != 4) return std::nullopt;
  return From({(*channels)[0], (*channels)[1], (*channels)[2], (*channels)[3]});
}

std::string Color::ToHex() const {
  const Color32 c = ToColor32();
  const std::uint8_t channels[] = {c.r, c.g, c.b, c.a};
  return text::Upper(vexa::ToHex(channels));
}

}  // namespace vexa
