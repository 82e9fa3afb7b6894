#include <fmt/format.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "writer/api_source.h"

namespace {

using namespace vexa;

/// Leaves an unchanged file alone, so that nothing is compiled again for it.
void Update(const std::string& path, const std::string& content) {
  if (!std::filesystem::exists(path) || files::ReadText(path) != content)
    files::Write(path, AsBytes(content));
}

}  // namespace

int main(int count, char** words) {
  if (count != 3) {
    Log::Error("usage: kq-bindings SOURCE.cs LEFT_OUT.txt");
    return 1;
  }
  const bool done = Guarded([&] {
    const clr::ApiSource api = clr::ApiSource::Generate();
    Update(std::filesystem::absolute(words[1]), api.text);
    Update(std::filesystem::absolute(words[2]), fmt::format("{}", fmt::join(api.leftOut, "\n")));
  });
  return done ? 0 : 1;
}
