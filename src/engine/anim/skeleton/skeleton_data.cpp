/*
 * Finds the parts of a skeleton by name and imports its files. The importer fills a SkeletonData
 * and then runs its bone and slot names through the same lookups that the figures use later, so a
 * wrong name fails at import and not in the middle of a frame. Attachment names are not part of
 * that check: FindAttachment answers an unknown one with null, and the slot shows nothing.
 */
#include "engine/anim/skeleton/skeleton_data.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

// Throws instead of giving -1, so callers may index with the result at once. Of two items with the
// same name it finds the first.
template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name, std::string_view kind) {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const T& each) { return each.name == name; });
  if (found == items.end()) throw ArgumentError(fmt::format("the skeleton has no {} \"{}\"", kind, name));
  return static_cast<int>(found - items.begin());
}

void CheckNames(const SkeletonData& data) {
  for (const BoneData& bone : data.bones) {
    // Skeleton::PlaceBones goes through the bones once and needs the parent's matrix by then. An
    // arm at index 0 whose parent is at 1 is refused, as 1 >= 0; the equal case is a bone that is
    // its own parent.
    if (!bone.parent.empty() && data.BoneIndex(bone.parent) >= data.BoneIndex(bone.name)) {
      throw ArgumentError(fmt::format("the bone \"{}\" must come after its parent", bone.name));
    }
  }
  // These lookups are made only for what they throw; the indices are not needed.
  for (const SlotData& slot : data.slots) data.BoneIndex(slot.bone);
  for (const auto& [name, animation] : data.animations) {
    for (const auto& [bone, motion] : animation.bones) data.BoneIndex(bone);
    for (const auto& [slot, keys] : animation.slots) data.SlotIndex(slot);
  }
}

const Importer skeletons({".skeleton"}, [](Import& import) {
  Ref<EngineObject> data = Importer::Fields<SkeletonData>(import);
  try {
    CheckNames(*data.As<SkeletonData>());
  } catch (const ArgumentError& error) {
    // The asset already exists here, so it has to go before the error leaves. The new error adds
    // which file was at fault.
    DestroyNow(data);
    throw FileError(import.file, error.what());
  }
  return data;
});

}  // namespace

int SkeletonData::BoneIndex(std::string_view name) const {
  return IndexOf(bones, name, "bone");
}

int SkeletonData::SlotIndex(std::string_view name) const {
  return IndexOf(slots, name, "slot");
}

const SkeletonMotion& SkeletonData::Animation(const std::string& name) const {
  const auto found = animations.find(name);
  if (found == animations.end())
    throw ArgumentError(fmt::format("the skeleton has no animation \"{}\"", name));
  return found->second;
}

// The skin's own attachment goes before the default one, and a skin that is missing altogether
// falls back as well. The second call asks for "default" and so cannot recurse further. The
// pointer leads into the map and holds only while that entry stays.
const Attachment* SkeletonData::FindAttachment(const std::string& skin, const std::string& name) const {
  if (const auto own = skins.find(skin); own != skins.end()) {
    if (const auto found = own->second.find(name); found != own->second.end()) return &found->second;
  }
  return skin == "default" ? nullptr : FindAttachment("default", name);
}

VEXA_DESCRIBE(BonePose) {
  type.NativeOnly();
  type.Field("position", &BonePose::position);
  type.Field("rotation", &BonePose::rotation);
  type.Field("scale", &BonePose::scale);
}

VEXA_DESCRIBE(BoneData) {
  type.NativeOnly();
  type.Base<BonePose>();
  type.Field("name", &BoneData::name);
  type.Field("parent", &BoneData::parent);
}

VEXA_DESCRIBE(SlotData) {
  type.NativeOnly();
  type.Field("name", &SlotData::name);
  type.Field("bone", &SlotData::bone);
  type.Field("attachment", &SlotData::attachment);
  type.Field("color", &SlotData::color);
}

VEXA_DESCRIBE(Attachment) {
  type.NativeOnly();
  type.Base<BonePose>();
  type.Field("sprite", &Attachment::sprite);
  type.Field("size", &Attachment::size);
  type.Field("color", &Attachment::color);
}

VEXA_DESCRIBE(BoneMotion) {
  type.NativeOnly();
  type.Field("x", &BoneMotion::x);
  type.Field("y", &BoneMotion::y);
  type.Field("rotation", &BoneMotion::rotation);
  type.Field("scaleX", &BoneMotion::scaleX);
  type.Field("scaleY", &BoneMotion::scaleY);
}

VEXA_DESCRIBE(AttachmentKey) {
  type.NativeOnly();
  type.Field("time", &AttachmentKey::time);
  type.Field("attachment", &AttachmentKey::attachment);
}

VEXA_DESCRIBE(SkeletonMotion) {
  type.NativeOnly();
  type.Field("duration", &SkeletonMotion::duration);
  type.Field("bones", &SkeletonMotion::bones);
  type.Field("slots", &SkeletonMotion::slots);
}

VEXA_DESCRIBE(SkeletonData) {
  type.Base<Asset>();
  type.Field("bones", &SkeletonData::bones).NativeOnly();
  type.Field("slots", &SkeletonData::slots).NativeOnly();
  type.Field("skins", &SkeletonData::skins).NativeOnly();
  type.Field("animations", &SkeletonData::animations).NativeOnly();
  type.Method("HasAnimation", &SkeletonData::HasAnimation, {"name"});
}

}  // namespace vexa
