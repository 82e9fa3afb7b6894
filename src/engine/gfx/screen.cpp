/*
 * Holds the size of the screen and the render texture behind it, apart from the window. A new
 * resolution is stored and announced at once and left as a request for the window, while the
 * texture takes the new size only when Target() is next called.
 */
#include "engine/gfx/screen.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"

namespace vexa {

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (std::min(width, height) < 1 || std::max(width, height) > Texture::kLargestSide)
    throw ArgumentError(fmt::format("the screen cannot be {} x {} pixels", width, height));
  _request = {width, height, fullScreen};
  // Set before SetSize, so that handlers of the resized event already read the new mode. A change
  // of mode alone raises no event, because SetSize returns early for an unchanged size.
  _fullScreen = fullScreen;
  SetSize(width, height);
}

void Screen::SetSize(int width, int height) {
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  Resized().RaiseGuarded();
}

Event<>& Screen::Resized() {
  static auto& resized = *new Event<>;
  return resized;
}

RenderTexture& Screen::Target() {
  static Ref<RenderTexture> target;
  if (!target) {
    target = Make<RenderTexture>(_width, _height);
    target->SetName("Screen");
  }
  target->Resize(_width, _height);
  return *target;
}

Ref<Texture> Screen::Capture() {
  Ref<Texture> picture = Target().ReadBack();
  Bytes pixels(picture->Pixels().begin(), picture->Pixels().end());
  for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
  picture->Write({0, 0, _width, _height}, pixels);
  return picture;
}

VEXA_DESCRIBE(Screen) {
  type.Property("width", &Screen::Width);
  type.Property("height", &Screen::Height);
  type.Property("isFullScreen", &Screen::IsFullScreen);
  type.Event("resized", &Screen::Resized);
  type.Method("SetResolution", &Screen::SetResolution, {"width", "height", {"fullScreen", false}});
  type.Method("Capture", &Screen::Capture);
}

}  // namespace vexa
