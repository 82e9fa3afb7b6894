/*
 * Condenses a frame's inputs into one 64-bit hash, which FrameRenderer compares with that of the
 * frame before. FingerprintOf feeds the screen, global properties, cameras, groups, draws and
 * instances to a Hasher in a fixed order. Assets enter by id and version, not by content, so a
 * change inside one shows only through its version.
 */
#include "engine/gfx/fingerprint.h"

#include <cstring>

#include "engine/gfx/screen.h"

namespace vexa {
namespace {

class Hasher {
 public:
  std::optional<std::uint64_t> Result() const { return _repeatable ? std::optional(_hash) : std::nullopt; }

  /// For values without padding.
  template <class... T>
  void Add(const T&... values) {
    (AddBytes(&values, sizeof(values)), ...);
  }

  void AddAsset(const GpuAsset* asset) {
    Add(asset ? asset->Id() : ObjectId(), asset ? asset->Version() : 0);
  }

  void AddProperties(const PropertySet& properties) {
    for (const auto& [id, value] : properties.Entries()) {
      if (const auto* texture = std::get_if<Ref<Texture>>(&value)) AddAsset(texture->Get());
      if (const auto* vector = std::get_if<Vector4>(&value)) Add(id, *vector);
      if (const auto* matrix = std::get_if<Matrix4>(&value)) Add(id, *matrix);
    }
  }

  void AddCamera(const Camera& camera) {
    // Once false this stays false, and Result then gives no hash.
    _repeatable &= CameraPass::IsPlain(camera);
    Add(camera.Id(), camera.WorldToClip(), camera.clear, camera.background, camera.order, camera.layerMask,
        camera.depthTexture);
    AddAsset(camera.target.Get());
  }

  void AddDraw(const Draw& draw) {
    const Material& material = draw.material ? *draw.material : Material::Default();
    const Shader* shader = material.GetShader().Get();
    // A missing shader is repeatable, because the warning shader that replaces it does not use the
    // time.
    _repeatable &= !shader || !shader->IsAnimated();
    AddAsset(shader);
    AddProperties(material.Properties());
    AddAsset(draw.mesh.Get());
    AddAsset(draw.texture.Get());
    // The scissor goes in as a flag and a plain Rect, since the bytes of an empty optional need
    // not be the same each time.
    Add(draw.firstIndex, draw.indexCount, draw.toWorld, draw.tint, draw.scissor.has_value(),
        draw.scissor.value_or(Rect()), draw.stencil, draw.writesColor);
  }

 private:
  void AddBytes(const void* data, std::size_t size) {
    for (std::size_t at = 0; at < size; at += 8) {
      // Starts at zero so that a short tail is padded: 12 bytes make one full word and one with 4
      // bytes of data.
      std::uint64_t word = 0;
      std::memcpy(&word, static_cast<const char*>(data) + at, std::min<std::size_t>(8, size - at));
      _hash = (_hash ^ word) * 0x9E3779B97F4A7C15;
      // Multiplying carries changes only towards higher bits; this brings them back down.
      _hash ^= _hash >> 29;
    }
  }

  std::uint64_t _hash = 1;
  bool _repeatable = true;
};

}  // namespace

std::optional<std::uint64_t> FingerprintOf(const DrawList& list) {
  Hasher hasher;
  hasher.AddAsset(&Screen::Target());
  hasher.AddProperties(PropertySet::Global());
  for (const Camera* camera : Camera::All()) hasher.AddCamera(*camera);
  for (const DrawList::Group& group : list.groups) {
    const DrawOrder& order = group.order;
    // The counts tell groups of 2 and 1 draws from groups of 1 and 2, which the flat list of draws
    // below cannot.
    hasher.Add(order.overlay, order.camera.Id(), order.layer, order.sortingRank, order.sortingOrder,
               order.position, group.drawCount, group.instanceCount);
  }
  for (const Draw& draw : list.draws) hasher.AddDraw(draw);
  for (const Matrix4& instance : list.instances) hasher.Add(instance);
  return hasher.Result();
}

}  // namespace vexa
