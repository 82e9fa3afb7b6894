#include "engine/gfx/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <cstdlib>

#include "engine/base/text.h"
#include "engine/gfx/gl/gpu.h"
#include "engine/gfx/screen.h"
#include "engine/scene/frame_loop.h"

namespace vexa {
namespace {

constinit SDL_Window* window = nullptr;
constinit bool headless = false;
/// The device's write count when the screen was last shown.
constinit std::optional<std::uint64_t> shown;

Error Failure(std::string_view what) {
  return Error(fmt::format("{}: {}", what, text::ReplaceAll(SDL_GetError(), "\n", " ")));
}

void ChooseDriver() {
  // Standard error is the log, which the drivers' remarks on what they tried would break into.
  setenv("EGL_LOG_LEVEL", "fatal", 0);
  if (headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    // Left to itself SDL would settle for drawing offscreen, and the player would seem to hang.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  }
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

}  // namespace

void Window::Open(const WindowOptions& options) {
  VEXA_ASSERT(!window);
  headless = options.headless;
  Screen::SetResolution(options.width, options.height);
  Screen::_request.reset();

  ChooseDriver();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw Failure("no OpenGL ES 3.1 context: there is no display");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  // Everything is drawn into the screen's own target, so the window needs no depth, and headless no size.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* opened = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        headless ? 16 : options.width, headless ? 16 : options.height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!opened || !SDL_GL_CreateContext(opened)) throw Failure("no OpenGL ES 3.1 context");
  // The frame loop keeps the pace.
  SDL_GL_SetSwapInterval(0);

  window = opened;
  Gpu::Start();
  FrameLoop::On(Phase::Render).Add(&Drawing::RenderFrame);
}

bool Window::IsOpen() {
  return window != nullptr;
}

void Window::Present() {
  const std::optional<Screen::Resolution> request = std::exchange(Screen::_request, std::nullopt);
  if (headless) return Gpu::Finish();
  if (request) {
    SDL_SetWindowFullscreen(window, request->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowSize(window, request->width, request->height);
  }
  if (std::exchange(shown, Gpu::WriteCount()) == Gpu::WriteCount()) return;
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  Gpu::CopyToWindow(Screen::Target(), width, height);
  SDL_GL_SwapWindow(window);
}

void Window::Refresh() {
  if (headless || Screen::_request) return;
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  Screen::SetSize(std::clamp(width, 1, Texture::kLargestSide), std::clamp(height, 1, Texture::kLargestSide));
  shown.reset();
}

}  // namespace vexa
