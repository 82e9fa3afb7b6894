/*
 * Compiles C# text by running mcs through a shell and keeps the result in a folder named by a hash
 * of the options and sources, so equal input is compiled once. TheApi builds the generated API the
 * first time it is needed. StartRuntime hands that file to the runtime, and Compile references the
 * same file for test code.
 */
#include "support/clr/csharp.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "writer/api_source.h"

namespace vexa::csharp {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsings =
    "using System; using System.Collections; using System.Collections.Generic; using System.Linq; using "
    "Vexa; ";

using Sources = std::vector<std::pair<std::string, std::string>>;

/// Returns the folder with the compiler's output. Tests run side by side, so it appears all at once.
std::string Build(const Sources& sources, const std::string& options) {
  std::string everything = options;
  for (const auto& [name, content] : sources) everything += name + content;
  // The options of a test name the API's path, which itself holds a hash, so a changed API gives
  // the test code a new folder too.
  std::string folder =
      fmt::format("{}/csharp/{:016x}", Folders::Install(), std::hash<std::string>()(everything));
  if (fs::exists(folder)) return folder;

  // The process id keeps drafts of the same input apart when several processes compile it at once.
  const std::string draft = fmt::format("{}.{}", folder, getpid());
  const ScopeExit discard([&] { fs::remove_all(draft); });
  for (const auto& [name, content] : sources)
    files::Write(fmt::format("{}/{}", draft, name), AsBytes(content));
  if (std::system(
          fmt::format("cd '{}' && mcs -t:library -warn:0 {} *.cs >said 2>&1", draft, options).c_str()) != 0)
    throw Error("the C# does not compile:\n" + files::ReadText(draft + "/said"));
  // If another process renamed its draft first, this rename fails on the filled folder. The folder
  // already there came from the same input, so it is returned instead.
  std::error_code someoneWasFaster;
  fs::rename(draft, folder, someoneWasFaster);
  return folder;
}

struct Api {
  Api() {
    Sources sources{{"generated.cs", source.text}};
    const std::string program = fs::read_symlink("/proc/self/exe").filename();
    const std::string list = files::ReadText(fmt::format("{}/sources/{}.txt", Folders::Install(), program));
    // The number keeps files of equal name apart: the first listed a.cs becomes 1-a.cs, the next
    // 2-a.cs.
    for (const std::string_view path : text::Split(list, '\n'))
      sources.emplace_back(fmt::format("{}-{}", sources.size(), fs::path(path).filename().string()),
                           files::ReadText(std::string(path)));
    file = Build(sources, "-optimize -out:KQ.Resident.dll") + "/KQ.Resident.dll";
  }

  // Initialised before the constructor's body runs, which reads its text.
  clr::ApiSource source = clr::ApiSource::Generate();
  std::string file;
};

const Api& TheApi() {
  static const Api api;
  return api;
}

}  // namespace

void StartRuntime(clr::Execution execution) {
  clr::Runtime::Start(execution, TheApi().file);
}

Assembly Compile(std::string_view source) {
  const Api& api = TheApi();
  try {
    // The usings hold no line break, so line numbers in the compiler's messages match those of
    // `source`.
    const std::string folder = Build({{"test.cs", fmt::format("{}{}", kUsings, source)}},
                                     fmt::format("-debug -r:'{}' -out:Test.dll", api.file));
    return {files::Read(folder + "/Test.dll"), files::Read(folder + "/Test.dll.mdb")};
  } catch (const Error& error) {
    if (api.source.leftOut.empty()) throw;
    throw Error(fmt::format("{}Left out of the API:\n{}", error.what(), fmt::join(api.source.leftOut, "\n")));
  }
}

}  // namespace vexa::csharp
