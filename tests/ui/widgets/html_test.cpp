/*
 * Turns HTML into rich-text markup and compares the strings, from C++ through Convert and from C#
 * on the same classes. Parsing makes a node tree, ToPropNode and ToVexaRichNode rework it in that
 * order, and ToVguiRichText or ToTextProRichText writes it out. Loose nesting is put up with,
 * unsupported names are logged and skipped, and malformed attributes or excessive depth throw
 * ArgumentError.
 */
#include "engine/base/math/random.h"
#include "support/clr/hot_code.h"
#include "support/engine_test.h"
#include "ui/widgets/html/html_machine.h"

namespace kq::Html2VexaRich {
namespace {

using Html = EngineTest;

std::shared_ptr<HtmlNode> Convert(std::string_view html) {
  // The earlier trees are held by temporaries that go at the end of this statement, so the
  // returned node must not rely on them.
  return Html2VexaRichMgr::CreateHtmlRootNode(html)->ToPropNode()->ToVexaRichNode();
}

std::string Repeated(std::string_view part, int count) {
  std::string text;
  while (count-- > 0) text += part;
  return text;
}

TEST_F(Html, BecomesTheSameMarkupForBothTexts) {
  // Later styles wrap earlier ones, so color comes inside u when the underline follows it. #fa0
  // doubles each digit, and of eight digits the first two are dropped: 80ff00c0 gives FF00C0. A
  // size class beats the heading's own size. An end tag closes the innermost open element whatever
  // its name, so the stray em ends strong and b is plain. The contents of head are skipped, and
  // entities stay as written.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"纯 &amp; text", "纯 &amp; text"},
      {"<p>a<br>b<br/>c</p><p>d</p>", "a\nb\ncd"},
      {"<p><strong><em>x</em></strong></p>", "<b><i>x</i></b>"},
      {R"(<h1 class="ql-size-small;" title="a/>b" hidden>x</h1><h4>y</h4>)",
       "<size=16>x</size><size=24>y</size>"},
      {R"(<span style="color: rgb(230, 0, 0); text-decoration: underline;">x</span>)",
       "<u><color=#E60000>x</color></u>"},
      {R"(<span style="text-decoration:line-through;color:#fa0">x</span>)",
       "<color=#FFAA00><s>x</s></color>"},
      {R"(<span style="color:#80ff00c0">x</span>)", "<color=#FF00C0>x</color>"},
      {"</p><strong>a</em>b</strong>c<em", "<b>a</b>bc"},
      {"a<head>\n<x></head>b<head></head>c", "abc"},
  };
  for (const auto& [html, markup] : cases) {
    EXPECT_EQ(Convert(html)->ToVguiRichText(), markup);
    EXPECT_EQ(Convert(html)->ToTextProRichText(), markup);
  }
}

TEST_F(Html, LinksAndAlignmentDifferBetweenTheTexts) {
  const auto root = Convert(R"(<p class="ql-align-right"><a href="x">go</a></p>)");
  EXPECT_EQ(root->ToTextProRichText(), "<align=right><color=blue><u><link=x>go</link></u></color></align>");
  EXPECT_EQ(root->ToVguiRichText(), R"(<a href="x"><color=blue>go</color></a>)");
  EXPECT_TRUE(LoggedWarning("VGUI不支持富文本对齐标签"));
  // The root has depth 0, the paragraph 1 and the link 2.
  EXPECT_EQ(root->GetChilds()->at(0)->GetChilds()->at(0)->Depth(), 2);
}

TEST_F(Html, WhatIsNotSupportedIsLoggedAndSkipped) {
  // Tag names are matched by case, so HEAD is unknown and its x is kept, where that of head would
  // be skipped. The other cases leave the paragraph open and still yield its text.
  const std::pair<const char*, const char*> cases[] = {
      {"<HEAD>x</HEAD>", "Not support html tag name [HEAD]"},
      {R"(<p class="wide">x)", "Not support class name [wide]"},
      {R"(<p style="font: a b">x)", "Not support style name [font]"},
      {R"(<p style="a:b:c">x)", "Style format error [a:b:c]"},
      {R"-(<p style="color:rgba(1,2,3,0.5)">x)-", "Color format error [rgba(1,2,3,0.5)]"},
  };
  for (const auto& [html, error] : cases) {
    EXPECT_EQ(Convert(html)->ToVguiRichText(), "x");
    EXPECT_TRUE(LoggedError(error));
  }
}

TEST_F(Html, WhatIsMalformedOrTooDeepIsAnErrorToTheCaller) {
  for (const char* html : {"<a href=x>", R"(<a id="1" id="2">)", R"(<p style="color:#zz">)"})
    EXPECT_THROW(Convert(html), ArgumentError) << html;
  // 512 levels still convert, while 100000 must end in an exception and not in an exhausted stack.
  EXPECT_EQ(Convert(Repeated("<p>", 512) + "x")->ToTextProRichText(), "x");
  EXPECT_THROW(Convert(Repeated("<p>", 100000)), ArgumentError);
}

TEST_F(Html, NoJumbleOfPiecesCrashesIt) {
  const char* const pieces[] = {"<",  ">",           "/",      "\"", "=", " ",    "p",
                                "br", "<p style=\"", "color:", "#",  ";", "\xff", "😀"};
  // The fixed seed makes a failure repeatable. ArgumentError is an accepted outcome, so only
  // another exception or a crash fails a round.
  Random::Seed(1);
  for (int round = 0; round < 2000; ++round) {
    std::string html;
    for (int i = 0; i < 12; ++i) html += pieces[Random::Range(0, static_cast<int>(std::size(pieces)))];
    try {
      Convert(html)->ToString();
    } catch (const ArgumentError&) {
    }
  }
  TakeLog();
}

TEST_F(Html, CSharpChangesANodesOwnPropertiesAndChildren) {
  const HotCode hot(R"(
    static string Edit() {
      var parsed = Html2VexaRich.Html2VexaRichMgr.CreateHtmlRootNode("<span>x</span>").ToPropNode();
      var span = (Html2VexaRich.HtmlTagNode)parsed.GetChilds()[0];
      span.GetProp()["style"] = "color: rgb(230, 0, 0);";
      span.GetChilds().Add(new Html2VexaRich.HtmlTextNode("y", 2));
      var text = span.GetChilds()[0];
      text.GetProp()["lost"] = "a text node has none of its own";
      string same = string.Join(" ", ReferenceEquals(span.GetProp(), span.propKV),
                                ReferenceEquals(span.GetChilds(), span.childs), text.GetProp().Count);
      string rich = parsed.ToVexaRichNode().ToVguiRichText();
      span.GetChilds().Add(null);
      try { parsed.ToVexaRichNode(); } catch (ArgumentException) { rich += " refused"; }
      return same + " " + rich;
    })");
  // GetProp and GetChilds hand out the span's own containers, so the style and the y reach the
  // output. The text node's GetProp keeps nothing, hence 0. Add accepts a null child, and the
  // conversion refuses it.
  EXPECT_EQ(hot.Get<std::string>("Edit"), "True True 0 <color=#E60000>xy</color> refused");
}

TEST_F(Html, CSharpDrivesEachMachineByHandButOnlyWithItsOwnStates) {
  const HotCode hot(R"(
    static string Drive() {
      var props = new Html2VexaRich.TagPropMachine();
      foreach (char c in "<a href=\"x\" hidden>") props.CurrentStatus.ApendChar(c);
      string heard = props.tagName + " " + props.propKV.Count + " ";

      var html = new Html2VexaRich.HtmlMachine();
      foreach (char c in "a<br/>b") html.CurrentStatus.ApendChar(c);
      html.CurrentStatus.EndApend();
      heard += html.htmlTagAnalyer.root.GetChilds().Count + " ";
      html.AddChar('x');
      html.AddChar('y');
      heard += html.MergeChar() + html.MergeChar() + " ";

      var other = new Html2VexaRich.HtmlMachine();
      try { html.EnterStats(other.htmlEndTagStatus); } catch (ArgumentException) { heard += "refused "; }
      try { html.EnterStats(null); } catch (ArgumentException) { heard += "refused "; }
      html.EnterStats(html.htmlEndTagStatus);
      return heard + (html.CurrentStatus == html.htmlEndTagStatus);
    })");
  // The tag has two properties, href and hidden. The three children are a, br and b, the last of
  // them finished by EndApend. MergeChar empties the buffer, so its second call adds nothing to
  // xy.
  EXPECT_EQ(hot.Get<std::string>("Drive"), "a 2 3 xy refused refused True");
}

}  // namespace
}  // namespace kq::Html2VexaRich
