#pragma once

#include <string>

namespace vexa {

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  /// Draws as usual, but needs no display and shows nothing.
  bool headless = false;
};

/// The program's one window and its OpenGL ES context, which last until the process ends. While it is open
/// every frame is drawn. Reading its events is the player's job.
class Window {
 public:
  /// Throws an Error, whose text is one line, when there is no display or no context to be had.
  static void Open(const WindowOptions& options);
  static bool IsOpen();

  /// Call after each frame. Shows the screen if it has changed, and carries out Screen::SetResolution.
  /// Headless, it waits until the frame has been drawn.
  static void Present();

  /// The window was resized or uncovered: the screen takes its size, and is shown again.
  static void Refresh();
};

}  // namespace vexa
