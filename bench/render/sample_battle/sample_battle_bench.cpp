#include <array>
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

/// What a frame allocated when every collection crossed to hot code by copy.
constexpr double kAllocationsByCopy = 6.22;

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
  // There and back, so that every measured pair of casts is alike.
  return bench::AllocationsOf([&] {
           for (const int x : {1, 9}) {
             const std::array<Any, 2> target{Any(x), Any(4)};
             domain.Call("Battle", "CastAt", target);
             for (int frame = 0; frame < kFrames; ++frame) bench::StepFrame();
           }
         }) /
         (2 * kFrames);
});

}  // namespace
}  // namespace kq
