/*
 * Taps on links inside several kinds of rich text and checks which target comes out. Text
 * callbacks and the URL opener, which the fixture itself implements, both append to one string, so
 * the same table of hits serves every kind of text here. Follow runs a frame, finds a character's
 * box, taps it and empties that string. Later tests cover malformed markup, the vertex ranges kept
 * for links, the addresses that are refused, and a demo scene with real pixels.
 */
#include "engine/assets/scene_loader.h"
#include "engine/base/utf16.h"
#include "engine/platform/url_opener.h"
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/links/start.h"

namespace kq {
namespace {

class Links : public UiTest, UrlOpener {
 protected:
  Links() { Install(this); }

  template <class T>
  T& SpawnText() {
    // The narrow width makes the second link of ExpectHits wrap, which the check for two or more
    // boxes relies on.
    T& text = *SpawnUi("rect: {sizeDelta: [230, 400]}")->AddComponent<T>();
    text.SetFontSize(30);
    return text;
  }

  /// Taps the first character of `part`, and returns the link that was followed.
  std::string Follow(const Text& text, std::u16string_view part) {
    // The frame comes first so that the shown text and the boxes belong to the text just set.
    Step();
    // Counted in UTF-16 units, so a Chinese character here is one step. The first match is taken,
    // and the part must occur: a failed search would turn into index -1.
    const int index = static_cast<int>(utf16::Decode(text.ShownText()).find(part));
    Tap(text.GetTransform()
            .TransformPoint(WithZ(text.Generator().Boxes(index, index + 1).at(0).Center()))
            .XY());
    // Emptied with each call, so a link cannot be counted again for the next tap.
    return std::exchange(followed, {});
  }

  /// Two links behind tags, spaces and Chinese, of which the second wraps.
  void ExpectHits(Text& text, std::string_view open, std::string_view close) {
    text.SetText(fmt::format(
        "<b>你 好</b> Q {0}http:1>ON{1} <i>x</i> {0}https:2>The <size=40>第二</size> link wraps aZ{1}!", open,
        close));
    // The cases take both ends of each link and the plain characters around them; the larger 二
    // checks a box of another size in mid-link.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"好", ""},       {u"Q", ""},         {u"O", "http:1"},  {u"N", "http:1"}, {u"x", ""},
        {u"T", "https:2"}, {u"二", "https:2"}, {u"Z", "https:2"}, {u"!", ""}};
    for (const auto& [part, link] : cases) EXPECT_EQ(Follow(text, part), link) << utf16::Encode(part);
  }

  std::string followed;

 private:
  // Appends rather than assigns, so a link opened twice by one tap shows up as a doubled target.
  void Launch(const std::string& url) override { followed += url; }
};

TEST_F(Links, ATextLinkCallsBack) {
  TextLink& text = SpawnText<TextLink>();
  text.Set_TextLinkFuncCB([&](const std::string& id) { followed += id; });
  ExpectHits(text, "<link=", "</link>");
  EXPECT_GE(text.m_HrefInfos.at(1).boxes.size(), 2);

  text.GetOutputText("A <link=7>go</link>", 12);
  // Vertices 4 to 11 are the two letters at four each. Only the A counts before them; the space
  // takes no vertices here.
  EXPECT_EQ(std::pair(text.m_HrefInfos.at(0).startIndex, text.m_HrefInfos.at(0).endIndex), std::pair(4, 11));
}

TEST_F(Links, ATextLinkWithoutACallbackForgetsItsMarkup) {
  TextLink& text = SpawnText<TextLink>();
  text.SetText("A <link=7>go</link> <link=a b>x</link><link=8>");
  Step();
  // Set after the frame on purpose: the markup was dropped while no callback was there, so the tap
  // below finds no link.
  text.Set_TextLinkFuncCB([&](const std::string& id) { followed += id; });
  // Only the complete link is stripped. A target with a space and a tag that is never closed stay
  // as plain text.
  EXPECT_EQ(text.GetText(), "A go <link=a b>x</link><link=8>");
  EXPECT_EQ(Follow(text, u"g"), "");
}

TEST_F(Links, AnAnchorOpensItsTargetWithoutQuotes) {
  LinkText4VGUI& text = SpawnText<LinkText4VGUI>();
  ExpectHits(text, "<a href=", "</a>");
  text.SetText(R"(A <a href="https://x">go</a><a href=y></a>)");
  EXPECT_EQ(Follow(text, u"g"), "https://x");
  // The space counts in this kind of text, so the range starts at 2 × 4 = 8 and ends at 15. The
  // empty second link does not disturb it.
  EXPECT_EQ(std::pair(text.m_HrefInfos.at(0).startIndex, text.m_HrefInfos.at(0).endIndex), std::pair(8, 15));
}

TEST_F(Links, AHyperlinkIsBlueAndRaisesItsEvent) {
  HyperlinkText& text = SpawnText<HyperlinkText>();
  text.onHrefClick()->Add([&](const std::string& target) { followed += target; });
  ExpectHits(text, "<a href=", "</a>");
  EXPECT_TRUE(Logged(LogLevel::Info, "超链接信息：https:2"));
  // startIndex is an index into the mesh vertices, so this is the first corner of the first link's
  // first letter.
  EXPECT_EQ(text.GetMesh().Vertices()[text.m_HrefInfos[0].startIndex].color, (Color32{0, 0, 255, 255}));
}

TEST_F(Links, TheOpenerFollowsTheLinksOfADistanceFieldText) {
  DistanceFieldText& text = SpawnText<DistanceFieldText>();
  text.Object().AddComponent<LinkOpener>();
  ExpectHits(text, "<link=", "</link>");
}

TEST_F(Links, TheBrowserIsGivenWebAddressesOnly) {
  LinkText4VGUI& anchor = SpawnText<LinkText4VGUI>();
  DistanceFieldText& field = SpawnText<DistanceFieldText>();
  field.Object().AddComponent<LinkOpener>();
  // A target as both kinds of markup write it, and what the browser gets of it.
  const std::pair<const char*, const char*> cases[] = {{"file:///etc/passwd", ""},
                                                       {"javascript:x", ""},
                                                       {"myapp://x", ""},
                                                       {"localhost:80", ""},
                                                       {R"("HTTPS://example.com")", "HTTPS://example.com"},
                                                       {"http://x", "http://x"}};
  for (const auto& [target, opened] : cases) {
    anchor.SetText(fmt::format("<a href={}>go</a>", target));
    field.SetText(fmt::format("<link={}>go</link>", target));
    for (Text* text : std::initializer_list<Text*>{&anchor, &field}) {
      // Both texts lie at the same place, so one is hidden lest it take the other's tap.
      anchor.Object().SetActive(text == &anchor);
      field.Object().SetActive(text == &field);
      EXPECT_EQ(Follow(*text, u"g"), opened) << target;
      if (*opened == '\0') {
        EXPECT_TRUE(LoggedWarning(fmt::format("the link \"{}\" is not opened", target)));
      }
    }
  }
  // The anchor's markup cannot hold a space.
  field.SetText(R"(<link=" http://x">go</link>)");
  EXPECT_EQ(Follow(field, u"g"), "");
  EXPECT_TRUE(LoggedWarning("the link \" http://x\" is not opened: only web addresses are"));
}

class HtmlDemo : public Links, protected OffscreenWindow {
 protected:
  HtmlDemo() : OffscreenWindow(1280, 720) {}
};

TEST_F(HtmlDemo, ShowsThePageInBothKindsOfText) {
  SceneLoader::LoadNow("HtmlDemo");
  EXPECT_TRUE(LoggedWarning("VGUI") && LoggedWarning("VGUI"));
  EXPECT_TRUE(Logged(LogLevel::Info, "根节点：{"));
  EXPECT_EQ(Follow(Get<Text>("Page"), u"查"), "https://example.com/news");
  // The links must really be drawn in blue, not only answer to taps.
  EXPECT_GT(CountPixels(Color::Blue()), 300);
  SaveScreenshot("html_page");

  Click("ShowParagraphs");
  // Paragraphs are text objects of their own here, so alignment is a property of the component and
  // can be read from it.
  const Text& last =
      *ObjectNamed("Paragraphs").GetTransform().Children().back()->Object().GetComponent<Text>();
  EXPECT_EQ(last.GetAlignment(), Alignment::MiddleRight);
  EXPECT_EQ(Follow(last, u"查"), "https://example.com/news");
  SaveScreenshot("html_paragraphs");
}

}  // namespace
}  // namespace kq
