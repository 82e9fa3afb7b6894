#include "core/errors.h"
#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

std::string TwoDecimals(float number) {
  if (!std::isfinite(number)) return TextOfReal(number);
  // What is rounded is the number as a person reads it: 1.005 goes up, though the float is a little less.
  const double written = *text::Parse<double>(TextOfReal(number));
  const double hundredths = std::floor(std::abs(written) * 100 + 0.5 + 1e-9);
  std::string digits = fmt::format("{:02.0f}", hundredths);
  digits.insert(digits.size() - 2, ".");
  return number < 0 && hundredths > 0 ? "-" + digits : digits;
}

std::string Joined(std::initializer_list<float> numbers) {
  std::string text;
  for (const float number : numbers) text += (text.empty() ? "" : ";") + TwoDecimals(number);
  return text;
}

/// Empty, with `complaint` logged, unless the text has from `fewest` to `most` parts.
std::vector<float> Numbers(std::string_view text, std::string_view separator, std::size_t fewest,
                           std::size_t most, std::string_view complaint) {
  if (text.empty()) {
    Log::Error("err!");
    return {};
  }
  if (separator.empty()) throw ArgumentError("the separator is empty");
  text = text::Trim(text);
  const std::string uniform = text::ReplaceAll(text, utf16::Prefix(separator, 1), {"\0", 1});
  const std::vector<std::string_view> parts = text::Split(uniform, '\0');
  std::vector<float> numbers;
  if (parts.size() < fewest || parts.size() > most) {
    Log::Error("{}{}", complaint, text);
  } else {
    for (const std::string_view part : parts) numbers.push_back(ParseFloat(part));
  }
  return numbers;
}

CurveKey ParseKey(std::string_view text) {
  const std::vector<std::string_view> fields = text::Split(text, ',');
  if (fields.size() < 7) throw FormatError("a curve key has seven fields");
  const auto real = [&](int field) { return ParseFloat(fields[field]); };
  return {
      real(0), real(1), real(2), real(3), real(4), real(5), static_cast<WeightedMode>(ParseInt(fields[6]))};
}

}  // namespace

std::string KQUtils::Vector3ToString(Vector3 vector) {
  KQ_PATCHABLE(std::string, vector);
  return Joined({vector.x, vector.y, vector.z});
}

std::string KQUtils::Vector2ToString(Vector2 vector) {
  KQ_PATCHABLE(std::string, vector);
  return Joined({vector.x, vector.y});
}

std::string KQUtils::ColorToString(Color color) {
  KQ_PATCHABLE(std::string, color);
  return Joined({color.r, color.g, color.b, color.a});
}

Vector3 KQUtils::StringToVector3(std::string_view sVector3, std::string_view seperator) {
  KQ_PATCHABLE(Vector3, sVector3, seperator);
  const auto parts =
      Numbers(sVector3, seperator, 3, 3, "ERROR! 坐标错误！需要用英文分号分隔为3个部分，当前坐标:");
  return parts.empty() ? Vector3() : Vector3{parts[0], parts[1], parts[2]};
}

Vector2 KQUtils::StringToVector2(std::string_view sVector2, std::string_view seperator) {
  KQ_PATCHABLE(Vector2, sVector2, seperator);
  const auto parts =
      Numbers(sVector2, seperator, 2, 2, "ERROR! 坐标错误！需要用英文分号分隔为2个部分，当前坐标:");
  return parts.empty() ? Vector2() : Vector2{parts[0], parts[1]};
}

Color KQUtils::StringToColor(std::string_view sColor, std::string_view seperator) {
  KQ_PATCHABLE(Color, sColor, seperator);
  const auto parts =
      Numbers(sColor, seperator, 3, 4, "ERROR! 颜色错误！需要用英文分号分隔为3或4部分，当前颜色:");
  return parts.empty() ? Color::White()
                       : Color{parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1};
}

std::string KQUtils::CurveToString(const Curve& curve) {
  KQ_PATCHABLE(std::string, curve);
  std::string text;
  for (const CurveKey& key : curve.Keys()) {
    if (!text.empty()) text += ';';
    for (const float field :
         {key.time, key.value, key.inTangent, key.outTangent, key.inWeight, key.outWeight}) {
      text += TextOfReal(field) + ',';
    }
    text += std::to_string(static_cast<int>(key.weightedMode));
  }
  return text;
}

Curve KQUtils::StringToCurve(std::string_view text) {
  KQ_PATCHABLE(Curve, text);
  try {
    std::vector<CurveKey> keys;
    for (const std::string_view key : text::Split(text, ';')) keys.push_back(ParseKey(key));
    return Curve(std::move(keys));
  } catch (const Error&) {
    return Curve::Linear(0, 0, 1, 1);
  }
}

}  // namespace kq
