/*
 * Loads textures, sprites, atlases, shaders, materials and meshes from files that the tests write
 * themselves, then checks the values that come out. Settings come from a .import file beside the
 * picture, and an atlas or a material refers to other assets by name or path. Broken input makes
 * Load return null or leaves the broken part out, and the reason is logged with the file and,
 * where there is one, the line.
 */
#include "engine/assets/asset_bundle.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

class GfxAssets : public EngineTest {
 protected:
  // Fills one colour throughout, so a pixel found anywhere in an atlas tells which picture it came
  // from.
  void WritePicture(std::string_view path, int width, int height, Color color) {
    const Ref<Texture> texture = Make<Texture>(width, height);
    texture->SetPixels(std::vector(width * height, color));
    WriteFile(path, AsText(texture->ToPng()));
  }
};

TEST_F(GfxAssets, APictureLoadsBottomUpAsATextureAndAsASprite) {
  // One column, red above blue, as Python's zlib wrote it.
  const Bytes png = *FromHex(
      "89504e470d0a1a0a0000000d494844520000000100000002080200000016e32170000000"
      "0d49444154789c63f8cf0002ff01080001ffd990bb350000000049454e44ae426082");
  WriteFile("assets/flag.png", AsText(png));
  WriteFile("assets/flag.png.import", "{filter: Nearest, border: [0, 1, 0, 0]}");
  const Ref<Sprite> sprite = Assets().Load<Sprite>("flag");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, Assets().Load<Texture>("flag.png"));
  // Row 0 is the bottom one, so the blue pixel that the file stores last is at y 0 and red is at y
  // 1.
  EXPECT_EQ(sprite->texture->GetPixel(0, 0), Color::Blue());
  EXPECT_EQ(sprite->texture->Filter(), TextureFilter::Nearest);
  // The border takes one pixel off the bottom of a picture two pixels high: the inner part starts
  // at 1 / 2 and is 1 / 2 high.
  EXPECT_EQ(sprite->InnerUv(), (Rect{0, 0.5f, 1, 0.5f}));
  EXPECT_EQ(Texture::FromPng(sprite->texture->ToPng())->GetPixel(0, 1), Color::Red());
  EXPECT_THROW(sprite->texture->GetPixel(0, 2), ArgumentError);

  // The start of the file is intact, so it is still taken for a PNG and reported as damaged,
  // unlike plain text, which is "not a PNG".
  WriteFile("assets/cut.png", AsText(png).substr(0, 45));
  EXPECT_FALSE(Assets().Load<Sprite>("cut"));
  EXPECT_TRUE(LoggedError("cut.png: the PNG picture is damaged"));
}

TEST_F(GfxAssets, AnAtlasPacksItsPicturesApartAndSurvivesABrokenOne) {
  // The red channel ends at 19 * 10 = 190, which fits a byte, so all twenty colours differ.
  const auto colorOf = [](int i) { return Color::From({static_cast<std::uint8_t>(i * 10), 0, 255}); };
  for (int i = 0; i < 20; ++i)
    WritePicture(fmt::format("assets/ui/icons/{}.png", i), 3 + i, 25 - i, colorOf(i));
  WriteFile("assets/ui/icons/3.png.import", "border: [1, 2, 1, 2]");
  WriteFile("assets/ui/icons/bad.png", "text");
  WriteFile("assets/ui/all.spriteatlas", "sprites:\n  - icons\n  - gone.png");
  const Ref<SpriteAtlas> atlas = Assets().Load<SpriteAtlas>("ui/all");
  EXPECT_TRUE(LoggedError("bad.png: not a PNG"));
  EXPECT_TRUE(LoggedError("all.spriteatlas:3: there is no picture"));
  ASSERT_EQ(atlas->Sprites().size(), 20u);
  for (int i = 0; i < 20; ++i) {
    const Rect area = atlas->GetSprite(std::to_string(i))->Area();
    ASSERT_EQ(area.Size(), (Vector2{3.0f + i, 25.0f - i}));
    // One pixel beyond each edge too, which filtering reaches.
    for (int y = -1; y <= area.height; ++y) {
      for (int x = -1; x <= area.width; ++x)
        ASSERT_EQ(atlas->GetTexture()->GetPixel(area.x + x, area.y + y), colorOf(i)) << i;
    }
  }
  // The part after # names a sprite inside the atlas. Its border comes from the .import file of
  // the single picture.
  EXPECT_EQ(Assets().Load<Sprite>("ui/all.spriteatlas#3")->border, (Vector4{1, 2, 1, 2}));

  // Its packed texture and sprites are its own.
  const Ref<Texture> sheet = atlas->GetTexture();
  const Ref<Sprite> sprite = atlas->GetSprite("3");
  // The Refs held here do not keep their objects alive: once the atlas is destroyed, they test as
  // false.
  DestroyNow(atlas);
  EXPECT_FALSE(sheet);
  EXPECT_FALSE(sprite);
}

TEST_F(GfxAssets, AMaterialFallsBackOnItsShaderWhichIsFoundInABundle) {
  const Bytes shader = ToBytes(R"(#pragma name Game/Glow
uniform highp float _Size = 2.5;  // in pixels
uniform vec4 _Tint = vec4(1.0, 0.5, 0, 1);
uniform vec4 _MainTex_ST;
#pragma fragment
void main() {})");
  EXPECT_FALSE(Shader::Find("Game/Glow"));
  const Ref<AssetBundle> bundle = AssetBundle::Open(WriteFile(
      "a.ab",
      AsText(AssetBundle::Pack(
          {{"x.shader", shader}, {"x.mat", ToBytes("{shaderName: Game/Glow, floats: {_Size: 4}}")}}))));
  const Ref<Material> material = bundle->Load<Material>("x.mat");
  EXPECT_EQ(material->GetShader(), bundle->Load<Shader>("x"));
  // The material's own 4 wins over the shader's 2.5. _Tint is not set in the material and takes
  // the shader's default, and _MainTex_ST, which has no default there, comes out as scale 1 and
  // offset 0.
  EXPECT_EQ(material->GetFloat("_Size"), 4);
  EXPECT_EQ(material->GetColor("_Tint"), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(material->GetVector("_MainTex_ST"), (Vector4{1, 1, 0, 0}));
  EXPECT_FALSE(material->HasProperty("_Other"));

  const Ref<MeshRenderer> renderer = SceneObject::Create()->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  // OwnMaterial gives the renderer a copy and returns that same copy on the next call, so 9 is
  // read back while the shared material keeps 4.
  renderer->OwnMaterial()->SetFloat("_Size", 9);
  EXPECT_EQ(renderer->OwnMaterial()->GetFloat("_Size"), 9);
  EXPECT_EQ(material->GetFloat("_Size"), 4);
}

TEST_F(GfxAssets, MistakesNameTheirFileAndLine) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"a.shader", "\n#pragma blend maybe", "a.shader:2: \"maybe\" is not one of"},
      {"b.shader", "uniform float _X = sin(t);", "b.shader:1: a default"},
      {"c.shader", "#pragma name C", "c.shader: each pass needs"},
      {"d.mesh", "vertices: [[0, 0, 0]]\nuv: [[0, 0], [1, 1]]", "d.mesh:2: 2 values do not match"},
      {"e.spriteatlas", "pictures: []", "e.spriteatlas:1: an atlas has no field"},
  };
  for (const auto& [file, content, message] : cases) {
    WriteFile(std::string("assets/") + file, content);
    EXPECT_FALSE(Assets().Load(file));
    EXPECT_TRUE(LoggedError(message));
  }
}

}  // namespace
}  // namespace vexa
