#pragma once

#include <string>

#include "core/kq.h"

namespace kq {

/// The last two have no built-in texts of their own, but their own pictures and static data.
enum class Language { cn, tw, en, jp, cn_main, End };

/// The name of the enumerator, which servers, record names and picture names use.
std::string LanguageName(Language language);

}  // namespace kq
