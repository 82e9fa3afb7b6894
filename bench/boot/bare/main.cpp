// The yardstick of the boot: the player's GL context and runtime, one assembly, and nothing else.

#include <SDL.h>
#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>

#include <filesystem>
#include <fstream>
#include <string>

int main(int count, char** words) {
  if (count != 2) return 2;
  // SDL_Init picks the video driver, so the hint has to be set before it.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  // SDL reads these attributes when it creates the window and the context, so they come before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  if (!SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, 1280, 720, SDL_WINDOW_OPENGL))) return 1;

  setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
  mono_config_parse(nullptr);
  const int interpreterOnly = 1000;
  // Mono takes the execution mode into account when the runtime starts, so this has to come before
  // mono_jit_init_version.
  mono_jit_set_aot_mode(static_cast<MonoAotMode>(interpreterOnly));
  mono_jit_init_version("root", "v4.0.30319");

  std::string code(std::filesystem::file_size(words[1]), 0);
  std::ifstream(words[1], std::ios::binary).read(code.data(), std::ssize(code));
  MonoImageOpenStatus status{};
  MonoImage* image = mono_image_open_from_data(code.data(), code.size(), true, &status);
  // The third argument above made Mono copy the bytes, so the image does not depend on `code`.
  if (!image || !mono_assembly_load_from(image, "game", &status)) return 1;
  std::puts("entered");
  // Into a pipe, stdout is buffered in blocks. Without the flush, the reader would wait through
  // the delay for the line.
  std::fflush(stdout);
  // Stays, so that its memory can be read.
  SDL_Delay(10000);
  std::_Exit(0);
}
