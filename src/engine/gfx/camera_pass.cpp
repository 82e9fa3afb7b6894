#include "engine/gfx/camera_pass.h"

#include <tuple>

#include "engine/gfx/command_buffer.h"
#include "engine/gfx/gl/gpu.h"
#include "engine/gfx/post/post_volume.h"
#include "engine/gfx/screen.h"

namespace vexa {
namespace {

// The destructor sets this to null and not to an earlier pass, so passes must not be nested.
constinit const CameraPass* current = nullptr;

void PublishDepth(const Ref<Texture>& depth) {
  static const PropertyId name = "_CameraDepthTexture";
  PropertySet::Global().Set(name, depth);
}

bool IsFor(const Camera* camera, const DrawOrder& order) {
  // Overlays belong to no camera, and without a camera nothing else is drawn.
  if (!camera || order.overlay) return !camera && order.overlay;
  // A group submitted for one camera goes to that camera whatever its layer mask says.
  return order.camera ? order.camera == camera : camera->Sees(order.layer);
}

PostVolume* ActiveVolumeOf(const Camera& camera) {
  auto* volume = camera.Object().FindComponent<PostVolume>();
  return volume && volume->HasWork() ? volume : nullptr;
}

}  // namespace

std::span<const DrawList::Place> DrawList::Sorted(const Camera* camera, bool opaque) {
  const Vector3 forward = camera ? camera->GetTransform().Forward() : Vector3();
  _sorted.clear();
  for (const Group& group : groups) {
    if (group.opaque != opaque || !IsFor(camera, group.order)) continue;
    // The camera's own position is left out, as it would shift every distance by the same amount.
    // For a camera at z = 10 that looks along +z, groups at 12 and 15 sort just as 2 and 5 would.
    const float distance = Dot(group.order.position, forward);
    // NaN compares false with everything, which breaks the strict ordering that std::sort
    // requires.
    _sorted.push_back({&group, std::isnan(distance) ? 0 : distance});
  }
  // Near opaque things first, so that they hide the far ones before those are shaded.
  const auto key = [&](const Place& place) {
    const DrawOrder& order = place.group->order;
    // The group's address comes last. All groups lie in one vector, so ties keep the order of that
    // vector and do not flicker between frames.
    return std::tuple(order.sortingRank, order.sortingOrder, opaque ? place.distance : -place.distance,
                      place.group);
  };
  std::sort(_sorted.begin(), _sorted.end(), [&](const Place& a, const Place& b) { return key(a) < key(b); });
  return _sorted;
}

// The matrix is computed once, so all stages share one view even if a callback moves the camera
// meanwhile. The order of the members matters: _picture takes the address of _target.
CameraPass::CameraPass(Camera& camera, DrawList& list)
    : _camera(camera),
      _list(list),
      _target(camera.target ? *camera.target : Screen::Target()),
      _picture(&_target),
      _worldToClip(camera.WorldToClip()),
      _activeBefore(RenderTexture::Active()) {
  current = this;
}

CameraPass::~CameraPass() {
  current = nullptr;
  // The global and the active target must stop naming the borrowed textures before these go back
  // and can be lent out again.
  PublishDepth(nullptr);
  RenderTexture::SetActive(_activeBefore);
  RenderTexture::GiveBack(_standIn);
  RenderTexture::GiveBack(_depth);
}

const CameraPass* CameraPass::Current() {
  return current;
}

bool CameraPass::IsPlain(const Camera& camera) {
  const auto runs = [](const Camera::Attachment& each) { return bool(each.buffer); };
  // A texture that is not fully wiped carries earlier frames over, so its picture depends on more
  // than this frame.
  const bool accumulates = camera.target && camera.clear != CameraClear::ColorAndDepth;
  return std::none_of(camera._attachments.begin(), camera._attachments.end(), runs) &&
         camera._rendered.Empty() && !camera._replacement && !accumulates && !ActiveVolumeOf(camera);
}

void CameraPass::Run() {
  PostVolume* volume = ActiveVolumeOf(_camera);
  const auto applyEffects = [&](InjectionPoint point) {
    if (volume) volume->Apply(point, _camera, *_picture);
  };
  // The camera's hdr setting counts only together with a volume that has work to do.
  const PixelFormat format = volume && _camera.hdr ? PixelFormat::RgbaHalf : _target.Format();
  if (format != _target.Format() || !_target.HasDepthBuffer()) {
    _standIn = RenderTexture::Borrow(_target.Width(), _target.Height(), true, format);
    _picture = _standIn.Get();
  }

  Begin();
  RunBuffers(CameraEvent::BeforeOpaque);
  DrawGroups(true);
  RunBuffers(CameraEvent::AfterOpaque);
  // After the opaque groups and before the transparent ones, which can then read the depth of what
  // lies behind them.
  KeepDepth();
  applyEffects(InjectionPoint::BeforeTransparent);
  DrawGroups(false);
  RunBuffers(CameraEvent::AfterTransparent);
  applyEffects(InjectionPoint::BeforeStack);
  applyEffects(InjectionPoint::Stack);
  applyEffects(InjectionPoint::AfterStack);
  // From here on _picture is the target itself, so the last buffers and the listeners of the event
  // find the finished picture there.
  Resolve();
  RunBuffers(CameraEvent::AfterEverything);
  _camera._rendered.RaiseGuarded();
}

void CameraPass::Begin() {
  RenderTexture::SetActive(_picture);
  if (_camera.clear == CameraClear::ColorAndDepth) {
    Gpu::ClearColor(*_picture, _camera.background);
  } else {
    Gpu::Copy(_target, *_picture);
  }
  if (_camera.clear != CameraClear::Nothing || _standIn) Gpu::ClearDepth(*_picture);
}

void CameraPass::DrawGroups(bool opaque) {
  DrawSetup setup{.worldToClip = _worldToClip, .shader = _camera._replacement.Get()};
  for (const auto& [group, distance] : _list.Sorted(&_camera, opaque)) {
    setup.instances = _list.InstancesOf(*group);
    // Each group starts with an empty stencil, so that the masks of one cannot cut into the next.
    Gpu::ClearStencil(*_picture);
    for (const Draw& draw : _list.DrawsOf(*group)) {
      if (IsShown(draw)) Gpu::Render(*_picture, draw, setup);
    }
  }
}

bool CameraPass::IsShown(const Draw& draw) const {
  const std::string& tag = _camera._replacementTag;
  if (!_camera._replacement || tag.empty()) return true;
  const Ref<Shader>& own = (draw.material ? *draw.material : Material::Default()).GetShader();
  const std::string value = own ? own->Tag(tag) : "";
  const std::string wanted = _camera._replacement->Tag(tag);
  // A shader without the tag is never drawn, not even for "*". If the replacement lacks the tag,
  // nothing is drawn at all.
  return !value.empty() && (wanted == "*" || wanted == value);
}

void CameraPass::KeepDepth() {
  // Without a copy shaders get white, which is what an empty depth buffer holds.
  if (!_camera.depthTexture || !Gpu::HoldsDepth(*_picture)) return;
  _depth = RenderTexture::Borrow(_target.Width(), _target.Height(), false, PixelFormat::Depth);
  Gpu::CopyDepth(*_picture, *_depth);
  PublishDepth(_depth);
}

void CameraPass::RunBuffers(CameraEvent event) {
  // In the order of attachment. Nothing that runs in here may attach to this camera or detach from
  // it, as that would invalidate the loop's iterators.
  for (const Camera::Attachment& each : _camera._attachments) {
    if (each.event == event && each.buffer) Guarded([&] { each.buffer->Run(); });
  }
}

void CameraPass::Resolve() {
  if (_standIn && _standIn->Format() == _target.Format()) {
    Gpu::SwapPictures(*_standIn, _target);
  } else {
    Gpu::Copy(*_picture, _target);
  }
  RenderTexture::SetActive(_picture = &_target);
}

}  // namespace vexa
