/*
 * Keeps the list of running cameras and does the arithmetic between world space, clip space and
 * pixels. Enabling or disabling a camera edits one shared list, from which the main camera is
 * looked up. The projection, the pixel conversions and the rays all take the size of the view from
 * ViewHeightAt, so they agree for perspective and orthographic cameras alike. Command buffers and
 * replacement shaders are only stored here; a CameraPass reads them while it draws.
 */
#include "engine/gfx/camera.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/command_buffer.h"
#include "engine/gfx/screen.h"

namespace vexa {
namespace {

// A type of its own, so that Immortal keeps this list apart from any other vector of cameras.
struct RunningCameras : std::vector<Camera*> {};

Vector2 PixelSize(const Camera& camera) {
  return camera.target ? camera.target->Size() : Screen::Size();
}

}  // namespace

Ref<Camera> Camera::Main() {
  for (Camera* camera : All()) {
    if (camera->Object().Tag() == "MainCamera") return camera;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::All() {
  return Immortal<RunningCameras>();
}

void Camera::OnEnable() {
  Immortal<RunningCameras>().push_back(this);
}

void Camera::OnDisable() {
  // The others keep their order, on which Main depends when several cameras carry the tag.
  std::erase(Immortal<RunningCameras>(), this);
}

int Camera::PixelWidth() const {
  return target ? target->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
  return target ? target->Height() : Screen::Height();
}

Matrix4 Camera::WorldToCamera() const {
  // The inverse of a rotation and a move is the inverse rotation, with the negated position turned
  // by it.
  const Quaternion back = GetTransform().Rotation().Inverse();
  Matrix4 view = Matrix4::Compose(back * -GetTransform().Position(), back, Vector3::One());
  // Transforms look along +z and camera space along -z. For an unturned camera at (0, 0, -10) the
  // world's origin first lands at z = 10 and then at -10, in front of the camera.
  for (Vector4& column : view.columns) column.z = -column.z;
  return view;
}

Matrix4 Camera::Projection() const {
  // Clip space is 2 units high. An orthographic size of 5 shows 10 units, so y is 0.2.
  const float y = 2 / ViewHeightAt(1);
  const float x = y / Aspect();
  const float range = farPlane - nearPlane;
  const float middle = -(farPlane + nearPlane) / range;
  if (orthographic) return {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, -2 / range, 0}, {0, 0, middle, 1}}};
  // The -1 puts the distance into w, and the division by w then makes far things small. A point on
  // the near plane gets z = -near and w = near, thus a depth of -1.
  return {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, middle, -1}, {0, 0, -2 * farPlane * nearPlane / range, 0}}};
}

float Camera::ViewHeightAt(float distance) const {
  return 2 * (orthographic ? orthographicSize : distance * std::tan(fieldOfView * kRadiansPerDegree / 2));
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
  const Vector3 local = GetTransform().Rotation().Inverse() * (world - GetTransform().Position());
  // Here z still grows forwards, unlike in WorldToCamera. Behind a perspective camera the height
  // is negative, which mirrors x and y, so callers must look at the sign of z.
  const float height = ViewHeightAt(local.z);
  const Vector2 size = PixelSize(*this);
  // A perspective view has no height at the camera's own plane, and such points go to the centre
  // instead of being divided by 0. With an orthographic size of 5 and 600 pixels of height, one
  // unit is 60 pixels.
  return WithZ(size / 2 + (height == 0 ? Vector2() : local.XY() * (size.y / height)), local.z);
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
  const Vector2 size = PixelSize(*this);
  const Vector2 across = (screen.XY() - size / 2) * (ViewHeightAt(screen.z) / size.y);
  return GetTransform().Position() + GetTransform().Rotation() * WithZ(across, screen.z);
}

Ray Camera::RayThrough(Vector2 screen) const {
  const Vector2 size = PixelSize(*this);
  // How far the ray moves sideways for each unit forwards. Orthographic rays are parallel, so
  // theirs is zero and only the origin differs from pixel to pixel.
  const Vector2 slope = orthographic ? Vector2() : (screen - size / 2) * (ViewHeightAt(1) / size.y);
  return {ScreenToWorld(WithZ(screen, nearPlane)), GetTransform().Rotation() * Normalized(WithZ(slope, 1))};
}

void Camera::Attach(CameraEvent event, const Ref<CommandBuffer>& buffer) {
  if (!buffer) throw ArgumentError("there is no command buffer to attach");
  // Entries whose buffer has been destroyed are dropped here, so the list does not grow with dead
  // ones. A buffer attached twice to one event stays in twice and runs twice, until Detach removes
  // both.
  std::erase_if(_attachments, [](const Attachment& each) { return !each.buffer; });
  _attachments.push_back({event, buffer});
}

void Camera::Detach(CameraEvent event, const Ref<CommandBuffer>& buffer) {
  std::erase_if(_attachments,
                [&](const Attachment& each) { return each.event == event && each.buffer == buffer; });
}

std::vector<Ref<CommandBuffer>> Camera::BuffersAt(CameraEvent event) const {
  std::vector<Ref<CommandBuffer>> buffers;
  for (const Attachment& each : _attachments) {
    if (each.event == event && each.buffer) buffers.push_back(each.buffer);
  }
  return buffers;
}

void Camera::ReplaceShaders(Ref<Shader> shader, std::string tag) {
  _replacement = std::move(shader);
  _replacementTag = std::move(tag);
}

VEXA_DESCRIBE(CameraClear) {
  using C = CameraClear;
  type.Values({{"ColorAndDepth", C::ColorAndDepth}, {"Depth", C::Depth}, {"Nothing", C::Nothing}});
}

VEXA_DESCRIBE(Ray) {
  type.Struct();
  type.Field("origin", &Ray::origin);
  type.Field("direction", &Ray::direction);
}

VEXA_DESCRIBE(Camera) {
  type.Base<Component>();
  type.Field("clear", &Camera::clear);
  type.Field("background", &Camera::background);
  type.Field("orthographic", &Camera::orthographic);
  type.Field("orthographicSize", &Camera::orthographicSize);
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearPlane", &Camera::nearPlane);
  type.Field("farPlane", &Camera::farPlane);
  type.Field("order", &Camera::order);
  type.Field("layerMask", &Camera::layerMask);
  type.Field("target", &Camera::target);
  type.Field("depthTexture", &Camera::depthTexture);
  type.Field("hdr", &Camera::hdr);
  type.Property("main", &Camera::Main);
  type.Property("pixelWidth", &Camera::PixelWidth);
  type.Property("pixelHeight", &Camera::PixelHeight);
  type.Property("aspect", &Camera::Aspect);
  type.Property("worldToCamera", &Camera::WorldToCamera);
  type.Property("projection", &Camera::Projection);
  type.Method("WorldToScreen", &Camera::WorldToScreen, {"world"});
  type.Method("ScreenToWorld", &Camera::ScreenToWorld, {"screen"});
  type.Method("RayThrough", &Camera::RayThrough, {"screen"});
}

}  // namespace vexa
