#include "engine/clr/runtime.h"

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/garbage.h"
#include "engine/base/immortal.h"
#include "engine/base/main_thread.h"
#include "engine/clr/image/image_check.h"
#include "engine/clr/interop/native_calls.h"
#include "engine/clr/interop/realm.h"
#include "engine/platform/files.h"
#include "engine/scene/frame_loop.h"

namespace vexa::clr {
namespace {

/// Interpret everything. The header of Mono 6.8 has no name for this mode.
constexpr int kInterpreterOnly = 1000;

struct State {
  bool started = false;
  std::string apiFile;
  MonoImage* api = nullptr;
};

void StartMono(Execution execution) {
  // With cooperative suspension, unloading a domain aborts. Preemptive suspension also has the collector
  // scan native stacks, which is why a plain pointer in a local variable keeps its object in place.
  setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
  setenv("MONO_CRASH_NOFILE", "1", 0);
  mono_config_parse(nullptr);
  mono_set_signal_chaining(true);
  mono_set_crash_chaining(true);
  mono_debug_init(MONO_DEBUG_FORMAT_MONO);
  if (execution == Execution::Interpreter) {
    MonoAotMode mode{};
    std::memcpy(&mode, &kInterpreterOnly, sizeof(mode));
    mono_jit_set_aot_mode(mode);
  }
  VEXA_ASSERT(mono_jit_init_version("root", "v4.0.30319") != nullptr);
  RegisterNativeCalls();
}

}  // namespace

void Runtime::Start(Execution execution, const std::string& apiFile) {
  State& state = Immortal<State>();
  if (state.started) return;
  VEXA_ASSERT(OnMainThread());
  CheckAssembly(files::Read(apiFile));
  StartMono(execution);

  // The root domain keeps the API loaded, so what is known of its classes holds for every later domain.
  MonoAssembly* api = mono_domain_assembly_open(mono_get_root_domain(), apiFile.c_str());
  VEXA_ASSERT(api != nullptr);
  state = {true, apiFile, mono_assembly_get_image(api)};
  FrameLoop::On(Phase::Begin).Add(Realm::Tidy);
  GarbageCollection().Add(&Runtime::CollectGarbage);
}

bool Runtime::IsStarted() {
  return Immortal<State>().started;
}

void Runtime::CollectGarbage() {
  if (!IsStarted()) return;
  mono_gc_collect(mono_gc_max_generation());
  Realm::Tidy();
}

std::int64_t Runtime::HeapBytes() {
  return IsStarted() ? mono_gc_get_used_size() : 0;
}

MonoImage* ApiImage() {
  return Immortal<State>().api;
}

const std::string& ApiFile() {
  return Immortal<State>().apiFile;
}

}  // namespace vexa::clr
