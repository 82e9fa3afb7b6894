#include <malloc.h>

#include "core/settings/build_settings.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "engine/gfx/debug_draw.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/screen.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/scene/frame_loop.h"
#include "player/command_line.h"
#include "player/window_events.h"

namespace kq {
namespace {

/// A software driver's pictures are megabytes each, and effects make and free them all the time. Above a
/// fixed threshold each block gets pages of its own, which go back to the system when it is freed. Left to
/// itself, the C library raises the threshold above the first such block that is freed and keeps the later
/// ones in its heap, where small blocks that settle in the gaps can hold a whole picture's memory at a time.
void KeepLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

void OpenFirstScene(const BuildSettings& settings) {
  if (!settings.startBundle.empty() && !AssetBundle::Open(Folders::Data() + "/" + settings.startBundle))
    throw FileError(settings.startBundle, "the start bundle cannot be opened");
  SceneLoader::LoadNow(settings.startScene);
}

/// At least one frame, so that there is a picture to save.
void RunFrames(WindowEvents& events, std::optional<double> deadline) {
  while (true) {
    events.Pump();
    const bool paused = events.InBackground() && !Application::runInBackground;
    FrameLoop::SetPaused(paused);
    if (!paused) FrameLoop::Step();
    Window::Present();
    if (deadline && Clock::Current().Monotonic() >= *deadline) Application::Quit();
    if (Application::ExitCode()) return;
    FrameLoop::WaitForNextFrame();
  }
}

int Play(const CommandLine& line) {
  BuildSettings& settings = BuildSettings::Current();
  if (line.settings) settings.Load(*line.settings);
  Folders::Set(line.data, line.user);
  DebugDraw::sceneView = settings.isEditor;
  Drawing::skipsUnchangedFrames = true;
  Window::Open(line.window);
  WindowEvents events;

  const ScopeExit end(FrameLoop::Shutdown);
  const double start = Clock::Current().Monotonic();
  OpenFirstScene(settings);
  RunFrames(events, line.seconds ? std::optional(start + *line.seconds) : std::nullopt);
  if (line.screenshot) files::Write(*line.screenshot, Screen::Capture()->ToPng());
  return *Application::ExitCode();
}

}  // namespace
}  // namespace kq

int main(int count, char** words) {
  kq::KeepLargeBlocksApart();
  int exitCode = 1;
  vexa::Guarded([&] {
    const std::optional<kq::CommandLine> line = kq::CommandLine::Parse(count, words);
    exitCode = line ? kq::Play(*line) : 0;
  });
  return exitCode;
}
