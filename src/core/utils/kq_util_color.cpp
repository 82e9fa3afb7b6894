#include "core/utils/kq_util_color.h"

#include "engine/base/registry/describe.h"

namespace kq {
namespace {

std::optional<Color> FromDigits(std::string_view text, std::size_t digits) {
  return text.size() == digits + 1 && text[0] == '#' ? Color::FromHtml(text) : std::nullopt;
}

}  // namespace

Color KQUtilColor::GetColorFromHexWithoutAlpha(std::string_view hexColor) {
  KQ_PATCHABLE(Color, hexColor);
  return FromDigits(hexColor, 6).value_or(Color::Clear());
}

Color KQUtilColor::HexStringToColorRGBA(std::string_view hexColor) {
  KQ_PATCHABLE(Color, hexColor);
  return FromDigits(hexColor, 8).value_or(Color::White());
}

Color KQUtilColor::HexStringToColorRGBA_New(std::string_view hexColor) {
  KQ_PATCHABLE(Color, hexColor);
  return hexColor.empty() ? Color::White() : Color::FromHtml(hexColor).value_or(Color::Clear());
}

KQ_DESCRIBE(KQUtilColor) {
  type.Method("GetColorFromHexWithoutAlpha", &KQUtilColor::GetColorFromHexWithoutAlpha, {"hexColor"});
  type.Method("HexStringToColorRGBA", &KQUtilColor::HexStringToColorRGBA, {"hexColor"});
  type.Method("HexStringToColorRGBA_New", &KQUtilColor::HexStringToColorRGBA_New, {"hexColor"});
}

}  // namespace kq
