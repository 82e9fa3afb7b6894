/*
 * Holds the data and user folders for the process and works out the install folder from the
 * running executable. Set must come before Data or User, which throw until then.
 */
#include "engine/platform/folders.h"

#include <filesystem>

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

struct Paths {
  std::string data;
  std::string user;
};

std::string Absolute(const std::string& folder) {
  // The added separator makes parent_path strip just that: "/a/b/../c" and "/a/c/" both give
  // "/a/c".
  return (fs::absolute(folder) / "").lexically_normal().parent_path().string();
}

const std::string& Required(const std::string& path) {
  if (path.empty()) throw Error("the program's folders have not been set");
  return path;
}

}  // namespace

void Folders::Set(const std::string& data, const std::string& user) {
  std::error_code error;
  fs::create_directories(user, error);
  // Thrown before the assignment, so earlier folders stay in force.
  if (error) throw FileError(user, error.message());
  Immortal<Paths>() = {Absolute(data), Absolute(user)};
}

const std::string& Folders::Data() {
  return Required(Immortal<Paths>().data);
}

const std::string& Folders::User() {
  return Required(Immortal<Paths>().user);
}

const std::string& Folders::Install() {
  // Drops the file name and its folder: /opt/game/bin/player gives /opt/game.
  static const std::string folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
  return folder;
}

VEXA_DESCRIBE(Folders) {
  type.Property("data", &Folders::Data);
  type.Property("user", &Folders::User);
}

}  // namespace vexa
