/*
 * Implements textures that are drawn into, and a pool that lends them out for a short time. Borrow
 * takes a matching idle texture or makes a new one. GiveBack stores it with the number of the
 * current frame, and the start of a later frame destroys it if nobody has taken it since. The
 * target for draws outside a camera is kept here as well.
 */
#include "engine/gfx/render_texture.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/gl/gpu.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace vexa {
namespace {

class Pool {
 public:
  Pool() { FrameLoop::On(Phase::Begin).Add(this, &Pool::DropIdle); }

  Ref<RenderTexture> Take(int width, int height, bool depthBuffer, PixelFormat format) {
    // The search runs from the back, so the texture given back last is lent first and the surplus
    // ones grow old. An idle texture may have been destroyed meanwhile, hence the test for null.
    const auto found = std::find_if(_idle.rbegin(), _idle.rend(), [&](const Entry& entry) {
      const RenderTexture* each = entry.texture.Get();
      return each && each->Width() == width && each->Height() == height &&
             each->HasDepthBuffer() == depthBuffer && each->Format() == format;
    });
    if (found == _idle.rend()) return Make<RenderTexture>(width, height, depthBuffer, format);
    Ref<RenderTexture> texture = std::move(found->texture);
    // The base of a reverse iterator lies one past its element, so the base of the next one points
    // at the entry found.
    _idle.erase(std::next(found).base());
    // An earlier borrower may have changed the filter and wrap. They are reset, while the old
    // picture stays.
    texture->SetFilter(TextureFilter::Bilinear);
    texture->SetWrap(TextureWrap::Clamp);
    return texture;
  }

  void Put(const Ref<RenderTexture>& texture) {
    // A texture given back twice must not be listed twice, or two borrowers would draw into it at
    // once.
    const auto same = [&](const Entry& entry) { return entry.texture == texture; };
    if (std::none_of(_idle.begin(), _idle.end(), same)) _idle.push_back({texture, Time::Frame()});
  }

 private:
  static constexpr int kIdleFrames = 60;

  struct Entry {
    Ref<RenderTexture> texture;
    std::int64_t since;
  };

  void DropIdle() {
    for (const Entry& entry : _idle) {
      // A texture given back in frame 100 is still kept in frame 160 and goes in frame 161.
      if (Time::Frame() - entry.since > kIdleFrames) DestroyNow(entry.texture);
    }
    // A reference to a destroyed texture counts as empty, so this removes the ones destroyed above
    // and any destroyed elsewhere.
    std::erase_if(_idle, [](const Entry& entry) { return !entry.texture; });
  }

  std::vector<Entry> _idle;
};

// An id does not hold the texture, so being active does not keep it alive.
ObjectId active;

}  // namespace

RenderTexture::RenderTexture(int width, int height, bool depthBuffer, PixelFormat format)
    : Texture(width, height, format, WithoutPixels()), _depthBuffer(depthBuffer) {
  if (format != PixelFormat::Rgba8 && format != PixelFormat::RgbaHalf && format != PixelFormat::Depth)
    throw ArgumentError("a render texture cannot have that format");
}

Ref<RenderTexture> RenderTexture::Borrow(int width, int height, bool depthBuffer, PixelFormat format) {
  return Immortal<Pool>().Take(std::max(width, 1), std::max(height, 1), depthBuffer, format);
}

void RenderTexture::GiveBack(const Ref<RenderTexture>& texture) {
  if (texture) Immortal<Pool>().Put(texture);
}

Ref<RenderTexture> RenderTexture::Active() {
  return Ref<RenderTexture>(active);
}

void RenderTexture::SetActive(const Ref<RenderTexture>& texture) {
  active = texture.Id();
}

void RenderTexture::Release() {
  _gpu.reset();
  Changed();
}

void RenderTexture::Resize(int width, int height) {
  // The same size changes nothing, so this can be called on every frame without losing the
  // picture.
  if (width != Width() || height != Height()) SetSize(width, height);
}

Ref<Texture> RenderTexture::ReadBack() const {
  Ref<Texture> copy = Make<Texture>(Width(), Height());
  if (Gpu::IsReady()) copy->Write({0, 0, Width(), Height()}, Gpu::ReadPixels(*this));
  return copy;
}

VEXA_DESCRIBE(RenderTexture) {
  using Self = RenderTexture;
  type.Base<Texture>();
  type.Constructor<int, int, bool, PixelFormat>(
      {"width", "height", {"depthBuffer", true}, {"format", PixelFormat::Rgba8}});
  type.Field("size", OnObject([](Self& self) { return self.Size(); }), OnObject([](Self& self, Vector2 size) {
               // A side that is negative or not a number fails the test and becomes 0. The upper
               // bound keeps the conversion to int in range: 12.7 gives 12 and 1e9 gives 1000000.
               const auto side = [](float x) { return x > 0 ? static_cast<int>(std::min(x, 1e6f)) : 0; };
               self.Resize(side(size.x), side(size.y));
             }));
  type.Field("depthBuffer", &Self::HasDepthBuffer, OnObject([](Self& self, bool wanted) {
               // The exchange stores the new value and yields the old one, so only a real change
               // loses the picture. The next use then allocates with the new setting.
               if (std::exchange(self._depthBuffer, wanted) != wanted) self.Release();
             }));
  type.Property("active", &Self::Active, &Self::SetActive);
  type.Property("isAllocated", &Self::IsAllocated);
  // A borrowed texture has no depth buffer unless asked for, while a constructed one has.
  type.Method("Borrow", &Self::Borrow,
              {"width", "height", {"depthBuffer", false}, {"format", PixelFormat::Rgba8}});
  type.Method("GiveBack", &Self::GiveBack, {"texture"});
  type.Method("Release", &Self::Release);
  type.Method("ReadBack", &Self::ReadBack);
}

}  // namespace vexa
