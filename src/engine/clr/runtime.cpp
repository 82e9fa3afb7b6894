#include "engine/clr/runtime.h"

#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>

#include <csignal>
#endif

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

#if defined(__SANITIZE_THREAD__)
/// The thread sanitizer holds a signal back until the thread next calls into the C library, and a handler run
/// so that waits there for a second signal, as Mono's does while the collector has the thread stopped, leaves
/// the thread with every signal blocked: the next collection then waits for it for ever. So Mono's handlers
/// are given to the kernel directly. Mono is not instrumented, so the sanitizer sees no less of our own code.
void HandMonoSignalsToTheKernel() {
  using Install = int (*)(int, const struct sigaction*, struct sigaction*);
  void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
  const auto install = reinterpret_cast<Install>(libc ? dlsym(libc, "sigaction") : nullptr);
  Dl_info mono{};
  VEXA_ASSERT(install && dladdr(dlsym(RTLD_DEFAULT, "mono_jit_init_version"), &mono) != 0);
  for (int number = 1; number < NSIG; ++number) {
    struct sigaction action {};
    // The sanitizer answers with the handler that it was given.
    if (sigaction(number, nullptr, &action) != 0) continue;
    void* const handler = (action.sa_flags & SA_SIGINFO) != 0 ? reinterpret_cast<void*>(action.sa_sigaction)
                                                              : reinterpret_cast<void*>(action.sa_handler);
    Dl_info owner{};
    if (dladdr(handler, &owner) != 0 && owner.dli_fbase == mono.dli_fbase) install(number, &action, nullptr);
  }
}
#endif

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
#if defined(__SANITIZE_THREAD__)
  HandMonoSignalsToTheKernel();
#endif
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
