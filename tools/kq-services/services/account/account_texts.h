#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/value.h"

namespace kq::services {

// The Chinese languages get Chinese, and all others English.

/// What the account views show, by key.
ValueMap AccountUiTexts(std::string_view language);
/// What the service itself says. The key must exist.
std::string AccountMessage(std::string_view key, std::string_view language);

}  // namespace kq::services
