#pragma once

#include <string_view>

// Pieces of a path that may have been written with either kind of slash.
namespace kq {

constexpr std::string_view FileNameOf(std::string_view path) {
  std::size_t start = path.size();
  while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\') --start;
  return path.substr(start);
}

/// The file name up to its last dot.
constexpr std::string_view StemOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  return name.substr(0, name.rfind('.'));
}

/// With its dot. Empty when the file name has no dot or ends with it.
constexpr std::string_view ExtensionOf(std::string_view path) {
  const std::string_view extension = FileNameOf(path).substr(StemOf(path).size());
  return extension.size() > 1 ? extension : std::string_view();
}

}  // namespace kq
