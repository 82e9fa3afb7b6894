#pragma once

#include <map>

#include "engine/base/math/curve.h"
#include "engine/gfx/sprite.h"

namespace vexa {

/// A place in the plane, relative to a bone.
struct BonePose {
  Vector2 position;
  /// Degrees, anticlockwise.
  float rotation = 0;
  Vector2 scale = Vector2::One();
};

struct BoneData : BonePose {
  std::string name;
  /// An earlier bone; empty for a root.
  std::string parent;
};

/// Shows one attachment at a time on a bone. Later slots are drawn over earlier ones.
struct SlotData {
  std::string name;
  std::string bone;
  /// What it shows in the setup pose; empty for nothing.
  std::string attachment;
  Color color = Color::White();
};

struct Attachment : BonePose {
  /// All of one skeleton's must lie in one texture. Without any, attachments are plain rectangles.
  Ref<Sprite> sprite;
  /// Zero means the sprite's own size.
  Vector2 size;
  Color color = Color::White();
};

/// Added to the setup pose over time; the scales multiply it. A curve without keys changes nothing.
struct BoneMotion {
  Curve x;
  Curve y;
  Curve rotation;
  Curve scaleX;
  Curve scaleY;
};

struct AttachmentKey {
  float time = 0;
  std::string attachment;
};

struct SkeletonMotion {
  float duration = 1;
  /// By bone, and by slot.
  std::map<std::string, BoneMotion> bones;
  std::map<std::string, std::vector<AttachmentKey>> slots;
};

/// A ".skeleton" file: a 2D figure of bones and slots, with its skins and animations.
class SkeletonData final : public Asset {
 public:
  /// Attachments by name. What a skin lacks comes from the skin "default".
  using Skin = std::map<std::string, Attachment>;

  bool HasAnimation(const std::string& name) const { return animations.contains(name); }

  /// Each throws an ArgumentError for a name that the skeleton lacks.
  int BoneIndex(std::string_view name) const;
  int SlotIndex(std::string_view name) const;
  const SkeletonMotion& Animation(const std::string& name) const;

  /// Null when neither that skin nor the default one has it.
  const Attachment* FindAttachment(const std::string& skin, const std::string& name) const;

  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::map<std::string, Skin> skins;
  std::map<std::string, SkeletonMotion> animations;
};

}  // namespace vexa
