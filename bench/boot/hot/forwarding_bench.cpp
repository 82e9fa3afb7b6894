/*
 * Compares frames in which 500 HotUpdater components forward to a C# game with frames in which 500
 * BareUpdater components do the same through Mono's own API. LoadGame compiles one source and
 * loads it twice, encrypted through a file for the host and as plain bytes for the bare runtime.
 * Callers makes sure that the game is loaded before it creates components of either kind. The
 * second goal counts allocations over frames of HotUpdater alone.
 */
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/loader.h>
#include <unistd.h>

#include <filesystem>

#include "boot/hot/hot_updater.h"
#include "boot/hot/kq_hot_app_domain.h"
#include "core/crypto/kq_util_encrypt.h"
#include "engine/base/scope_exit.h"
#include "engine/platform/files.h"
#include "engine/scene/scene_object.h"
#include "support/clr/csharp.h"
#include "support/goal.h"

namespace kq {
namespace {

/// Enough that the calls outweigh the frame that makes them.
constexpr int kCallers = 500;

/// Loads the game into the host, and a second copy of it into the bare runtime.
MonoImage* LoadGame() {
  csharp::StartRuntime(clr::Execution::Interpreter);
  Bytes code = csharp::Compile(R"(
    static class HotBehaviourUpdater {
      static int frames;
      static void HotUpdate() { ++frames; }
      static void HotFixedUpdate() {}
    })")
                   .code;
  // The process id keeps two benches that run at once from sharing a file.
  const std::string file = std::filesystem::temp_directory_path() / ("kq-bench-" + std::to_string(getpid()));
  const ScopeExit tidy([&] { std::filesystem::remove(file); });
  files::Write(file, KQUtilEncrypt::KQEncrypt(ByteView(code), true));
  KQHotAppDomain::Init(nullptr, nullptr, nullptr, file);

  MonoImageOpenStatus status;
  // `true` makes Mono copy the bytes, so the image outlives the local `code`.
  MonoImage* image =
      mono_image_open_from_data(reinterpret_cast<char*>(code.data()), code.size(), true, &status);
  mono_assembly_load_from(image, "bare", &status);
  return image;
}

/// What HotUpdater would be with nothing between it and the runtime.
class BareUpdater final : public Component {
 public:
  static inline MonoImage* game = nullptr;

 private:
  static void Call(const char* name) {
    // Class and method are looked up anew on every call, so that the lookup is part of the
    // yardstick.
    MonoClass* updater = mono_class_from_name(game, "", "HotBehaviourUpdater");
    MonoObject* failure = nullptr;
    // An exception from the game lands in `failure` instead of being left pending.
    mono_runtime_invoke(mono_class_get_method_from_name(updater, name, 0), nullptr, nullptr, &failure);
  }
  void OnFrame() override { Call("HotUpdate"); }
  void OnPhysicsStep() override { Call("HotFixedUpdate"); }
};

template <class Updater>
Ref<SceneObject> Callers() {
  // The image lives in BareUpdater but marks the load for both kinds, so the second call of
  // Callers does not load the game again.
  if (!BareUpdater::game) BareUpdater::game = LoadGame();
  Ref<SceneObject> object = SceneObject::Create();
  for (int i = 0; i < kCallers; ++i) object->AddComponent<Updater>();
  return object;
}

const bench::Goal speed("A forwarded frame against the same lookup and call on the bare runtime", 2, [] {
  const Ref<SceneObject> hosted = Callers<HotUpdater>();
  const Ref<SceneObject> bare = Callers<BareUpdater>();
  const auto frameOf = [&](const Ref<SceneObject>& callers) {
    // Exactly one of the two objects is active in a frame, so each side pays for its own 500
    // components only.
    hosted->SetActive(callers == hosted);
    bare->SetActive(callers == bare);
    bench::StepFrame();
  };
  return bench::Ratio([&] { frameOf(hosted); }, [&] { frameOf(bare); });
});

const bench::Goal allocations("Allocations of a forwarded frame", 0, [] {
  Callers<HotUpdater>();
  const auto frames = [] {
    for (int frame = 0; frame < 10; ++frame) bench::StepFrame();
  };
  return bench::AllocationsOf(frames) / (10 * kCallers);
});

}  // namespace
}  // namespace kq
