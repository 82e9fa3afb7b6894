#pragma once

#include "core/errors.h"
#include "engine/base/ordered_map.h"

namespace kq {

class KQUtilIni {
 public:
  using Sections = OrderedMap<std::string, TextMap>;

  KQUtilIni() = delete;

  /// "#" begins a comment, and a later section or key replaces an earlier one. Throws a FormatError for a
  /// setting before the first section.
  static Sections ReadWholeIni(std::string_view iniText);
};

}  // namespace kq
