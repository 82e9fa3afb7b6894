#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/kq.h"

namespace kq {

/// From 0001-01-01 00:00 to 1970-01-01 00:00.
constexpr std::int64_t kSecondsBeforeEpoch = 62'135'596'800;

/// Writes a reading of a wall clock, in seconds since it showed 1970-01-01 00:00, by a pattern such as
/// "yyyy-MM-dd HH:mm:ss". The fields are runs of y, M, d, H, h, m, s, f and t, with English names for three
/// or four of M or d. Quotes and a backslash protect a letter. Throws an ArgumentError outside the years
/// 1 to 9999.
std::string FormatDate(std::int64_t seconds, std::string_view pattern);

}  // namespace kq
