#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/gfx/render_texture.h"

namespace vexa {

/// What the player sees. Screen positions are in pixels from the lower left corner.
class Screen {
 public:
  struct Resolution {
    int width;
    int height;
    bool fullScreen;
  };

  /// 1280 x 720 until a window or a test says otherwise.
  static int Width() { return _width; }
  static int Height() { return _height; }
  static Vector2 Size() { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  static bool IsFullScreen() { return _fullScreen; }

  /// Takes effect at once; the window follows when it next shows a frame.
  static void SetResolution(int width, int height, bool fullScreen = false);
  static Event<>& Resized();

  /// What cameras without a target and overlays draw into.
  static RenderTexture& Target();
  /// A new, opaque texture with what the screen holds.
  static Ref<Texture> Capture();

 private:
  friend class Window;

  static void SetSize(int width, int height);

  static inline int _width = 1280;
  static inline int _height = 720;
  static inline bool _fullScreen = false;
  /// What the window has yet to do.
  static inline std::optional<Resolution> _request;
};

}  // namespace vexa
