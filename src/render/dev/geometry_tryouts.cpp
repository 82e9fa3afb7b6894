/*
 * Shows camera geometry in logs and in scene view lines. MatrixTest takes one point through view,
 * projection and the divide by w, and back again; Test rescales a cube by its depth in each frame.
 * The two drawing types register a callback on waking and work out their lines afresh whenever it
 * runs, so they follow changes to the camera or the fields.
 */
#include "render/dev/geometry_tryouts.h"

#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/gfx/debug_draw.h"
#include "render/dev/describe_dev.h"

namespace kq {
namespace {

void LogVector(std::string_view label, Vector4 v) {
  Log::Info("{}: {}, {}, {}, {}", label, TextOfReal(v.x), TextOfReal(v.y), TextOfReal(v.z), TextOfReal(v.w));
}

// The matrix holds columns, so its transpose is walked to print one row a line.
void LogMatrix(std::string_view label, const Matrix4& matrix) {
  std::string rows;
  for (const auto& [a, b, c, d] : matrix.Transposed().columns)
    rows += fmt::format("\n{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}", a, b, c, d);
  Log::Info("{}:{}", label, rows);
}

void Line(Color color, Vector3 from, Vector3 to) {
  DebugDraw::color = color;
  DebugDraw::Line(from, to);
}

}  // namespace

void MatrixTest::OnStart() {
  KQ_PATCHABLE(void, this);
  const Matrix4 view = Camera::Main()->WorldToCamera();
  const Matrix4 projection = Camera::Main()->Projection();
  const Vector4 world = WithW(GetTransform().Position(), 1);
  const Vector4 clip = projection * (view * world);
  // The divide gives -1 to 1 within the view, and this maps it to 0 to 1: 0.5 becomes 0.75. A
  // clip.w of 0 has no finite result.
  const Vector3 screen = (clip.XYZ() / clip.w + Vector3::One()) * 0.5f;
  LogVector("worldPos", world);
  LogMatrix("V", view);
  LogVector("viewPos", view * world);
  LogMatrix("P", projection);
  LogMatrix("VP", projection * view);
  LogVector("clipPos", clip);
  LogVector("screenPos", WithW(screen, 1));
  Log::Info("--------------------");

  const Matrix4 inverse = (projection * view).Inverse();
  // With the old w gone, the inverse yields the world position scaled by 1 / clip.w: if clip.w was
  // 5, back.w is 0.2, and dividing by it restores the point. The undivided clip position needs no
  // such step.
  const Vector4 back = inverse * WithW(screen * 2 - Vector3::One(), 1);
  LogMatrix("VP_I", inverse);
  LogVector("newWorldPos: ", back);
  LogVector("newWorldPos: ", back / back.w);
  LogVector("newWorldPos1: ", inverse * clip);
}

void RotationTest::OnStart() {
  KQ_PATCHABLE(void, this);
  GetTransform().SetLocalEulerAngles({0, 200, 0});
}

void RotationTest::OnFrame() {
  KQ_PATCHABLE(void, this);
  const auto [x, y, z] = GetTransform().LocalEulerAngles();
  Log::Info("({:.1f}, {:.1f}, {:.1f})", x, y, z);
}

void Test::OnStart() {
  KQ_PATCHABLE(void, this);
  _originalDepth = Depth();
}

void Test::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Perspective shrinks things in proportion to depth, so a cube first seen at 5 and now at 10
  // gets scale 2. This replaces the cube's own scale. A start depth of 0 cannot be divided by, so
  // the cube is then left alone.
  if (_originalDepth > 0) cube->SetLocalScale(Vector3::One() * (Depth() / _originalDepth));
}

// Measures along the view direction, not the straight distance, so a sideways move changes
// nothing.
float Test::Depth() const {
  KQ_PATCHABLE(float, this);
  const Transform& eye = cam->GetTransform();
  return std::abs(Dot(cube->Position() - eye.Position(), eye.Forward()));
}

void SceneDrawTest::OnWake() {
  KQ_PATCHABLE(void, this);
  DebugDraw::InSceneView(*this, {this, &SceneDrawTest::DrawInSceneView});
}

void SceneDrawTest::DrawInSceneView() {
  KQ_PATCHABLE(void, this);
  const Vector3 from = GetTransform().Position();
  const Vector3 right = Camera::Main()->GetTransform().Right();
  // Dropping y shortens the vector when the camera is rolled, so it is brought back to length 1:
  // (0.6, 0.8, 0) becomes (1, 0, 0), which the turn by -90 takes to (0, 0, 1).
  const Vector3 flat = Normalized(Vector3{right.x, 0, right.z});
  Line(Color::Yellow(), from, from + right);
  Line(Color::Red(), from, from + flat);
  Line(Color::Blue(), from, from + Quaternion::AngleAxis(-90, Vector3::Up()) * flat);
}

void TriangleTest::OnWake() {
  KQ_PATCHABLE(void, this);
  DebugDraw::InSceneView(*this, {this, &TriangleTest::DrawInSceneView});
}

void TriangleTest::DrawInSceneView() {
  KQ_PATCHABLE(void, this);
  // The angle counts from straight down: a height of 4 at 45 degrees lands 4 along the floor.
  const auto slope = [](Color color, float floor, float height, float degrees) {
    Line(color, {0, floor + height}, {height * std::tan(degrees * kRadiansPerDegree), floor});
  };
  const float higher = distance + distanceAdd;
  const float wider = angle + angleAdd;
  Line(Color::Green(), {0, 0}, {0, 10});
  Line(Color::Green(), {0, 0}, {10, 0});
  Line(Color::Green(), {0, 3}, {10, 3});
  slope(Color::Green(), 0, distance, angle);
  slope(Color::Blue(), 0, higher, angle);
  slope(Color::Cyan(), 0, higher, wider);
  slope(Color::Green(), 3, distance, angle);
  // Blue stands for something else here: on the lower floor it adds height, on this one it adds
  // angle.
  slope(Color::Blue(), 3, distance, wider);
  slope(Color::Cyan(), 3, higher, wider);
}

KQ_DESCRIBE(MatrixTest) {
  DescribeDevComponent(type);
}

KQ_DESCRIBE(RotationTest) {
  DescribeDevComponent(type);
}

KQ_DESCRIBE(Test) {
  DescribeDevComponent(type);
  type.Field("cam", &Test::cam);
  type.Field("cube", &Test::cube);
}

KQ_DESCRIBE(SceneDrawTest) {
  DescribeDevComponent(type);
}

KQ_DESCRIBE(TriangleTest) {
  DescribeDevComponent(type);
  type.Field("angle", &TriangleTest::angle);
  type.Field("distance", &TriangleTest::distance);
  type.Field("angleAdd", &TriangleTest::angleAdd);
  type.Field("distanceAdd", &TriangleTest::distanceAdd);
}

}  // namespace kq
