/*
 * Runs C# snippets against spawned widgets, to check that scripts can set properties, hear events
 * and replace methods. In the first two tests SetUp attaches handlers that append to the string
 * heard, and must be called before any input. The test then acts as the player and reads the
 * string back, so one comparison covers which handlers ran, in what order and with which values.
 */
#include "support/clr/hot_code.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/controls/button_skin.h"

namespace kq {
namespace {

using HotControls = UiTest;

TEST_F(HotControls, CSharpSetsWidgetsUpAndHearsThePlayer) {
  const Ref<SceneObject> screen = SpawnUi(R"(
    rect: {inset: [0, 0]}
    components: [Image, GuestureCtrl]
    children:
      - {name: Ok, template: Widgets/CommonButton.prefab, rect: {anchoredPosition: [-400, 250]}}
      - {name: Sound, template: Widgets/Switch.prefab, rect: {anchoredPosition: [0, 250]}}
      - {name: Hold, rect: {anchoredPosition: [400, 250]}, components: [Image, UIButtonLongPress]}
      - {name: Heroes, template: Widgets/Carousel.prefab})");
  const HotCode hot(R"(
    static string heard = "";
    static string Heard() { return heard; }
    static void SetUp(SceneObject screen) {
      var ok = screen.GetComponentInChildren<KqCommonButton>();
      ok.ButtonTextStr = "OK";
      ok.onClick += () => { heard += "ok "; ok.DisableButton(); };
      ok.sceneObject.AddComponent<EventTrigger>().AddEntry(UiEventKind.PointerDown).callback +=
          e => heard += ((PointerEvent)e).position.x + " ";
      screen.GetComponentInChildren<SwitchController>().OnSwitchChange.AddListener(on => heard += on + " ");
      var hold = screen.GetComponentInChildren<UIButtonLongPress>();
      hold.LongPressed = seconds => {};
      hold.LongPressedUpCB = () => heard += "long ";
      GuestureCtrl.onPointDownUp = (e, down) => heard += (down ? "down" : "up") + e.pointerId + " ";

      var heroes = screen.GetComponentInChildren<KQScrollViewExtras>();
      for (int i = 0; i < 4; i++) new SceneObject("Hero", heroes.GetComponent<ScrollView>().content);
      heroes.Init(null, index => heard += "hero" + index + " ", null, null, null);
      heroes.AutoScrollToIndex(3);
    })");
  hot.Call("SetUp", screen);
  // Time for the scroll started in SetUp, so that its hero3 is heard ahead of the clicks.
  RunFor(1);
  Click("Ok");
  Click("Off");
  Press("Hold");
  RunFor(1);
  Release();
  Tap({5, 5});
  // Init gives hero0 and the scroll hero3. 240 is the pointer's x on Ok, 640 - 400, noted on
  // pressing and so before the click's ok. The corner tap meets no widget but the screen's own
  // Image, and so reaches GuestureCtrl.
  EXPECT_EQ(hot.Get<std::string>("Heard"), "hero0 hero3 240 ok True long down0 up0 ");
  // The script set plain OK; the button puts a space between the two letters.
  EXPECT_EQ(Get<Text>("Ok/Label").GetText(), "O K");
}

TEST_F(HotControls, CSharpShowsHtmlAndFollowsALink) {
  const Ref<SceneObject> screen = SpawnUi(R"(
    rect: {inset: [0, 0]}
    children:
      - {name: News, rect: {anchoredPosition: [0, 200], sizeDelta: [900, 100]}, components: [DistanceFieldText]}
      - {name: Shop, rect: {sizeDelta: [900, 100]}, components: [TextLink: {fontSize: 40}]})");
  const HotCode hot(R"(
    static string heard = "";
    static string Heard() { return heard; }
    static void SetUp(SceneObject screen) {
      Html2VexaRich.HtmlNode root = Html2VexaRich.Html2VexaRichMgr.CreateHtmlRootNode(
          "<h2 class=\"ql-align-center\">New <em>season</em></h2><p><a href=\"https://x\">more</a></p>");
      Html2VexaRich.HtmlNode rich = root.ToPropNode().ToVexaRichNode();
      heard += rich.GetChilds().Count + " ";
      screen.transform.Find("News").GetComponent<DistanceFieldText>().text = rich.ToTextProRichText();

      TextLink shop = screen.transform.Find("Shop").GetComponent<TextLink>();
      shop.Set_TextLinkFuncCB(id => heard += "link " + id + " ");
      shop.text = "Visit the <link=shop>shop</link>";
    })");
  hot.Call("SetUp", screen);
  Step();
  const Text& shop = Get<Text>("Shop");
  // ShownText leaves the tags out, so the index fits the drawn characters. The last s begins the
  // link, while the first one sits in Visit.
  const int s = static_cast<int>(shop.ShownText().rfind('s'));
  Tap(shop.GetTransform().TransformPoint(WithZ(shop.Generator().Boxes(s, s + 1).at(0).Center())).XY());
  // The 2 counts the root's children, the heading and the paragraph.
  EXPECT_EQ(hot.Get<std::string>("Heard"), "2 link shop ");
  EXPECT_EQ(Get<Text>("News").GetText(),
            "<align=center><size=40>New <i>season</i></size></align>"
            "<color=blue><u><link=https://x>more</link></u></color>");
}

TEST_F(HotControls, APatchReplacesAMethodOfOneSkinnedControl) {
  // The patch is loaded before the button exists. Setting the caption leads to RefreshBtnTextSize,
  // so the script's 7 becomes the font size.
  LoadPatches(R"([Patch("KqCommonButton", "RefreshBtnTextSize")]
                 static void Fit(KqCommonButton self) { self.ButtonText.fontSize = 7; })");
  const Ref<KqCommonButton> button =
      SpawnUi("template: Widgets/CommonButton.prefab")->GetComponent<KqCommonButton>();
  button->SetButtonTextStr("Go");
  EXPECT_EQ(button->ButtonText->FontSize(), 7);
}

}  // namespace
}  // namespace kq
