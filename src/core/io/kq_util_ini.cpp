#include "core/io/kq_util_ini.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {

KQUtilIni::Sections KQUtilIni::ReadWholeIni(std::string_view iniText) {
  KQ_PATCHABLE(Sections, iniText);
  Sections sections;
  TextMap* current = nullptr;
  for (std::string_view line : text::Split(iniText, '\n')) {
    line = text::Trim(line);
    line = line.substr(0, line.find('#'));
    if (line.starts_with('[') && line.ends_with(']')) {
      current = &sections.Set(std::string(line.substr(1, line.size() - 2)), {});
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      const std::string_view key = text::Trim(line.substr(0, equals));
      if (!current) throw FormatError(fmt::format("the key \"{}\" is in no section", key));
      (*current)[key] = text::Trim(line.substr(equals + 1));
    }
  }
  return sections;
}

KQ_DESCRIBE(KQUtilIni) {
  type.Method("ReadWholeIni", &KQUtilIni::ReadWholeIni, {"iniText"});
}

}  // namespace kq
