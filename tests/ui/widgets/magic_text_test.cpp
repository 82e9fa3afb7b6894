/*
 * Compares a text that carries an effect with a twin that has none, so that what the effect did
 * can be read as vertex shifts and alpha. Show spawns both with the same words and fields; the
 * helpers then index their meshes by character, tags included. The tests advance the clock with
 * RunFor and look at the stages of an animation at chosen moments, or read still layouts directly.
 * Letter spacing and the outline leave six vertices per character instead of four, so those tests
 * index the mesh themselves.
 */
#include "ui/widgets/text_effects/magic_text.h"

#include "engine/base/math/random.h"
#include "support/clr/hot_code.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/text_effects/text_effects.h"

namespace kq {
namespace {

class TextEffects : public UiTest {
 protected:
  /// Shows the text with that component after it, and keeps the mesh that it has without.
  void Show(std::string_view words, std::string_view effect, std::string_view fields = "") {
    // The words go into a double-quoted YAML string, where an escaped \n becomes a line break.
    // Empty fields or an empty effect leave a trailing comma, which YAML allows.
    const auto spawn = [&](std::string_view more) {
      const auto yaml =
          "{{rect: {{sizeDelta: [600, 90]}}, components: [Text: {{text: \"{}\", fontSize: 30, {}}}, {}]}}";
      // The format is held in a variable, not a constant expression, so fmt needs runtime() to
      // accept it.
      return SpawnUi(fmt::format(fmt::runtime(yaml), words, fields, more))->GetComponent<Text>();
    };
    plain = spawn("");
    text = spawn(effect);
    // Of use only when the effect is a MagicText; the tests of other effects leave it alone.
    magic = text->Object().GetComponent<MagicText>();
  }
  // Tags keep their places in the count: in "A<b>B</b>C" the letters are characters 0, 4 and 9.
  // Corners run from the upper left to the upper right, lower right and lower left.
  UiVertex Corner(int character, int corner = 0) const {
    return text->GetMesh().Vertices()[4 * character + corner];
  }
  Vector3 Plain(int character, int corner = 0) const {
    return plain->GetMesh().Vertices()[4 * character + corner].position;
  }
  Vector3 Shift(int character, int corner = 0) const {
    return Corner(character, corner).position - Plain(character, corner);
  }
  /// For each of the characters: unseen '.', fading '~' or whole '#'.
  std::string Seen(std::initializer_list<int> characters) const {
    std::string marks;
    for (const int each : characters)
      marks += Corner(each).color.a == 0 ? '.' : Corner(each).color.a < 255 ? '~' : '#';
    return marks;
  }

  Ref<Text> plain, text;
  Ref<MagicText> magic;
};

TEST_F(TextEffects, CharactersFadeInOneAfterAnotherAndTagsTakeNoTime) {
  for (const auto& [order, early, late] : {std::tuple{"Normal", "~..", "##~"}, {"Back", "..~", "~##"}}) {
    Show("A<b>B</b>C",
         fmt::format("MagicText: {{enableAnim: true, fadein_1: true, awakeDelay: 0.5, order_1: {}}}", order));
    int finished = 0;
    magic->OnFinished([&] { ++finished; });
    // The delay is 0.5, so nothing shows at 0.4. At 0.7 one letter is fading, at 1.5 two are
    // whole, and at 1.7 the end is reported once. The seven tag characters add no time.
    RunFor(0.4);
    EXPECT_EQ(Seen({0, 4, 9}), "...");
    RunFor(0.3);
    EXPECT_EQ(Seen({0, 4, 9}), early);
    RunFor(0.8);
    EXPECT_EQ(Seen({0, 4, 9}), late);
    EXPECT_EQ(finished, 0);
    RunFor(0.2);
    EXPECT_EQ(Seen({0, 4, 9}), "###");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(magic->IsPlaying());
  }
}

TEST_F(TextEffects, RandomOrderStartsEveryCharacterOnce) {
  // A fixed seed keeps the order the same in each run; by chance a shuffle could also be left to
  // right and fail the check below.
  Random::Seed(3);
  Show("AB<i>CDEF</i>", "MagicText: {enableAnim: true, fadein_1: true, order_1: Random, perTextSpeed_1: 50}");
  std::string steps;
  RunFor(0.16);
  for (int started = 1; started <= 6; ++started, RunFor(0.3)) {
    const std::string seen = Seen({0, 1, 5, 6, 7, 8});
    // One more letter is whole every 0.3 seconds, wherever it stands.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), '#'), started) << seen;
    if (started == 3) steps = seen;
  }
  EXPECT_NE(steps, "###...");

  std::vector<int> order = MagicTextUtils::GetRandomOrder(40);
  // Indices are shuffled in blocks of four so that a character's corners stay together: order[6]
  // must be order[4] + 2.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(order[i], order[i / 4 * 4] + i % 4);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(std::unique(order.begin(), order.end()), order.end());
}

TEST_F(TextEffects, EachMotionMovesTheQuadItsOwnWay) {
  const auto show = [&](std::string_view fields) {
    // The curve has a single key and so stays at 0.5, which makes the expected shifts independent
    // of the exact frame.
    Show("H",
         fmt::format("MagicText: {{enableAnim: true, stage_2: true, animCurve_2: [[0, 0.5]], {}}}", fields));
    RunFor(0.12);
  };
  const auto expectShifts = [&](Vector3 upperLeft, Vector3 lowerRight) {
    // The two errors are added, so both corners must be right at once.
    EXPECT_LT(Distance(Shift(0, 0), upperLeft) + Distance(Shift(0, 2), lowerRight), 0.01f);
  };
  show("type_2: Jump");
  expectShifts({0, 15}, {0, 15});
  show("type_2: Stretch");
  expectShifts({0, 15}, {});
  const Vector3 diagonal = Plain(0, 2) - Plain(0, 0);
  show("type_2: Rotate");
  // Half a turn puts the upper left corner where the lower right one was, and the other way round.
  expectShifts(diagonal, -diagonal);
  show("type_2: Scale, animFactor_2: 6");
  // A factor of 6 at 0.5 gives three times the size: a corner half a diagonal from the centre
  // moves out by one whole diagonal.
  expectShifts(-diagonal, diagonal);
  show("openPosOffset_2: true, posOffset_2: [100, 50]");
  expectShifts({80, 40}, {80, 40});
  show("type_2: Color");
  // Half way from white to red: green and blue drop from 255 to 128.
  EXPECT_EQ(Corner(0).color, (Color32{255, 128, 128, 255}));
}

TEST_F(TextEffects, LayoutsBendAStillText) {
  Show("HH", "MagicText: {layout: Italic, italicFactor: 7}");
  // Italic moves the upper corners sideways and leaves the lower ones in place.
  EXPECT_EQ(Shift(1, 1), (Vector3{7, 0}));
  EXPECT_EQ(Shift(1, 2), Vector3());

  Show("HHH", "MagicText: {layout: Perspective, perspectiveFactor: [2, 8], strethFactor: 4}");
  // The outer top corners move 8 inwards and 4 up, while the middle letter's lower left corner
  // moves 2 outwards.
  EXPECT_EQ(Shift(0, 0), (Vector3{8, 4}));
  EXPECT_EQ(Shift(2, 1), (Vector3{-8, 4}));
  EXPECT_EQ(Shift(1, 3), (Vector3{-2, 0}));

  Show("HH", "MagicText: {layout: Circle, radius: 100, angle: 180}");
  const auto center = [&](int character) {
    return (Corner(character, 0).position + Corner(character, 2).position) / 2;
  };
  // Half a circle of radius 100 puts the two letters at opposite ends, 200 apart, and the first is
  // turned so that its top points left.
  EXPECT_LT(Distance(center(1) - center(0), {200, 0}), 0.01f);
  EXPECT_LT(Distance(Normalized(Corner(0, 0).position - Corner(0, 3).position), {-1, 0}), 0.01f);
}

TEST_F(TextEffects, ALoopingStageGoesOnUntilTheForcedFadeOut) {
  Show("A", R"(MagicText: {enableAnim: true, stage_2: true, loop_2: true, loopInterval_2: 1, stage_3: true,
                           forceFadeoutDelay_3: true, forceFadeoutTime_3: 4, awakeDelay: 1})");
  EXPECT_TRUE(text->Object().GetComponent<Canvas>());
  int passes = 0;
  magic->OnFinishedForOnceLoop([&] { ++passes; });
  // The forced fade-out comes at 1 + 4 = 5 seconds, delay included. At 4.9 the text is still
  // whole, and at 5.1 it is fading.
  RunFor(4.9);
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(Seen({0}), "#");
  RunFor(0.2);
  EXPECT_EQ(Seen({0}), "~");
  RunFor(1);
  EXPECT_EQ(Seen({0}), ".");
  EXPECT_FALSE(magic->IsPlaying());
}

TEST_F(TextEffects, TheWholeCycleRepeatsAndSurvivesAnyChangeOfText) {
  Show("A",
       "MagicText: {enableAnim: true, fadein_1: true, stage_3: true, loop_0: true, loopInterval_0: 1, "
       "order_3: Random}");
  RunFor(1.5);
  EXPECT_EQ(Seen({0}), ".");
  RunFor(0.7);
  EXPECT_EQ(Seen({0}), "~");
  text->SetText("i");
  // The twin changes as well, so a shift of zero means that the effect took up the new letter's
  // corners instead of keeping those of the A.
  plain->SetText("i");
  Step();
  EXPECT_EQ(Shift(0, 2), Vector3()) << "as many characters, but of another shape";
  // No expectations follow: the loop only has to get through texts that are empty, hold nothing
  // but tags, overflow the height of 90 or break off inside a tag.
  for (const char* words : {"", "<b></b>", "<u>a</u>\n\n\n\n\ncut off", "<color=x"}) {
    text->SetText(words);
    RunFor(1);
    magic->Fadeout();
    RunFor(0.1);
  }
}

TEST_F(TextEffects, ACurveMustLieWithinOneUnitOfTime) {
  // A small excess is tolerated: 1.005 passes and 1.02 does not.
  Show("A", "MagicText: {animCurve_1: [[1.02, 0]], animCurve_2: [[1.005, 0]], animCurve_3: [[-0.5, 0]]}");
  EXPECT_FALSE(magic->CheckCurveInStage1());
  EXPECT_TRUE(LoggedError("最大值不能超过1,时间可以配合 speed 参数控制. 当前值:1.02"));
  EXPECT_TRUE(magic->CheckCurveInStage2());
  EXPECT_FALSE(magic->CheckCurveInStage3());
  EXPECT_TRUE(LoggedError("最小值不能超过0. 当前值:-0.5"));
}

TEST_F(TextEffects, LetterSpacingSkipsTagsAndKeepsTheAlignment) {
  const auto shift = [&](int character) {
    // Six vertices a character here against four in the twin; the first is the upper left corner
    // in both.
    return text->GetMesh().Vertices()[6 * character].position.x - Plain(character).x;
  };
  Show("A<b>B</b>C\\nDE", "MagicText_WordSpace: {space: 10}");
  // A space of 10 comes to 3 units per letter at this font size. D starts again at 0, as the
  // spacing is counted by line.
  EXPECT_EQ(std::vector({shift(0), shift(4), shift(9), shift(11), shift(12)}),
            std::vector<float>({0, 3, 6, 0, 3}));
  Show("ABC\\nDE\\ncut\\noff", "MagicText_WordSpace: {space: 10}", "alignment: UpperCenter");
  // A centred line spreads both ways: three letters gain 6 in all, so A moves by -3 and C by 3.
  EXPECT_EQ(std::vector({shift(0), shift(2)}), std::vector<float>({-3, 3}));
}

TEST_F(TextEffects, TheOutlineIsEightCopiesBeforeTheText) {
  Show("A", "MagicText_Outline: {effectDistance: [2, -2]}");
  const auto stream = text->GetMesh().Vertices();
  ASSERT_EQ(stream.size(), 54);
  // The diagonal factor is 0.7 here, so 2 becomes 1.4. Vertex 48 begins the letter itself, after
  // eight copies of six.
  EXPECT_LT(Distance(stream[0].position - stream[48].position, {-1.4f, 1.4f}), 0.001f);
  EXPECT_EQ(stream[42].position - stream[48].position, (Vector3{0, -2}));
}

TEST_F(TextEffects, CSharpConvertsHtmlAndPlaysItAgainFromTheCallback) {
  Show("", "MagicText: {enableAnim: true, fadein_1: true}");
  const HotCode hot(R"(
    static int runs;
    static int Runs() { return runs; }
    static void Play(MagicText magic) {
      var root = Html2VexaRich.Html2VexaRichMgr.CreateHtmlRootNode("<p><strong>A</strong></p>");
      magic.Refresh(root.ToPropNode().ToVexaRichNode().ToTextProRichText())
           .OnFinished(() => { if (++runs < 2) magic.Replay(); });
    })");
  hot.Call("Play", magic);
  RunFor(3);
  EXPECT_EQ(text->GetText(), "<b>A</b>");
  EXPECT_EQ(hot.Get<int>("Runs"), 2);
}

}  // namespace
}  // namespace kq
