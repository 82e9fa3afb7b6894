#include <fstream>
#include <sstream>

#include "core/settings/build_settings.h"
#include "data/resources/kq_resources.h"
#include "engine/base/text.h"
#include "engine/clr/domain.h"
#include "support/clr/csharp.h"
#include "support/goal.h"

namespace kq {
namespace {

/// The sample's battle, read from its own files: their usings go first, since they are compiled as one.
std::string BattleSources() {
  std::string usings = "using System.Globalization; using Game.Render.skill;\n";
  std::string code;
  for (const char* file : {"BattleScreen.cs", "BattleFog.cs"}) {
    std::ifstream in(std::string(KQ_SAMPLE_DIR) + "/Code/" + file);
    for (std::string line; std::getline(in, line);)
      (line.starts_with("using ") ? usings : code) += line + "\n";
  }
  return usings + code + R"(
    static class Battle {
      static BattleScreen screen;
      static void Open() { screen = new BattleScreen(); }
      // As a click on the board would, once the last cast has ended.
      static void CastAt(int x, int y) {
        typeof(BattleScreen).GetMethod("Cast", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
            .Invoke(screen, new object[] { new GridVector(x, y) });
      }
    })";
}

/// Long enough for a cast to run to its end.
constexpr int kFrames = 240;

/// What a frame allocated in this program when every collection crossed to hot code by copy. The goals before
/// this one leave objects of their own in the scene, which the frames also step.
constexpr double kAllocationsByCopy = 7.9;

const bench::Goal battle("Allocations of a frame of the sample's battle", kAllocationsByCopy, [] {
  csharp::StartRuntime(clr::Execution::Interpreter);
  BuildSettings::Current().isEditor = true;
  BuildSettings::Current().projectDir = KQ_SAMPLE_DIR;
  KQResources::Init(KQBundleType::AssetDatabase);
  static clr::Domain domain("battle");
  const csharp::Assembly assembly = csharp::Compile(BattleSources());
  domain.Load(assembly.code, assembly.symbols);
  domain.Call("Battle", "Open");
  for (int frame = 0; frame < kFrames; ++frame) bench::StepFrame();
  // Back and forth, so that every cast is alike.
  int cast = 0;
  return bench::AllocationsOf([&] {
           const std::array<Any, 2> target{Any(++cast % 2 ? 1 : 9), Any(4)};
           domain.Call("Battle", "CastAt", target);
           for (int frame = 0; frame < kFrames; ++frame) bench::StepFrame();
         }) /
         kFrames;
});

}  // namespace
}  // namespace kq
