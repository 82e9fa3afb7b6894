/*
 * Opens a headless window when none is open yet, and lets tests compare the pixels of the screen's
 * target. Pixel, PixelIs and CountPixels share one picture read back from the GPU, which is
 * replaced once the GPU's write count has changed.
 */
#include "support/gfx/gfx_test.h"

#include <cstdlib>

#include "engine/gfx/gl/gpu.h"
#include "engine/gfx/window.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"

namespace vexa {
namespace {

bool AreAlike(Color a, Color b, float tolerance) {
  // The channel that differs most decides, and alpha is ignored. With a tolerance of 0.02, an
  // eight-bit channel may be off by 5 steps, since 5/255 is about 0.0196.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= tolerance;
}

}  // namespace

OffscreenWindow::OffscreenWindow(int width, int height) {
  // Tests run side by side, so a software renderer gains nothing from threads of its own.
  setenv("LP_NUM_THREADS", "0", 0);
  // The final 0 leaves a value that the environment already has.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
  if (!Window::IsOpen()) Window::Open({.headless = true});
  Screen::SetResolution(width, height);
}

const Texture& OffscreenWindow::Picture() {
  // The exchange stores the current count while comparing the old one, so repeated reads without a
  // write in between cost a single read-back.
  if (std::exchange(_pictureWrites, Gpu::WriteCount()) != Gpu::WriteCount()) DestroyNow(_picture);
  if (!_picture) _picture = Screen::Target().ReadBack();
  return *_picture;
}

Color OffscreenWindow::Pixel(int x, int y) {
  return Picture().GetPixel(x, y).WithAlpha(1);
}

testing::AssertionResult OffscreenWindow::PixelIs(int x, int y, Color expected, float tolerance) {
  const Color actual = Pixel(x, y);
  return testing::AssertionResult(AreAlike(actual, expected, tolerance))
         << "the pixel at (" << x << ", " << y << ") is #" << actual.ToHex() << ", against #"
         << expected.ToHex();
}

int OffscreenWindow::CountPixels(Color color, PixelRect area, float tolerance) {
  const Texture& picture = Picture();
  // An all-zero area stands for the whole picture, so it can't be used to count nothing.
  if (area == PixelRect()) area = {0, 0, picture.Width(), picture.Height()};
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x)
      count += AreAlike(picture.GetPixel(x, y), color, tolerance);
  }
  return count;
}

std::string OffscreenWindow::SaveScreenshot(std::string_view name) {
  std::string path = fmt::format("{}/screenshots/{}.png", Folders::Install(), name);
  files::Write(path, Screen::Capture()->ToPng());
  return path;
}

}  // namespace vexa
