#pragma once

#include "engine/ui/text/text.h"
#include "ui/widgets/text_effects/magic_text_utils.h"

// Both turn the mesh into a triangle stream, so they come after a MagicText, which needs quads.
namespace kq {

/// An outline of eight copies.
class MagicText_Outline : public Shadow {
 public:
  void ModifyMesh(MeshBuilder& mesh) override;
};

/// Spaces the letters of the text on its object out, and keeps each line aligned.
class MagicText_WordSpace : public MeshEffect {
 public:
  static constexpr std::string_view REGEX_TAGS = MagicTextUtils::REGEX_TAGS;

  float offset() const;
  void set_offset(float value);
  std::vector<TagMatch> GetRegexMatchedTags(const std::string& text, int& lengthWithoutTags);

  void ModifyMesh(MeshBuilder& mesh) override;

  /// In hundredths of the font size.
  float space = 0;

 private:
  /// `line` is cut to what shows of it; `first` is its place in the text.
  void SpaceLine(const Text& text, const std::string& line, int first, bool endsInSpace);

  std::vector<UiVertex> _stream;
};

}  // namespace kq
