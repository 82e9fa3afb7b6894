#include "data/bundle_test.h"
#include "data/language/kq_client_language.h"
#include "data/resources/kq_resources_helper.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphics/image.h"

namespace kq {
namespace {

class PicturesTest : public BundleTest {
 protected:
  PicturesTest() {
    WriteBundle("hot_spriteatlas.ab", {{"SpriteAtlas/Main.spriteatlas", "sprites: [ok.png, ok@tw.png]"},
                                       {"SpriteAtlas/ok.png", Square(2)},
                                       {"SpriteAtlas/ok@tw.png", Square(3)}});
    WriteBundle("hot_textures_bg.ab",
                {{"Textures/Bg/a.png", Square(4)}, {"Textures/Bg/a@tw.png", Square(5)}});
    KQResources::Init(KQBundleType::Split);
  }

  static std::string Square(int side) { return std::string(AsText(Make<Texture>(side, side)->ToPng())); }

  Ref<Image> image = Spawn("{name: Icon, rect: {}, components: [Image]}")->GetComponent<Image>();
  Ref<RawImage> raw = Spawn("{rect: {}, components: [RawImage]}")->GetComponent<RawImage>();
  std::vector<int> widths;
  Action<Ref<Texture>> note = [this](const Ref<Texture>& texture) {
    widths.push_back(texture ? texture->Width() : 0);
  };
};

TEST_F(PicturesTest, ATextureArrivesWithItsBatchAndThenFromTheCache) {
  raw->SetEnabled(false);
  KQResourcesHelper::LoadTextureToRawImage(raw, "Bg/a.png", note, false);
  EXPECT_FALSE(raw->GetTexture());
  Step();
  EXPECT_TRUE(raw->Enabled() && !raw->Object().ActiveSelf());

  KQResourcesHelper::LoadTextureToRawImage(raw, "Textures/Bg/a.png", note);
  KQResourcesHelper::LoadTextureToRawImage(raw, "Bg/0.png", note);
  EXPECT_EQ(widths, (std::vector{4, 4, 0}));
  EXPECT_EQ(raw->GetTexture()->Width(), 4);
}

TEST_F(PicturesTest, AnImageThatIsGoneGetsNoTexture) {
  KQResourcesHelper::LoadTextureToRawImage(raw, "Bg/a.png", note);
  DestroyNow(raw->Object());
  Step();
  EXPECT_TRUE(widths.empty());
  KQClientLanguage::SetLanguageTexture(raw, "Bg/a.png", note, true, true);
  EXPECT_EQ(widths, std::vector{0});
  EXPECT_TRUE(LoggedError("null RawImage"));
}

TEST_F(PicturesTest, AMissingSpriteLeavesTheOldOne) {
  KQResourcesHelper::LoadSpriteToImage(image, "Main", "ok", false);
  EXPECT_FALSE(image->Object().ActiveSelf());
  KQResourcesHelper::LoadSpriteToHotImage(image, "Main", "no");
  KQResourcesHelper::LoadSpriteToImage(image, "0", "ok");
  EXPECT_FALSE(KQResourcesHelper::LoadSpriteFromContainer("Main", "no"));
  EXPECT_EQ(TakeLog(),
            "[warn] load sprite failed 1, atlasName:Main spriteName:no\n"
            "[error] load sprite failed, atlas:Main sprite:no objname:Icon\n"
            "[warn] load sprite failed, atlas:0 sprite:ok\n"
            "[error] load sprite failed, atlasName:Main spriteName:no\n");
  EXPECT_TRUE(image->Object().ActiveSelf());

  const auto renderer = SceneObject::Create()->AddComponent<SpriteRenderer>();
  KQResourcesHelper::LoadSpriteToSpriteRenderer(renderer, "Main", "ok");
  EXPECT_EQ(renderer->sprite->Id(), image->GetSprite().Id());
}

TEST_F(PicturesTest, ALanguageHasItsOwnPictures) {
  KQClientLanguage::ChangeLanguage(Language::tw);
  KQClientLanguage::SetLanguageSprite(image, "Main", "ok", true, true);
  KQClientLanguage::SetLanguageTexture(raw, "Bg/a.png", note, true, true);
  Step();
  EXPECT_EQ(image->Object().RequireRectTransform().Size(), (Vector2{3, 3}));
  EXPECT_EQ(raw->Object().RequireRectTransform().Size(), (Vector2{5, 5}));
  EXPECT_EQ(widths, std::vector{5});
}

}  // namespace
}  // namespace kq
