#pragma once

#include "core/kq.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"

namespace kq {

/// At its start, gives a text its preferred height or width, and `TextParent` that length and a margin.
class TextSizeScaler : public Component {
 public:
  void FontAreaChangesHeight();
  void FontAreaChangesWidth();
  void FatherAreaChangesHeight(float preferredHeight);
  void FatherAreaChangesWidth(float preferredWidth);

  Ref<Text> TextInfo;
  Ref<SceneObject> TextParent;
  bool isChangeHeight = true;
  /// Whether the margin is `Distance`, instead of a share of the parent's present size.
  bool UsDistance = false;
  float Distance = 0;

 private:
  void OnStart() override;
};

/// Keeps an image as large as a text, plus `sizeOffset` on every side.
class ImageFitterText : public Component {
 public:
  void Refresh();
  Vector2 GetTextPreferredSize() const;
  void UpdateImageSize(Vector2 size, Vector2 offset);

  /// By default the image of this object, and the first text within it.
  Ref<Image> image;
  Ref<Text> targetText;
  Vector2 lastTextSize;
  Vector2 sizeOffset{16, 4};
  /// Centres the text and lets it overflow.
  bool useSuggestTextSetting = true;
  /// Whether the scale that the text had at the start counts.
  bool useTextScale = true;

 private:
  void OnStart() override;
  void OnFrame() override;

  Ref<RectTransform> imageRectTrans;
  Vector2 textScale = Vector2::One();
};

/// Keeps the text on its object from wrapping at spaces.
class NonBreakingSpaceTextComponent : public Component {
 public:
  static inline const std::string no_breaking_space = "\u00A0";

  void SetMyText();

  Ref<Text> mytext;

 private:
  void OnStart() override;
};

}  // namespace kq
