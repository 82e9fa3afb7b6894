#pragma once

#include <map>
#include <tuple>

#include "engine/base/event.h"
#include "engine/gfx/texture.h"
#include "engine/ui/text/typeface.h"

namespace vexa {

/// The one texture that all texts draw from, so that neighbouring labels share a draw call. It grows when it
/// is full, and at its largest starts afresh.
class GlyphAtlas {
 public:
  struct Entry {
    /// Empty for a glyph without pixels.
    PixelRect area;
    /// From the pen to the lower left corner, in pixels.
    Vector2 offset;
  };

  static GlyphAtlas& Current();

  Entry Find(const Glyph& glyph, RasterStyle style);
  Rect UvOf(PixelRect area) const;
  /// An opaque spot, for lines.
  Rect SolidUv() const { return UvOf({1, 1, 1, 1}); }
  const Ref<Texture>& GetTexture() const { return _texture; }

  /// Differs from an earlier reading if the coordinates given until then no longer hold.
  int Generation() const { return _generation; }
  Event<> onNewGeneration;

 private:
  using Key = std::tuple<std::uint32_t, std::uint32_t, int, bool, bool, bool, int>;

  void Reset(int height);
  PixelRect Allocate(int width, int height);

  Ref<Texture> _texture;
  std::map<Key, Entry> _entries;
  /// The row that is being filled: where its free room begins, and its height so far.
  PixelRect _shelf;
  int _generation = 0;
};

}  // namespace vexa
