/*
 * Wraps class members in C# source, compiles them, and loads the result either into a domain or as
 * a signed patch.
 */
#include "support/clr/hot_code.h"

#include "engine/clr/patches/patch_file.h"
#include "engine/clr/patches/patches.h"

namespace vexa {
namespace {

// The line break before the closing brace keeps a trailing // comment in `members` from swallowing
// it.
csharp::Assembly CompileMembers(std::string_view members) {
  return csharp::Compile(fmt::format("public class Test {{ {}\n}}", members));
}

}  // namespace

// The comma expression starts the runtime before the domain is constructed.
HotCode::HotCode(std::string_view members, clr::Execution execution)
    : domain((csharp::StartRuntime(execution), "test")) {
  const csharp::Assembly assembly = CompileMembers(members);
  domain.Load(assembly.code, assembly.symbols);
}

void LoadPatches(std::string_view members, clr::Execution execution) {
  csharp::StartRuntime(execution);
  const clr::PatchKeys keys = clr::PatchKeys::Generate();
  clr::Patches::Load(clr::SignPatch(CompileMembers(members).code, keys.privateKey), keys.publicKey);
}

}  // namespace vexa
