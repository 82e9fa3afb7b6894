#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "core/utils/kq_utils.h"
#include "engine/base/text.h"

namespace kq {
namespace {

/// "Class.Method". The program exports no file-local function, so those are known only as "?".
std::string FunctionAt(void* returnAddress) {
  Dl_info info{};
  if (!dladdr(static_cast<char*>(returnAddress) - 1, &info) || !info.dli_sname) return "?";
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, nullptr), std::free);
  std::string_view name = demangled ? demangled.get() : info.dli_sname;
  name = name.substr(0, name.find_first_of("(["));
  return text::ReplaceAll(name.starts_with("kq::") ? name.substr(4) : name, "::", ".");
}

}  // namespace

std::string KQUtils::GetStackTrace() {
  KQ_PATCHABLE(std::string);
  void* frames[256];
  void** const end = frames + backtrace(frames, std::size(frames));
  std::string trace = "stackTrace:KQUtils.GetStackTrace";
  for (void** frame = std::find(frames, end, __builtin_return_address(0)); frame != end; ++frame) {
    trace += "\n<- " + FunctionAt(*frame);
  }
  return trace;
}

}  // namespace kq
