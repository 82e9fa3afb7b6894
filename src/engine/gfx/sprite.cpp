/*
 * Works out which part of a texture a sprite shows, and packs many sprites into one texture. For
 * an atlas file, AtlasReader loads the pictures as temporary sprites; the SpriteAtlas constructor
 * measures them, has Shelve place their boxes, copies the pixels and makes new sprites on the
 * shared sheet. The boxes and the sprites are matched by index throughout. Since the atlas holds
 * copies, the reader can destroy its own sprites afterwards.
 */
#include "engine/gfx/sprite.h"

#include <filesystem>
#include <numeric>

#include "engine/assets/asset_source.h"
#include "engine/assets/yaml.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/gfx/picture_file.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

/// Each picture's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int kMargin = 2;

// Checks all that CopyWithMargin relies on: four bytes to a pixel, pixels in memory, and an area
// within the texture. Fractions are cut off, so a width of 10.9 becomes 10.
PixelRect PixelsOf(const Sprite& sprite) {
  const Rect area = sprite.Area();
  const Texture* texture = sprite.texture.Get();
  const bool usable = texture && texture->Format() == PixelFormat::Rgba8 && !texture->Pixels().empty() &&
                      area.x >= 0 && area.y >= 0 && area.width >= 1 && area.height >= 1 &&
                      area.Max().x <= texture->Size().x && area.Max().y <= texture->Size().y;
  if (!usable) throw ArgumentError(fmt::format("the sprite \"{}\" has no pixels to pack", sprite.Name()));
  return {static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
          static_cast<int>(area.height)};
}

/// Gives each box its place, on shelves from the tallest down, and returns the size that they need.
PixelRect Shelve(std::vector<PixelRect>& boxes) {
  double area = 0;
  // Starts at 1 so that an empty list still gives a sheet of 1 x 1, which is a valid texture size.
  int widest = 1;
  for (const PixelRect& box : boxes) {
    area += box.width * box.height;
    widest = std::max(widest, box.width);
  }
  // Sorts indices rather than boxes, because the caller pairs each box with the sprite at the same
  // position. The stable sort keeps boxes of equal height in their given order.
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](auto a, auto b) { return boxes[a].height > boxes[b].height; });

  // The width aims at a roughly square sheet with a tenth to spare. Four boxes of 14 x 14 have an
  // area of 784, whose root is 28, so the width is 30; two fit on each shelf and the sheet becomes
  // 30 x 28.
  PixelRect sheet{0, 0, std::max(widest, static_cast<int>(std::sqrt(area) * 1.1)), 1};
  int x = 0;
  int y = 0;
  for (const std::size_t index : order) {
    PixelRect& box = boxes[index];
    // No box is wider than the sheet, so one that starts a new shelf always fits. The height so
    // far is the top of the current shelf, hence the bottom of the next.
    if (x + box.width > sheet.width) {
      x = 0;
      y = sheet.height;
    }
    box.x = std::exchange(x, x + box.width);
    box.y = y;
    sheet.height = std::max(sheet.height, y + box.height);
  }
  return sheet;
}

// The box must exceed the picture by kMargin on every side, as the SpriteAtlas constructor sizes
// it.
void CopyWithMargin(const Sprite& sprite, Texture& sheet, PixelRect box) {
  const PixelRect from = PixelsOf(sprite);
  const ByteView pixels = sprite.texture->Pixels();
  Bytes line(std::size_t{4} * box.width);
  for (int y = 0; y < box.height; ++y) {
    // The clamp repeats the outer rows. For a picture 10 pixels high the box has 14 rows: rows 0
    // to 2 read picture row 0, and rows 11 to 13 read row 9.
    const std::size_t row = from.y + std::clamp(y - kMargin, 0, from.height - 1);
    const std::uint8_t* first = &pixels[(row * sprite.texture->Width() + from.x) * 4];
    std::copy_n(first, 4 * from.width, &line[4 * kMargin]);
    for (int x = 0; x < kMargin; ++x) {
      std::copy_n(first, 4, &line[4 * x]);
      std::copy_n(first + 4 * (from.width - 1), 4, &line[4 * (box.width - 1 - x)]);
    }
    sheet.Write({box.x, box.y + y, box.width, 1}, line);
  }
}

/// Reads the pictures of one atlas file. They are its own copies, which end with the reader.
class AtlasReader {
 public:
  explicit AtlasReader(Import& import) : _import(import) {}
  // Also runs when packing throws, so the temporary pictures go in either case. The texture goes
  // first, as it is reached through the sprite.
  ~AtlasReader() {
    for (const Ref<Sprite>& sprite : sprites) {
      DestroyNow(sprite->texture);
      DestroyNow(sprite);
    }
  }

  /// A missing or broken picture must not cost the others, so it is only logged.
  void Add(const YamlNode& entry) {
    // An entry "../icons/a.png" in "ui/main.spriteatlas" becomes "icons/a.png".
    const std::string beside = (fs::path(_import.path).parent_path() / entry.Text()).lexically_normal();
    std::vector<AssetSource*> sources = AssetSource::SearchOrder();
    sources.insert(sources.begin(), &_import.source);
    // The atlas's own source comes first, and in each source the place beside the atlas comes
    // before the name as written. The first place with a picture ends the search.
    for (AssetSource* source : sources) {
      if (AddFrom(*source, beside) || AddFrom(*source, entry.Text())) return;
    }
    Log::Error(entry.Mistake(fmt::format("there is no picture or folder \"{}\"", entry.Text())).what());
  }

  std::vector<Ref<Sprite>> sprites;

 private:
  bool AddFrom(AssetSource& source, const std::string& name) {
    std::vector<std::string> paths = source.Match(name);
    if (paths.empty()) {
      // The added slash keeps a folder "icons" from taking in "icons2/a.png".
      const std::string folder = text::Lower(name.empty() || name.ends_with('/') ? name : name + '/');
      paths = source.Paths();
      std::erase_if(paths, [&](const std::string& path) { return !text::Lower(path).starts_with(folder); });
    }
    std::erase_if(paths, [](const std::string& path) { return !text::Lower(path).ends_with(".png"); });
    // A picture that fails to load still counts as found, so Add does not go on to look for
    // another of that name elsewhere.
    for (const std::string& path : paths) Guarded([&] { Read(source, path); });
    return !paths.empty();
  }

  void Read(AssetSource& source, const std::string& path) {
    const PictureSettings settings = PictureSettings::Of(source, path);
    Sprite& sprite = *sprites.emplace_back(Make<Sprite>(ReadPicture(source.Read(path), source.Locate(path))));
    // The name leaves out folder and extension, so files of the same name from two folders collide
    // in the SpriteAtlas constructor.
    sprite.SetName(fs::path(path).stem());
    sprite.border = settings.border;
    sprite.pivot = settings.pivot;
    sprite.pixelsPerUnit = settings.pixelsPerUnit;
    sprite.outline = settings.outline;
  }

  Import& _import;
};

Ref<EngineObject> ImportAtlas(Import& import) {
  const YamlNode document = YamlNode::Parse(AsText(import.content), import.file);
  for (const YamlNode& entry : document.Entries()) {
    if (entry.key != "sprites") throw entry.Mistake(fmt::format("an atlas has no field \"{}\"", entry.key));
  }
  AtlasReader reader(import);
  for (const YamlNode& entry : document.Require("sprites").Items()) reader.Add(entry);
  try {
    return Make<SpriteAtlas>(reader.sprites);
  } catch (const ArgumentError& error) {
    // Raised anew so that the message names the atlas file, which the constructor does not know.
    throw FileError(import.file, error.what());
  }
}

const Importer spriteFiles({".sprite"}, Importer::Fields<Sprite>);
const Importer atlasFiles({".spriteatlas"}, ImportAtlas);

// Divides pixel corners by the texture's size: (50, 25) to (100, 50) in a texture of 200 x 100
// gives 0.25 to 0.5 on both axes. Without a texture it gives the full square.
Rect ToUv(Vector2 min, Vector2 max, const Ref<Texture>& texture) {
  if (!texture) return {0, 0, 1, 1};
  const Vector2 texel{1 / texture->Size().x, 1 / texture->Size().y};
  return Rect::Between(min * texel, max * texel);
}

}  // namespace

Rect Sprite::Area() const {
  return rect == Rect() && texture ? Rect::Between({}, texture->Size()) : rect;
}

Rect Sprite::Uv() const {
  return ToUv(Area().Min(), Area().Max(), texture);
}

Rect Sprite::InnerUv() const {
  return ToUv(Area().Min() + Vector2{border.x, border.y}, Area().Max() - Vector2{border.z, border.w},
              texture);
}

SpriteAtlas::SpriteAtlas(const std::vector<Ref<Sprite>>& sprites) {
  std::vector<PixelRect> boxes;
  for (const Ref<Sprite>& sprite : sprites) {
    const PixelRect pixels = PixelsOf(*sprite);
    boxes.push_back({0, 0, pixels.width + 2 * kMargin, pixels.height + 2 * kMargin});
    // The null entry reserves the name, so that a duplicate is found before any pixel is copied.
    // The loop below fills it.
    if (!_sprites.emplace(sprite->Name(), nullptr).second)
      throw ArgumentError(fmt::format("two sprites are named \"{}\"", sprite->Name()));
  }
  const PixelRect sheet = Shelve(boxes);
  _texture = Make<Texture>(sheet.width, sheet.height);

  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Sprite& original = *sprites[i];
    CopyWithMargin(original, *_texture, boxes[i]);
    // Skips the margin, so that the sprite's area covers the picture and not its repeated edge.
    const Vector2 corner{static_cast<float>(boxes[i].x + kMargin), static_cast<float>(boxes[i].y + kMargin)};
    Sprite& packed = *(_sprites[original.Name()] =
                           Make<Sprite>(_texture, Rect::Between(corner, corner + original.Size())));
    packed.SetName(original.Name());
    packed.border = original.border;
    packed.pivot = original.pivot;
    packed.pixelsPerUnit = original.pixelsPerUnit;
    packed.outline = original.outline;
  }
}

void SpriteAtlas::Teardown() {
  Asset::Teardown();
  // This destroys the very sprites that GetSprite and Sprites hand out, so they do not outlive the
  // atlas.
  for (const auto& [name, sprite] : _sprites) DestroyNow(sprite);
  DestroyNow(_texture);
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  const auto found = _sprites.find(name);
  return found == _sprites.end() ? nullptr : found->second;
}

std::vector<Ref<Sprite>> SpriteAtlas::Sprites() const {
  std::vector<Ref<Sprite>> sprites;
  for (const auto& [name, sprite] : _sprites) sprites.push_back(sprite);
  return sprites;
}

VEXA_DESCRIBE(SpriteOutline) {
  type.Field("vertices", &SpriteOutline::vertices);
  type.Field("triangles", &SpriteOutline::triangles);
}

VEXA_DESCRIBE(Sprite) {
  type.Base<Asset>();
  type.Constructor<Ref<Texture>>({"texture"});
  type.Constructor<Ref<Texture>, Rect>({"texture", "rect"});
  type.Field("texture", &Sprite::texture);
  type.Field("rect", &Sprite::rect);
  type.Field("border", &Sprite::border);
  type.Field("pivot", &Sprite::pivot);
  type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
  type.Field("outline", &Sprite::outline);
  type.Property("size", &Sprite::Size);
}

VEXA_DESCRIBE(SpriteAtlas) {
  type.Base<Asset>();
  type.Property("texture", &SpriteAtlas::GetTexture);
  type.Property("sprites", &SpriteAtlas::Sprites);
  type.Method("GetSprite", &SpriteAtlas::GetSprite, {"name"});
}

}  // namespace vexa
