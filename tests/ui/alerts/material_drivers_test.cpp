#include "ui/alerts/motion/material_drivers.h"

#include "engine/base/registry/registry.h"
#include "engine/ui/graphics/image.h"
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"

namespace kq {
namespace {

class MaterialDrivers : public UiTest, protected OffscreenWindow {
 protected:
  MaterialDrivers() : OffscreenWindow(96, 96) {}

  /// A star that fills the screen, with a material of these fields.
  Ref<Component> Show(std::string_view driver, std::string_view material) {
    DestroyNow(star);
    star =
        SpawnUi(fmt::format("{{rect: {{inset: [0, 0]}}, components: [RawImage: {{texture: Skin/star.png, "
                            "ownMaterial: {}}}, {}]}}",
                            material, driver));
    return star->Components().back();
  }

  /// Always at the same moment, so that only properties make a difference.
  std::vector<Color> Look() {
    Step(0);
    std::vector<Color> pixels;
    pixels.reserve(96 * 96);
    for (int i = 0; i < 96 * 96; ++i) pixels.push_back(Pixel(i % 96, i / 96));
    return pixels;
  }

  /// Makes the changes one on top of the other.
  void ExpectEachToShow(Component& driver, std::initializer_list<std::pair<const char*, Any>> changes) {
    for (const auto& [field, value] : changes) {
      const std::vector<Color> before = Look();
      driver.GetClass().FindProperty(field)->Set(driver, value);
      const std::vector<Color> after = Look();
      int changed = 0;
      for (std::size_t i = 0; i < after.size(); ++i) {
        const Color step = after[i] - before[i];
        changed += std::abs(step.r) + std::abs(step.g) + std::abs(step.b) > 0.1f;
      }
      EXPECT_GT(changed, 30) << field;
    }
  }

  Ref<SceneObject> star;
};

TEST_F(MaterialDrivers, BlurStartsFromTheMaterialAndAnswers) {
  const auto blur =
      Show("UIBlurMaterialCtrl", "{shaderName: UI/Blur, floats: {_Size: 0.5}}").As<UIBlurMaterialCtrl>();
  EXPECT_EQ(blur->size, 0.5f);
  ExpectEachToShow(*blur, {{"size", 3.0f}, {"mipLevel", 2.0f}});
  ExpectEachToShow(*Show("UIBlurMaskMaterialCtrl", "{shaderName: UI/BlurMask}"), {{"size", 8.0f}});
  ExpectEachToShow(*Show("Material2Animation: {propertyName: _Size}", "{shaderName: UI/Blur}"),
                   {{"propertyVal", 8.0f}});
}

TEST_F(MaterialDrivers, BlurLeavesWhatItsMaskHidesSharp) {
  const auto blur =
      Show("UIBlurMaskMaterialCtrl", "{shaderName: UI/BlurMask, textures: {_MaskTex: Skin/close.png}}")
          .As<UIBlurMaskMaterialCtrl>();
  blur->size = 0;
  const Color tip = Look()[85 * 96 + 48];
  blur->size = 20;
  EXPECT_EQ(Look()[85 * 96 + 48], tip);
}

TEST_F(MaterialDrivers, StaticAnswers) {
  ExpectEachToShow(
      *Show("UIMat_impluseStatic", "{shaderName: UI/ImpulseStatic, textures: {_MaskTex: Skin/circle.png}}"),
      {{"Jitter", 1.0f},
       {"Shake", 1.0f},
       {"ColorDirft", 1.0f},
       {"MaskST", Vector4{1, 1, 0.5f, 0}},
       {"intensity", 0.0f}});
}

TEST_F(MaterialDrivers, DissolveAnswers) {
  const auto dissolve = Show("UIMaterialCtrl", "Skin/Dissolve.mat").As<UIMaterialCtrl>();
  EXPECT_EQ(dissolve->dissolveWidth, 0.08f);
  star->GetComponent<Graphic>()->OwnMaterial()->SetTexture("_MaskTex",
                                                           star->GetComponent<RawImage>()->GetTexture());
  RunFor(0.1);
  const Vector2 shift{0.1f, 0.05f};
  ExpectEachToShow(*dissolve, {{"mainColor", Color::Green()},
                               {"dissolveStrength", 0.4f},
                               {"dissolveWidth", 0.3f},
                               {"dissolveColor", Color::Red()},
                               {"dissolveTiling", Vector2{2, 2}},
                               {"dissolveOffset", shift},
                               {"mainOffset", shift},
                               {"mainTiling", Vector2{0.7f, 0.7f}},
                               {"mainUvFlow", Vector2{2, 0}},
                               {"maskOffset", shift},
                               {"maskTiling", Vector2{2, 2}}});
}

TEST_F(MaterialDrivers, NeverTouchTheDefaultMaterial) {
  const std::uint64_t version = Material::Default().Version();
  SpawnUi("components: [Image, UIMaterialCtrl, UIMat_impluseStatic, UIBlurMaterialCtrl]");
  SpawnUi("components: [UIMaterialCtrl, UIMatBase, Material2Animation]");
  EXPECT_EQ(Material::Default().Version(), version);
}

}  // namespace
}  // namespace kq
