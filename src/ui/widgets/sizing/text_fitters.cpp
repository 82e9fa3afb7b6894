/*
 * Holds three components that adapt to a text. One sizes the text and its parent once at the
 * start; one polls the text's preferred size and resizes an image when it differs from the last
 * one seen; one rewrites spaces whenever the text reports a dirty mesh. The first and the last use
 * their references unchecked, so these must be set or found, while the image fitter tolerates
 * missing ones.
 */
#include "ui/widgets/sizing/text_fitters.h"

#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {

void TextSizeScaler::OnStart() {
  KQ_PATCHABLE(void, this);
  if (isChangeHeight) {
    FontAreaChangesHeight();
  } else {
    FontAreaChangesWidth();
  }
}

void TextSizeScaler::FontAreaChangesHeight() {
  KQ_PATCHABLE(void, this);
  RectTransform& rect = TextInfo->GetRectTransform();
  // The height is read once and handed on, so the text and its parent are sized from the same
  // value.
  const float height = TextInfo->PreferredHeight();
  rect.SetSize({rect.Size().x, height});
  FatherAreaChangesHeight(height);
}

void TextSizeScaler::FontAreaChangesWidth() {
  KQ_PATCHABLE(void, this);
  RectTransform& rect = TextInfo->GetRectTransform();
  const float width = TextInfo->PreferredWidth();
  rect.SetSize({width, rect.Size().y});
  FatherAreaChangesWidth(width);
}

void TextSizeScaler::FatherAreaChangesHeight(float preferredHeight) {
  KQ_PATCHABLE(void, this, preferredHeight);
  RectTransform& rect = TextParent->RequireRectTransform();
  // Without UsDistance the margin is half the parent's height before this call: a text of 60 in a
  // parent of 100 makes the parent 110.
  rect.SetSize({rect.Size().x, preferredHeight + (UsDistance ? Distance : 0.5f * rect.Size().y)});
}

void TextSizeScaler::FatherAreaChangesWidth(float preferredWidth) {
  KQ_PATCHABLE(void, this, preferredWidth);
  RectTransform& rect = TextParent->RequireRectTransform();
  // The share is 0.23 for widths: a text of 200 in a parent 100 wide makes the parent 223.
  rect.SetSize({preferredWidth + (UsDistance ? Distance : 0.23f * rect.Size().x), rect.Size().y});
}

void ImageFitterText::OnStart() {
  KQ_PATCHABLE(void, this);
  if (!image) image = Object().GetComponent<Image>();
  if (image) imageRectTrans = image->GetRectTransform();
  if (!targetText) targetText = Object().GetComponentInChildren<Text>();
  if (targetText) {
    // Taken once, so scaling the text later does not alter the computed size.
    textScale = targetText->GetTransform().LocalScale().XY();
    // These settings come before Refresh because wrapping can affect the preferred size that it
    // measures.
    if (useSuggestTextSetting) {
      targetText->SetAlignment(Alignment::MiddleCenter);
      targetText->SetWrap(false);
      targetText->SetTruncate(false);
    }
    Refresh();
  }
  if (!image || !targetText)
    Log::Error("请检查，目标Text是否为null：{0},目标Image是否为null:{1}", TextOfAny(targetText),
               TextOfAny(image));
}

void ImageFitterText::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Just the text's size is compared, so after changing sizeOffset alone Refresh must be called.
  if (image && targetText && GetTextPreferredSize() != lastTextSize) Refresh();
}

void ImageFitterText::Refresh() {
  KQ_PATCHABLE(void, this);
  // The offset is doubled because it applies to both sides: a text of 100 x 20 with the default
  // {16, 4} gives an image of 132 x 28.
  UpdateImageSize(GetTextPreferredSize(), sizeOffset * 2);
  // Measured again after the resize, in case that changed the text's own size; OnFrame then
  // compares with the settled value.
  lastTextSize = GetTextPreferredSize();
}

Vector2 ImageFitterText::GetTextPreferredSize() const {
  KQ_PATCHABLE(Vector2, this);
  if (!targetText) return {};
  const Vector2 size{targetText->PreferredWidth(), targetText->PreferredHeight()};
  // The scale applies per axis: 100 x 20 at a scale of 0.5 counts as 50 x 10.
  return useTextScale ? size * textScale : size;
}

void ImageFitterText::UpdateImageSize(Vector2 size, Vector2 offset) {
  KQ_PATCHABLE(void, this, size, offset);
  if (imageRectTrans) imageRectTrans->SetSize(size + offset);
}

void NonBreakingSpaceTextComponent::OnStart() {
  KQ_PATCHABLE(void, this);
  mytext = Object().GetComponent<Text>();
  mytext->onMeshDirty.Add(this, &NonBreakingSpaceTextComponent::SetMyText);
  // The text that it has already was marked before anyone listened.
  SetMyText();
}

void NonBreakingSpaceTextComponent::SetMyText() {
  KQ_PATCHABLE(void, this);
  // The check also ends the recursion: if setting the text marks the mesh dirty, this handler runs
  // again, finds no plain space and leaves the text alone.
  if (text::Contains(mytext->GetText(), " "))
    mytext->SetText(text::ReplaceAll(mytext->GetText(), " ", no_breaking_space));
}

KQ_DESCRIBE(TextSizeScaler) {
  using Self = TextSizeScaler;
  type.Base<Component>();
  type.Field("TextInfo", &Self::TextInfo);
  type.Field("TextParent", &Self::TextParent);
  type.Field("isChangeHeight", &Self::isChangeHeight);
  type.Field("UsDistance", &Self::UsDistance);
  type.Field("Distance", &Self::Distance);
  type.Method("FontAreaChangesHeight", &Self::FontAreaChangesHeight);
  type.Method("FontAreaChangesWidth", &Self::FontAreaChangesWidth);
  type.Method("FatherAreaChangesHeight", &Self::FatherAreaChangesHeight, {"preferredHeight"});
  type.Method("FatherAreaChangesWidth", &Self::FatherAreaChangesWidth, {"preferredWidth"});
}

KQ_DESCRIBE(ImageFitterText) {
  using Self = ImageFitterText;
  type.Base<Component>();
  type.Field("image", &Self::image);
  type.Field("targetText", &Self::targetText);
  type.Field("lastTextSize", &Self::lastTextSize);
  type.Field("sizeOffset", &Self::sizeOffset);
  type.Field("useSuggestTextSetting", &Self::useSuggestTextSetting);
  type.Field("useTextScale", &Self::useTextScale);
  type.Method("Refresh", &Self::Refresh);
  type.Method("GetTextPreferredSize", &Self::GetTextPreferredSize);
  type.Method("UpdateImageSize", &Self::UpdateImageSize, {"size", "offset"});
}

KQ_DESCRIBE(NonBreakingSpaceTextComponent) {
  using Self = NonBreakingSpaceTextComponent;
  type.Base<Component>();
  type.Property("no_breaking_space", &Self::no_breaking_space);
  type.Property("mytext", &Self::mytext);
  type.Method("SetMyText", &Self::SetMyText);
}

}  // namespace kq
