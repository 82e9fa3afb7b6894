/*
 * Lays out short marked-up strings in small boxes and checks the lines, glyph advances and link
 * boxes that result. The cases go through Arranged, which sets the text before arranging it and
 * returns the generator for reading. Ideographs are 10 wide at this size, so the expected
 * positions are whole sums. The last test feeds random pieces instead and checks only rules that
 * hold for any input.
 */
#include "engine/ui/text/text_generator.h"

#include <gtest/gtest.h>

#include <random>

namespace vexa {
namespace {

/// At size 10 every ideograph is 10 wide.
TextGenerator Arranged(std::string_view text, const TextBox& box) {
  TextGenerator generator;
  generator.SetText(text, {.font = FontChain(), .fontSize = 10, .markup = Markup::Extended});
  generator.Arrange(box);
  return generator;
}

TEST(TextGenerator, AlignsEachLineWithoutTheSpaceAtWhichItWraps) {
  // Right-aligned in 35, the first line measures 30 without its trailing space and starts at 5;
  // the second measures 20 and starts at 15.
  const TextGenerator text = Arranged("天地玄 黄宇\n<align=left>洪</align>", {{0, 0, 35, 100}, {1, 0}});
  ASSERT_EQ(text.Lines().size(), 3u);
  EXPECT_FLOAT_EQ(text.Lines()[0].left, 5);
  EXPECT_FLOAT_EQ(text.Lines()[1].left, 15);
  EXPECT_FLOAT_EQ(text.Lines()[2].left, 0);
  EXPECT_NEAR(text.Lines()[2].Bottom(), 0, 1e-4);
}

TEST(TextGenerator, DropsTheLinesThatDoNotFitButNeverTheFirst) {
  // Width 20 holds two ideographs, giving lines of 2, 2 and 1. Height 25 has room for two lines,
  // and height 0 still shows the first.
  const std::pair<float, int> cases[] = {{100, 5}, {25, 4}, {15, 2}, {0, 2}};
  for (const auto& [height, visible] : cases)
    EXPECT_EQ(Arranged("天地玄黄宇", {{0, 0, 20, height}}).VisibleCharacterCount(), visible) << height;
}

TEST(TextGenerator, QuotesAreWideOnlyBesideIdeographs) {
  EXPECT_LT(Arranged("it’s", {}).Characters()[2].advance, 4);
  EXPECT_FLOAT_EQ(Arranged("‘天’", {}).PreferredWidth(), 30);
}

TEST(TextGenerator, CentresTheInkWhenAskedTo) {
  const TextGenerator text =
      Arranged("ooo", {.rect = {0, -50, 100, 100}, .alignment = {0, 0.5f}, .alignByGlyphs = true});
  const Glyph& o = text.Characters()[0].glyph;
  EXPECT_NEAR(text.Lines()[0].baseline + (o.inkTop + o.inkBottom) * 10 / 2, 0, 1e-3);
}

TEST(TextGenerator, AWrappedRangeHasABoxOnEachOfItsLines) {
  // The line breaks after 玄, inside the link; the nested italic must not split the first box.
  const TextGenerator text = Arranged("天<link=a>地<i>玄</i>黄</link>宇", {{0, 0, 30, 100}});
  ASSERT_EQ(text.Tags().links.size(), 1u);
  const std::vector<Rect> boxes = text.Boxes(text.Tags().links[0].start, text.Tags().links[0].end);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FLOAT_EQ(boxes[0].x, 10);
  EXPECT_FLOAT_EQ(boxes[1].x, 0);
  EXPECT_FLOAT_EQ(boxes[1].Max().y, boxes[0].y);
}

TEST(TextGenerator, LinesCoverAnyTextInAnyBox) {
  const char* pieces[] = {"a",       " ",        "\n",     "\r\n", "中", "。", "😀",        "\xED\xA0\xBD",
                          "\xFF",    "\xCC\x81", "<b>",    "</b>", "<",  ">",  "<size=0>", "<size=99>",
                          "</size>", "<link=x>", "</link>"};
  std::mt19937 random(1);
  for (int round = 0; round < 2000; ++round) {
    std::string sample;
    for (int count = random() % 12; count > 0; --count) sample += pieces[random() % std::size(pieces)];
    // The cast comes before the subtraction, so widths run from -10 to 39 instead of wrapping
    // around as unsigned.
    const float width = static_cast<float>(random() % 50) - 10;
    const TextGenerator text = Arranged(sample, {.rect = {0, 0, width, 10}, .truncate = false});

    int covered = 0;
    for (const TextLine& line : text.Lines())
      ASSERT_EQ(line.start, std::exchange(covered, line.end)) << sample;
    ASSERT_EQ(covered, std::ssize(text.Characters())) << sample;
    EXPECT_LE(text.CaretAt({15, -5}), covered) << sample;
    EXPECT_LE(text.Boxes(0, covered).size(), text.Lines().size()) << sample;
  }
}

}  // namespace
}  // namespace vexa
