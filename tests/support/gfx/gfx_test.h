#pragma once

#include "engine/gfx/screen.h"
#include "support/engine_test.h"

namespace vexa {

/// Real pixels for any fixture: `class PanelTest : public EngineTest, protected OffscreenWindow`.
/// Frames are drawn from its construction on. Link test_support_gfx.
class OffscreenWindow {
 public:
  explicit OffscreenWindow(int width = 320, int height = 240);

  /// Of the last frame, from the lower left corner.
  Color Pixel(int x, int y);
  /// Within `tolerance` in red, green and blue: EXPECT_TRUE(PixelIs(10, 20, Color::Red())).
  [[nodiscard]] testing::AssertionResult PixelIs(int x, int y, Color expected, float tolerance = 0.02f);
  /// How many pixels of `area`, or else of the screen, have that colour.
  int CountPixels(Color color, PixelRect area = {}, float tolerance = 0.02f);

  /// Writes the last frame to screenshots/<name>.png in the build folder, and returns that path.
  std::string SaveScreenshot(std::string_view name);

 private:
  const Texture& Picture();

  Ref<Texture> _picture;
  std::uint64_t _pictureWrites = 0;
};

class GfxTest : public EngineTest, protected OffscreenWindow {
 protected:
  explicit GfxTest(int width = 320, int height = 240) : OffscreenWindow(width, height) {}
};

}  // namespace vexa
