#include <filesystem>
#include <set>

#include "command.h"
#include "core/io/kq_util_file.h"
#include "core/json/kq_json.h"
#include "data/language/language.h"
#include "data/tables/static_bundle.h"
#include "data/tables/table.h"
#include "engine/platform/files.h"

namespace kq::tool {
namespace {

namespace fs = std::filesystem;

/// A table that names no language is for all of them.
std::string RecordName(const fs::path& file) {
  std::string name = file.stem();
  for (int language = 0; language <= static_cast<int>(Language::End); ++language) {
    if (name.starts_with(LanguageName(static_cast<Language>(language)) + "_")) return name;
  }
  return name.starts_with("none_") ? name : "none_" + name;
}

/// Reads it just as the client will.
void CheckTable(const fs::path& file, std::string_view json) {
  try {
    TableFromJson(KQJson::Deserialize(json));
  } catch (const Error& error) {
    throw FileError(file.native(), std::string("not a table: ") + error.what());
  }
}

void PackStatic(const Arguments& given) {
  const std::string& folder = given.at("TABLES");
  if (!fs::is_directory(folder)) throw FileError(folder, "there is no such folder");
  TextMap records;
  for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(folder), {})) {
    if (file.extension() != ".json") continue;
    const std::string name = RecordName(file);
    if (records.Contains(name)) throw FileError(file.native(), "another file is also the record " + name);
    const std::string& json = records.Set(name, KQUtilFile::FilterBOM(files::ReadText(file)));
    if (name != kExtraFileRecord) CheckTable(file, json);
  }
  if (records.empty()) throw FileError(folder, "there are no .json files in it");
  files::Write(given.at("OUT"), PackStaticBundle(records));
}

const Command command("pack-static", "Packs JSON tables into a static-data bundle",
                      {{"TABLES", "A folder of tables: item.json for all languages, en_item.json for one"},
                       {"OUT", "The bundle file"}},
                      PackStatic);

}  // namespace
}  // namespace kq::tool
