/*
 * Looks a function up at run time, so the program itself need not link to the library.
 */
#include "engine/platform/native_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace vexa {

void* FindNativeFunction(const std::string& library, const std::string& function) {
  const std::string file = "lib" + library + ".so";
  std::error_code unknown;
  // If the link cannot be read, this is the bare file name.
  const auto beside = std::filesystem::read_symlink("/proc/self/exe", unknown).replace_filename(file);
  void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle ? dlsym(handle, function.c_str()) : nullptr;
}

}  // namespace vexa
