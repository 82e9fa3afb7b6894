/*
 * Drives the text component, input field and dropdown through a running UI: components are spawned
 * from text descriptions, fed with clicks and keys, and read back after a Step where a frame is
 * needed. Expected numbers follow from the font size, as an ideograph is as wide as the size.
 * Tests that count pixels or save pictures open an OffscreenWindow first. The text and input field
 * fixtures add helpers on top of UiTest, while the dropdown tests use UiTest directly.
 */
#include "engine/ui/text/text.h"

#include <gmock/gmock.h>

#include "engine/assets/asset_source.h"
#include "engine/base/utf16.h"
#include "engine/platform/files.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/typeface.h"
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"

namespace vexa {
namespace {

using testing::ElementsAre;

class TextTest : public UiTest {
 protected:
  // Spawns a label at font size 20 and 200 high; only the width varies, which decides where lines
  // wrap.
  Text& Label(float width = 400) {
    return *SpawnUi(fmt::format("{{rect: {{sizeDelta: [{}, 200]}}, components: [Text: {{fontSize: 20}}]}}",
                                width))
                ->GetComponent<Text>();
  }

  /// The lines with "|" between them.
  static std::string LinesOf(const Text& label) {
    // Line bounds count UTF-16 units while the text is UTF-8, so the cut goes through
    // utf16::Substring and not through byte offsets.
    std::string lines;
    for (const TextLine& line : label.Generator().Lines())
      lines +=
          (line.start > 0 ? "|" : "") + utf16::Substring(label.GetText(), line.start, line.end - line.start);
    return lines;
  }
};

TEST_F(TextTest, BreaksLinesAsEachScriptDoes) {
  // 85 holds four ideographs of 20, but not a fifth.
  Text& label = Label(85);
  // A space or newline stays with the line it ends. The comma may not begin a line, so 黄 moves
  // down with it although it would have fitted. Tags take no room, and a word wider than the box
  // is broken inside.
  const char* cases[] = {"one two |three", "天地玄|黄，宇宙|洪荒", "a\n|\n|b", "<b>天地</b>玄黄|宇",
                         "WWWW|WW"};
  // Each expected result is also the input once its bars are erased.
  for (const std::string lines : cases) {
    std::string text = lines;
    std::erase(text, '|');
    label.SetText(text);
    EXPECT_EQ(LinesOf(label), lines);
  }
  label.SetText("天地玄黄宇");
  // The preferred width ignores wrapping, so five ideographs give 100, while the preferred height
  // counts the two wrapped lines until wrapping is turned off.
  EXPECT_NEAR(label.PreferredWidth(), 100, 0.1);
  const float twoLines = label.PreferredHeight();
  label.SetWrap(false);
  EXPECT_NEAR(label.PreferredHeight() * 2, twoLines, 0.1);
}

TEST_F(TextTest, EachUnitHasAQuadAndOnlyGoodTagsAreHidden) {
  Text& label = Label();
  // There is one mark for each UTF-16 unit, with a dot for a quad that draws nothing. In the bold
  // 中, the three units of the opening tag and the four of the closing one are dots. An unclosed or
  // unknown tag is drawn as plain text, and the emoji takes two units but inks only the first.
  const std::pair<const char*, const char*> cases[] = {
      {"a b", "#.#"},           {"<b>中</b>", "...#...."}, {"<b>x", "####"},
      {"<q>x</q>", "########"}, {"a\xFF", "##"},           {"😀", "#."},
  };
  for (const auto& [text, expected] : cases) {
    label.SetText(text);
    Step();
    std::string inked;
    const auto vertices = label.GetMesh().Vertices();
    // Four vertices make a quad, and the first and third are opposite corners: when they coincide
    // the quad has no area.
    for (std::size_t i = 0; i < vertices.size(); i += 4)
      inked += vertices[i].position == vertices[i + 2].position ? '.' : '#';
    EXPECT_EQ(inked, expected) << text;
  }
}

TEST_F(TextTest, KeepsItsPixelsWhenTheAtlasGrows) {
  OffscreenWindow window;
  Text& label = Label(200);
  label.SetText("<size=60><color=red>中</color><color=#0000ff>E</color></size>");
  const auto outline = label.Object().AddComponent<Outline>();
  outline->SetEffectColor(Color::Green());
  outline->SetEffectDistance({3, 3});
  const auto count = [&] {
    Step();
    return std::array{window.CountPixels(Color::Red()), window.CountPixels(Color::Blue()),
                      window.CountPixels(Color::Green())};
  };
  const auto before = count();
  // Each colour must be well present, or the comparison after the growth could pass on an empty
  // picture.
  EXPECT_THAT(before, testing::Each(testing::Gt(200)));

  const int generation = GlyphAtlas::Current().Generation();
  // This label is fully transparent, so its huge glyph claims atlas space without changing a
  // single counted pixel.
  Text& unseen = Label();
  unseen.SetColor({0, 0, 0, 0});
  unseen.SetText("<size=390>国</size>");
  // count() steps a frame with the huge glyph before the generation is read again. Equal counts
  // then show that the first label still finds its glyphs in the changed atlas.
  EXPECT_EQ(count(), before);
  EXPECT_GT(GlyphAtlas::Current().Generation(), generation);
}

TEST_F(TextTest, IsPaintedAgainForTheNewScaleOfItsCanvas) {
  Text& label = Label();
  label.SetText("中");
  const auto texelsWide = [&] {
    Step();
    const auto quad = label.GetMesh().Vertices();
    // The uv span is a fraction of the texture, so it is multiplied by the texture's width to stay
    // comparable if the atlas changes size.
    return (quad[1].uv.x - quad[0].uv.x) * label.MainTexture()->Size().x;
  };
  const float before = texelsWide();
  DefaultCanvas().SetScaleFactor(3);
  EXPECT_NEAR(texelsWide(), before * 3, 6);
}

TEST_F(TextTest, ABrokenFontIsLoggedByNameAndTheSystemsStandsIn) {
  WriteFile("assets/broken.ttf", "no font");
  Text& label = Label();
  label.SetFont(Assets().Load<Font>("broken.ttf"));
  EXPECT_TRUE(LoggedError("broken.ttf"));
  label.SetText("中文");
  EXPECT_NEAR(label.PreferredWidth(), 40, 0.1);
}

TEST_F(TextTest, AFontFileOpenedWhereItLiesMeasuresAsItsBytesDo) {
  const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const Typeface mapped(file);
  const Typeface read(files::Read(file));
  ASSERT_NE(mapped.Find(U'Q'), nullptr);
  EXPECT_EQ(mapped.Find(U'Q')->advance, read.Find(U'Q')->advance);
  EXPECT_EQ(mapped.Ascent(), read.Ascent());

  WriteFile("broken.ttf", "no font");
  EXPECT_THROW(Typeface(Path("broken.ttf")), Error);
  // The exception is caught by hand because its message must name the file, which EXPECT_THROW
  // does not check.
  try {
    [[maybe_unused]] const Typeface face(Path("absent.ttf"));
    ADD_FAILURE() << "a missing font was opened";
  } catch (const FileError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("absent.ttf"));
  }
}

TEST_F(TextTest, DrawsChineseJapaneseAndEnglishWithoutAMissingGlyph) {
  OffscreenWindow window(1280, 720);
  const std::string sample =
      "正在下载资源，请稍候……「伺服器維護中」請稍後再試。\n"
      "ネットワークに接続できません。しばらくしてから、もう一度お試しください。\n"
      "AVAST: Today’s quest gives <b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s> and "
      "<color=#ffb347><b>金色</b></color> rewards, 10⁵ m².";
  // Each label starts 20 below the preferred height of the one before, so the four sizes do not
  // overlap.
  float top = -10;
  for (const int size : {12, 16, 24, 40}) {
    Text& label =
        *SpawnUi(
             fmt::format("{{rect: {{anchor: [0, 1], anchoredPosition: [10, {}], sizeDelta: [1100, 300]}}, "
                         "components: [Text: {{fontSize: {}}}]}}",
                         top, size))
             ->GetComponent<Text>();
    label.SetText(sample);
    top -= label.PreferredHeight() + 20;
    // Index 0 is a font's missing-glyph shape. Characters without a face, such as those of hidden
    // tags, are let through.
    for (const TextCharacter& character : label.Generator().Characters())
      EXPECT_TRUE(!character.glyph.face || character.glyph.index != 0);
  }
  Step();
  window.SaveScreenshot("three_languages");
  EXPECT_GT(window.CountPixels(Color::White()), 5000);
}

class InputFieldTest : public UiTest {
 protected:
  // The click gives the field the keyboard, without which the typing in the tests would not reach
  // it. The settings go into the component's description as they are.
  void Begin(const char* settings = "") {
    field = SpawnUi(fmt::format("{{template: Skin/InputField.prefab, components: [InputField: {{{}}}]}}",
                                settings))
                ->GetComponent<InputField>();
    Click(field);
  }
  // What is on screen, which differs from the field's GetText while composing or for a password.
  const std::string& Shown() const { return field->textComponent->GetText(); }

  Ref<InputField> field;
};

TEST_F(InputFieldTest, EditsAtTheCaretAndComposes) {
  Begin("characterLimit: 8");
  std::string submitted;
  field->onSubmit.Add([&](const std::string& text) { submitted = text; });
  // The tab is dropped. Left then steps over c, and Backspace removes the whole emoji, not half of
  // its surrogate pair, which leaves abc with the caret before c.
  Type("ab😀\tc");
  PressKey(Key::Left);
  PressKey(Key::Backspace);
  // Text being composed is shown at the caret but is not part of the value until it is typed.
  Compose("zhong");
  EXPECT_EQ(Shown(), "abzhongc");
  EXPECT_EQ(field->GetText(), "abc");
  Type("中");
  PressKey(Key::Home, Key::Shift);
  PressKey(Key::X, Key::Control);
  PressKey(Key::End);
  // The cut leaves c and puts ab中 on the clipboard. Three pastes would make ten characters, so the
  // limit of 8 cuts the last one down to its a.
  for (int i = 0; i < 3; ++i) PressKey(Key::V, Key::Control);
  PressKey(Key::Return);
  EXPECT_EQ(submitted, "cab中ab中a");

  // Submitting keeps the focus; only the click elsewhere ends it, after which the typed x is
  // ignored.
  EXPECT_TRUE(Input::wantsText);
  Click({5, 5});
  Type("x");
  EXPECT_EQ(field->GetText(), submitted);
  EXPECT_FALSE(Input::wantsText);
}

TEST_F(InputFieldTest, APasswordIsNeitherShownNorCopied) {
  Begin("contentType: Password");
  Type("abc");
  PressKey(Key::A, Key::Control);
  PressKey(Key::C, Key::Control);
  EXPECT_EQ(Shown(), "•••");
  EXPECT_EQ(Input::Clipboard(), "");

  Click({5, 5});
  // Changing the content type must refresh the shown text at once, with no typing in between.
  field->SetContentType(ContentType::Standard);
  EXPECT_EQ(Shown(), "abc");
  field->SetContentType(ContentType::Password);
  EXPECT_EQ(Shown(), "•••");
}

TEST_F(InputFieldTest, TheCaretStaysInViewAndFollowsThePointer) {
  Begin();
  Type(std::string(200, 'm'));
  // The 200 letters are wider than the field, so the text scrolls and the caret rests at the right
  // inner edge.
  EXPECT_NEAR(Input::caretArea.x, 640 + 225 - 16, 3);
  PressKey(Key::Home);
  RunFor(1);
  // A hundredth of the width of 200 equal letters is two letters, so the click lands after the
  // second.
  Click({640 - 225 + 16 + field->textComponent->PreferredWidth() / 100, 360});
  EXPECT_EQ(field->CaretPosition(), 2);

  field->SetMultiline(true);
  field->SetText("one\ntwo");
  PressKey(Key::Down);
  PressKey(Key::End);
  // In a multiline field Return inserts a line break instead of submitting.
  PressKey(Key::Return);
  EXPECT_EQ(field->GetText(), "one\ntwo\n");
  EXPECT_NEAR(Input::caretArea.y, 360 - 20, 1);
}

TEST_F(UiTest, ADropdownTakesAChoiceAndClosesOnAClickElsewhere) {
  const auto dropdown =
      SpawnUi("{template: Skin/Dropdown.prefab, components: [Dropdown: {options: [a, b, c]}]}")
          ->GetComponent<Dropdown>();
  std::vector<int> chosen;
  dropdown->onValueChanged.Add([&](int index) { chosen.push_back(index); });
  Click(dropdown);
  Click({5, 5});
  EXPECT_FALSE(dropdown->IsOpen());

  Click(dropdown);
  // Option n is child n + 1 of the rows, so child 3 is c with index 2.
  Click(ObjectNamed("Rows").GetTransform().Child(3));
  EXPECT_FALSE(dropdown->IsOpen());
  EXPECT_EQ(dropdown->caption->GetText(), "c");
  PressKey(Key::Down);
  PressKey(Key::Up);
  // Closing without a choice reports nothing, and neither does Down on the last option; Up then
  // moves from 2 to 1.
  EXPECT_THAT(chosen, ElementsAre(2, 1));
}

TEST_F(UiTest, ALongDropdownNearTheBottomOpensUpwardsAndScrolls) {
  OffscreenWindow window(1280, 720);
  const auto dropdown = SpawnUi("{template: Skin/Dropdown.prefab, rect: {anchoredPosition: [0, -300]}}")
                            ->GetComponent<Dropdown>();
  std::vector<std::string> options;
  options.reserve(40);
  for (int i = 0; i < 40; ++i) options.push_back(fmt::format("服务器 {}", i));
  dropdown->SetOptions(options);
  dropdown->SetValue(38);

  Click(dropdown);
  window.SaveScreenshot("dropdown");
  const auto corners = dropdown->scrollView->GetRectTransform().WorldCorners();
  EXPECT_GT(corners[0].y, 88);
  EXPECT_LE(corners[2].y, 720);
  // Child 38 is option 37, next to the chosen 38. The click can reach it without scrolling only
  // because the list opens at the chosen row.
  Click(ObjectNamed("Rows").GetTransform().Child(38));
  EXPECT_EQ(dropdown->GetValue(), 37) << "it opens on the chosen row";

  Click(dropdown);
  Scroll({640, 400}, {0, 100});
  Swipe({640, 400}, {640, 300});
  // The first option is far above the row at which the list opened, so this click relies on the
  // scrolling before it.
  Click(ObjectNamed("Rows").GetTransform().Child(1));
  EXPECT_EQ(dropdown->GetValue(), 0);

  PressKey(Key::Return);
  EXPECT_TRUE(dropdown->IsOpen());
  // Selecting another control takes the keyboard away, and the list has closed by the end of the
  // next Step.
  SpawnUi("{template: Skin/InputField.prefab}")->GetComponent<InputField>()->Select();
  Step();
  EXPECT_FALSE(dropdown->IsOpen()) << "the keyboard has moved on";
}

}  // namespace
}  // namespace vexa
