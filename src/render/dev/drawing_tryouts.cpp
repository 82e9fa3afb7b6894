/*
 * Tries out drawing without ordinary renderers, next to two noise experiments. G1 scatters
 * matrices and either submits them in each frame or records them in a buffer on its camera;
 * DrawCoffee submits one mesh a frame; GraphicsTest runs its buffers at once against a render
 * texture. The noise types set the heights of cubes or the size of a rectangle.
 */
#include "render/dev/drawing_tryouts.h"

#include "engine/base/math/random.h"
#include "engine/gfx/layers.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/debug/debug_gui.h"
#include "engine/ui/graphics/image.h"
#include "render/dev/describe_dev.h"

namespace kq {

void G1::OnWake() {
  KQ_PATCHABLE(void, this);
  DebugGui::WhileRunning(*this, [this] {
    if (DebugGui::Button("<size=50>当位置发生变化时候在更新</size>")) BuildCommandBuffer();
  });
}

void G1::OnStart() {
  KQ_PATCHABLE(void, this);
  // Taken before the first Place, which moves the target; this point stays the centre from then
  // on.
  originalPos = target->Position();
  BuildCommandBuffer();
}

void G1::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (useCommandBuffer) return;
  Place();
  Drawing::SubmitMesh({.position = originalPos}, {.mesh = mesh, .material = material}, m_atrix4x4s);
}

void G1::OnDestroy() {
  KQ_PATCHABLE(void, this);
  DestroyNow(m_buff);
}

// Uses the target itself as a pen: moves it to a random point 10 away from originalPos, reads its
// matrix, and goes on to the next. The target is left at the last point, and its rotation and
// scale are part of each matrix.
void G1::Place() {
  KQ_PATCHABLE(void, this);
  for (Matrix4& matrix : m_atrix4x4s) {
    target->SetPosition(originalPos + Normalized(Random::InsideUnitSphere()) * 10);
    matrix = target->LocalToWorld();
  }
}

// Does nothing in the per-frame mode, so the button has no effect there. Otherwise each call
// scatters anew, and the recorded matrices stay until the next call.
void G1::BuildCommandBuffer() {
  KQ_PATCHABLE(void, this);
  if (!useCommandBuffer) return;
  Place();
  // The camera must let go of the old buffer before it is destroyed.
  m_Camera->Detach(CameraEvent::AfterOpaque, m_buff);
  DestroyNow(m_buff);
  m_buff = Make<CommandBuffer>("DrawMeshInstanced");
  m_buff->DrawInstances(mesh, m_atrix4x4s, material);
  m_Camera->Attach(CameraEvent::AfterOpaque, m_buff);
}

void DrawCoffee::OnStart() {
  KQ_PATCHABLE(void, this);
  _layer = ObjectLayers::Named("Story");
}

void DrawCoffee::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Without a camera the layer test is skipped, and the mesh is submitted all the same.
  if (cam && !cam->Sees(_layer)) return;
  const Vector3 position = target->Position();
  Drawing::SubmitMesh(
      {.camera = cam, .layer = _layer, .position = position},
      {.mesh = mesh, .material = mat, .toWorld = Matrix4::Compose(position, {}, Vector3::One())});
}

void DrawCoffee::CreatePatterns() {
  KQ_PATCHABLE(void, this);
}

void DrawCoffee::Pattern(Vector3 position) {
  KQ_PATCHABLE(void, this, position);
}

void DrawCoffee::BtnCallback() {
  KQ_PATCHABLE(void, this);
}

void GraphicsTest::OnStart() {
  KQ_PATCHABLE(void, this);
  _clearBuffer = Make<CommandBuffer>("Clear Buffer");
  Reset();
}

void GraphicsTest::Reset() {
  KQ_PATCHABLE(void, this);
  RenderTexture::SetActive(rt);
  // The buffer is reused, so the commands of the last run must go or they would run again.
  _clearBuffer->Reset();
  _clearBuffer->Clear(Color::Black(), false);
  _clearBuffer->Run();
}

void GraphicsTest::DoRecord() {
  KQ_PATCHABLE(void, this);
  RenderTexture::SetActive(rt);
  CommandBuffer& stamps = *Make<CommandBuffer>();
  // Destruction waits for the end of the frame, so the buffer can still be filled and run below.
  Destroy(stamps);
  stamps.SetView(CommandBuffer::FlatView(0, rt->Size().x, rt->Size().y, 0));
  stamps.DrawTexture({0, 0, 100, 100}, st);
  stamps.DrawTexture({100, 0, 100, 100}, st);
  stamps.Run();
}

void PerlinNoiseTest::OnStart() {
  KQ_PATCHABLE(void, this);
  const Ref<Material> material = Make<Material>(Shader::Find("Lit/Simple"));
  for (int cell = 0; cell < 100; ++cell) {
    const int row = cell / 10;
    const Vector2 place{static_cast<float>(cell % 10), static_cast<float>(row)};
    const Ref<SceneObject> cube = SceneObject::Create("Cube");
    // Cell 37 stands at x 7, z 3 and samples the noise at 0.7, 0.3; a value of 0.46 gives height
    // 4. Sampling at whole numbers would make the hills flat, as Perlin noise has the same value
    // at each of them.
    cube->GetTransform().SetPosition(
        {place.x, std::trunc(10 * PerlinNoise(place.x / 10, place.y / 10)), place.y});
    cube->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
}

void TestNoiseEdge::OnFrame() {
  KQ_PATCHABLE(void, this);
  const float edge = Object().GetComponent<RawImage>()->GetMaterial()->GetFloat("_Edge");
  // Works from originSize, not from the present size, so the growth does not add up over the
  // frames. An edge of 0.5 turns 936 x 1060 into 1404 x 1590.
  Object().RequireRectTransform().SetSizeDelta(originSize * (1 + edge));
}

void TestFogOfWar::BtnCallback1() {
  KQ_PATCHABLE(void, this);
}

void TestFogOfWar::BtnCallback2() {
  KQ_PATCHABLE(void, this);
}

KQ_DESCRIBE(G1) {
  DescribeDevComponent(type);
  type.Field("material", &G1::material);
  type.Field("mesh", &G1::mesh);
  type.Field("target", &G1::target);
  type.Field("useCommandBuffer", &G1::useCommandBuffer);
  type.Field("m_Camera", &G1::m_Camera);
}

KQ_DESCRIBE(DrawCoffee) {
  DescribeDevComponent(type);
  type.Field("cam", &DrawCoffee::cam);
  type.Field("mesh", &DrawCoffee::mesh);
  type.Field("mat", &DrawCoffee::mat);
  type.Field("target", &DrawCoffee::target);
  type.Method("CreatePatterns", &DrawCoffee::CreatePatterns);
  type.Method("Pattern", &DrawCoffee::Pattern, {"position"});
  type.Method("BtnCallback", &DrawCoffee::BtnCallback);
}

KQ_DESCRIBE(GraphicsTest) {
  DescribeDevComponent(type);
  type.Field("rt", &GraphicsTest::rt);
  type.Field("st", &GraphicsTest::st);
  type.Method("Reset", &GraphicsTest::Reset);
  type.Method("DoRecord", &GraphicsTest::DoRecord);
}

KQ_DESCRIBE(PerlinNoiseTest) {
  DescribeDevComponent(type);
}

KQ_DESCRIBE(TestNoiseEdge) {
  DescribeDevComponent(type);
  type.Field("originSize", &TestNoiseEdge::originSize);
}

KQ_DESCRIBE(TestFogOfWar) {
  DescribeDevComponent(type);
  type.Field("fogBlocks", &TestFogOfWar::fogBlocks);
  type.Method("BtnCallback1", &TestFogOfWar::BtnCallback1);
  type.Method("BtnCallback2", &TestFogOfWar::BtnCallback2);
}

KQ_DESCRIBE(PracticeTest) {
  DescribeDevComponent(type);
}

KQ_DESCRIBE(SkillTest) {
  DescribeDevComponent(type);
}

}  // namespace kq
