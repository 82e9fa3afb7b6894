/*
 * Lets a C# snippet build a scene's picture from its parts: a yellow ground, fog over half of it
 * and a colour grade on top. The camera looks straight down, so two pixels beside the middle are
 * enough to judge the result. A further method edits a list of indicator settings that native code
 * then reads. The snippet's calls come first and a single step then renders them all together.
 */
#include "engine/gfx/post/post_volume.h"
#include "render/utilities/render_records.h"
#include "support/clr/hot_code.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

using namespace vexa;

class HotEffects : public GfxTest {};

TEST_F(HotEffects, AGameBuildsItsGroundThenFogsAndGradesIt) {
  const Ref<SceneObject> eye = Spawn(R"(
transform: {localPosition: [0, 10, 0], localEulerAngles: [90, 0, 0]}
components: [Camera: {orthographic: true, orthographicSize: 12}, CameraBrain, PostVolume])");
  const Ref<SceneObject> ground =
      Spawn("{transform: {localEulerAngles: [90, 0, 0], localScale: [20, 20, 1]}}");
  // Fog sets its origin, block width and colour after switching the fog on, so the pass has to
  // pick up fields that change while it runs. Dim reads the brightness back from the profile,
  // which shows that the value was stored there.
  const HotCode hot(R"(
    static void Build(SceneObject ground) {
      var material = new Material(Shader.Find("Unlit/Opaque"));
      material.SetColor(Shader.IdOf("_Color"), new Color(1, 1, 0, 1));
      ground.AddComponent<MeshFilter>().mesh = Mesh.quad;
      ground.AddComponent<MeshRenderer>().material = material;
    }
    static void Fog(SceneObject eye) {
      var map = new Texture(2, 1) { filter = TextureFilter.Nearest };
      map.SetPixel(0, 0, new Color(1, 1, 1, 1));
      var fog = eye.AddComponent<FogOfWarPost>();
      fog.cam = eye.GetComponent<Camera>();
      fog.recordingTex = map;
      fog.SetFogEnable(true);
      fog.origin = new Vector2(-1, 0);
      fog.blockWidth = 1;
      fog.fogColor = new Color(0, 0, 1, 1);
    }
    static float Dim(SceneObject eye) {
      var profile = eye.GetComponent<PostVolume>().OwnProfile();
      profile.FindOrAdd<Game.Render.PostProcessing.CustomColorGrading>().Brightness =
          PeriodicFunction.Sawtooth(0.5f, 0, 4, PeriodicFunction.DEFAULT_WAIT_VALUE, 0);
      return profile.Find<Game.Render.PostProcessing.CustomColorGrading>().Brightness;
    }
    static float Indicator(SceneObject eye) {
      var holder = eye.AddComponent<Game.Render.Object.IndicatorTypeConfig>();
      holder.configs = new List<Game.Render.Object.TypeConfig> {
          new Game.Render.Object.TypeConfig { type = Game.Render.Object.IndicatorType.Repair, intensity = 3 } };
      var configs = holder.configs;
      configs.Add(new Game.Render.Object.TypeConfig { type = Game.Render.Object.IndicatorType.AidAttack });
      var repair = configs[0];
      repair.intensity = 4;
      configs[0] = repair;
      return holder.configs.Single(each => (int)each.type == 1).intensity;
    })");
  hot.Call("Build", ground);
  hot.Call("Fog", eye);
  EXPECT_EQ(hot.Get<float>("Dim", eye), 0.5f);
  EXPECT_EQ(hot.Get<float>("Indicator", eye), 4);
  // The second entry was added and the first replaced after the list had been assigned, so the
  // component must hold that very list and not a snapshot.
  const auto& configs = *eye->GetComponent<IndicatorTypeConfig>()->configs;
  ASSERT_EQ(configs.size(), 2U);
  EXPECT_EQ(configs[0].intensity, 4);
  EXPECT_EQ(configs[1].type, IndicatorType::AidAttack);
  Step();
  // Both colours are halved by the brightness of 0.5, yellow to (0.5, 0.5, 0) and the fog's blue
  // to (0, 0, 0.5), so the grade must come after the fog.
  EXPECT_TRUE(PixelIs(155, 120, {0.5f, 0.5f, 0}));
  EXPECT_TRUE(PixelIs(165, 120, {0, 0, 0.5f}));
}

}  // namespace
}  // namespace kq
