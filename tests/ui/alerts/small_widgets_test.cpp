/*
 * Builds small scenes from inline text, moves a simulated pointer or the clock, and reads back
 * positions, meshes, sorting and log lines. Each test spawns its own objects and finds most of
 * them by name. Step or RunFor follows a change where the result is worked out in a later frame.
 */
#include "engine/gfx/renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout_group.h"
#include "support/ui/ui_test.h"
#include "ui/alerts/widgets/kq_render_texture_depositor.h"
#include "ui/alerts/widgets/kq_util_depth.h"
#include "ui/alerts/widgets/scroll_grids.h"

namespace kq {
namespace {

using SmallWidgets = UiTest;

TEST_F(SmallWidgets, AScrollViewGlidesToTheNearestChild) {
  SpawnUi(R"(
name: View
rect: {sizeDelta: [1000, 200]}
components: [Empty4Raycast, ScrollView: {content: $Cards, vertical: false}, AutoCenterChild]
children:
  - name: Cards
    components: [GridLayout: {cellSize: [200, 200], spacing: [20, 0], constraint: Rows, constraintCount: 1}]
    children:
      - {name: A, template: Skin/Panel.prefab}
      - {name: B, template: Skin/Panel.prefab}
      - {name: C, template: Skin/Panel.prefab})");
  AutoCenterChild& snap = Get<AutoCenterChild>("View");
  std::string chosen;
  snap.onCenter.Add(
      [&](int index, const Ref<SceneObject>& child) { chosen += child->Name() + std::to_string(index); });
  const auto x = [] { return Get<Transform>("Cards").LocalPosition().x; };

  // Cards lie 200 + 20 = 220 apart, so the snap points are 0, -220 and -440. A drag of -300 ends
  // 80 from -220 and 140 from -440, hence card B with index 1.
  Drag({900, 360}, {600, 360});
  EXPECT_EQ(chosen, "B1");
  RunFor(2);
  EXPECT_NEAR(x(), -220, 0.01);

  Drag({1100, 360}, {200, 360});
  // Pressing during the glide to C must stop it, and letting go later chooses C a second time.
  Press({900, 360});
  MoveTo({880, 360}, 2);
  const float held = x();
  RunFor(0.5);
  EXPECT_NEAR(x(), held, 1e-3);
  Release();
  RunFor(2);
  EXPECT_NEAR(x(), -440, 0.01);
  // -330 is 110 from both B and C, and the earlier card wins the tie. The call also fires
  // onCenter, which adds the last B1 below.
  EXPECT_EQ(snap.FindClosestPos(-330), -220);
  EXPECT_EQ(chosen, "B1C2C2B1");
}

TEST_F(SmallWidgets, ContentIsAsLongAsTheLinesOfItsGrid) {
  SpawnUi(R"(
name: View
rect: {}
components: [ScrollView: {content: $Grid}, ScrollGridAutoSetup]
children: [{name: Grid, components: [GridLayout: {cellSize: [50, 100], spacing: [4, 10], constraintCount: 2}]}])");
  RectTransform& grid = Get<RectTransform>("Grid");
  ScrollGridAutoSetup& setup = Get<ScrollGridAutoSetup>("View");
  EXPECT_EQ(grid.SizeDelta(), (Vector2{100, 20}));
  // Only three cells are active, yet all five count: at 2 a line they make 3 lines, and 3 * (100 +
  // 10) + 20 = 350.
  for (int i = 0; i < 5; ++i) SceneObject::Create("Cell", grid)->SetActive(i > 1);
  setup.RefreshGrid();
  EXPECT_EQ(grid.SizeDelta(), (Vector2{100, 350}));
  // The flag brings a new size at the next step: 3 * (50 + 4) + 20 = 182 across, while the height
  // is left alone.
  setup.isHorizontal = setup.refreshGrid = true;
  Step();
  EXPECT_EQ(grid.SizeDelta(), (Vector2{182, 350}));
}

TEST_F(SmallWidgets, GridHelpersSayWhatTheyLack) {
  const std::pair<const char*, const char*> cases[] = {
      {"AutoCenterChild", "CenterOnChild: No ScrollRect"},
      {"ScrollView, AutoCenterChild", "CenterOnChild: No GridLayoutGroup"},
      {"ScrollGridAutoSetup", "没有找到GridLayoutGroup控件！"},
      {"GridLayout: {constraintCount: 0}, ScrollGridAutoSetup", "Grid的constraintCount不能为0！"},
      {"GridLayout, ScrollGridAutoSetup", "没有找到ScrollRect控件！"},
  };
  for (const auto& [components, error] : cases) {
    const Ref<SceneObject> broken = SpawnUi(fmt::format("components: [Image, {}]", components));
    Drag(broken, {0, 0});
    EXPECT_TRUE(LoggedError(error));
  }
}

TEST_F(SmallWidgets, HitAreasTakeOrPassThePointer) {
  // The second child is drawn later and overlaps Invisible, so its Image would take the hit if
  // IgnoreRaycast on the parent did not let the pointer pass.
  SpawnUi(R"(children:
  - {name: Invisible, components: [Empty4Raycast]}
  - {components: [IgnoreRaycast], children: [{components: [Image]}]})");
  EXPECT_EQ(HitAt("Invisible"), "Invisible");
  EXPECT_EQ(Get<Graphic>("Invisible").GetMesh().VertexCount(), 0);
}

TEST_F(SmallWidgets, ASimpleImageDrawsItsSpritesOutline) {
  WriteFile("assets/Peak.sprite", R"(
texture: Skin/star.png
rect: [48, 0, 48, 48]
outline: {vertices: [[0, 0], [24, 48], [48, 0]], triangles: [0, 1, 2]})");
  SpawnUi(
      "{name: Peak, rect: {sizeDelta: [200, 100]}, components: [Image: {sprite: Peak.sprite, color: red}, "
      "PolygonImage]}");
  Image& image = Get<Image>("Peak");
  ASSERT_EQ(image.GetMesh().VertexCount(), 3);
  // The apex (24, 48) of the 48 x 48 sprite lands at x = 24 / 48 * 200 - 100 = 0 and y = 100 - 50
  // = 50. Its u is (48 + 24) / 96, as the sprite starts 48 pixels into the texture.
  EXPECT_EQ(image.GetMesh().Vertices()[1], (UiVertex{{0, 50, 0}, {255, 0, 0, 255}, {0.75f, 0.5f}}));
  image.SetType(ImageType::Sliced);
  Step();
  EXPECT_EQ(image.GetMesh().VertexCount(), 4);
}

TEST_F(SmallWidgets, DepthDecidesWhatIsOnTop) {
  SpawnUi(
      "children: [{name: A, components: [Image]}, {name: B, components: [Image]}, {name: C, components: "
      "[Image]}]");
  KQUtilDepth::SetDepth(ObjectNamed("A"), true, 1);
  Step();
  EXPECT_EQ(HitAt("A"), "A");
  // C is still the later sibling, so A is on top through sorting and not through its place among
  // the children.
  EXPECT_EQ(Get<Transform>("A").SiblingIndex(), 1);
  KQUtilDepth::SetDepth(ObjectNamed("A"), true, -1);
  Step();
  EXPECT_EQ(HitAt("A"), "C");
  EXPECT_EQ(ObjectNamed("A").GetComponents<Canvas>().size(), 1u);

  const Ref<SceneObject> effect = Spawn(
      "{components: [KQUtilDepth: {depth: 7}], children: [{name: Spark, components: [SpriteRenderer]}]}");
  // Reads the depth applied on spawning and puts 3 in its place; that 3 survives below, so
  // enabling does not apply the depth again.
  EXPECT_EQ(std::exchange(Get<Renderer>("Spark").sortingOrder, 3), 7);
  effect->SetActive(false);
  effect->SetActive(true);
  EXPECT_EQ(Get<Renderer>("Spark").sortingOrder, 3);
}

TEST_F(SmallWidgets, DepositedTexturesGoWithTheirHolderEvenIfItWasNeverActive) {
  const Ref<SceneObject> holder = Spawn("active: false");
  const Ref<RenderTexture> textures[] = {Make<RenderTexture>(), Make<RenderTexture>(), Make<RenderTexture>()};
  KQRenderTextureDepositor::Deposit(holder->GetTransform(), textures[0]);
  // The first texture is deposited twice, and the second is destroyed before its holder; neither
  // may upset the release of the rest.
  for (const Ref<RenderTexture>& texture : textures) KQRenderTextureDepositor::Deposit(holder, texture);
  DestroyNow(textures[1]);
  Destroy(holder);
  Step();
  EXPECT_FALSE(textures[0] || textures[2]);
}

}  // namespace
}  // namespace kq
