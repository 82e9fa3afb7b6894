#include "alert_test.h"
#include "support/clr/hot_code.h"

namespace kq {
namespace {

using HotAlerts = AlertTest;

TEST_F(HotAlerts, AGameAsksWaitsAndReports) {
  const HotCode hot(R"(
    static string token;
    static void Ask() {
      AlertManager.Show("Welcome");
      AlertManager.ShowModal("Buy it?", () => token = AlertManager.ShowLoading(), btnCancleLabel: null);
    }
    static bool Finish() {
      AlertManager.HideLoading(token);
      AlertManager.HideLoading(null);
      AlertManager.ShowMini("Bought in " + AlertManager.DefaultCanvas.name);
      return AlertManager.TryHideWaitMsLoading(null);
    })");
  hot.Call("Ask");
  EXPECT_EQ(TextAt("Ok/Label"), "确定");
  EXPECT_EQ(TextAt("Cancel/Label"), "");
  ClickOn("Ok");
  EXPECT_TRUE(Shows("AlertLoading"));

  LoadPatches(
      R"([Patch("KQUtils", "Text")] static string Loud(Component c, string text, bool digits) => text + "!";)");
  EXPECT_TRUE(hot.Get<bool>("Finish"));
  Step();
  EXPECT_FALSE(Shows("AlertLoading"));
  EXPECT_EQ(TextAt("AlertBoxMini/Label"), "Bought in Canvas!");
}

TEST_F(HotAlerts, AGameDragsAnimatesAndTweens) {
  const Ref<SceneObject> card = SpawnUi(
      "{name: Card, components: [Image, KQUIAnimation: {ChooseAnimationType: PopOut, PlayType: Custom}]}");
  const Ref<SceneObject> slot =
      SpawnUi("{name: Slot, rect: {anchoredPosition: [300, 0]}, components: [Image]}");
  const HotCode hot(R"(
    static string story = "";
    static float score;
    static string Story() => story + score;
    static void Deal(SceneObject card, SceneObject slot) {
      card.GetComponent<KQUIAnimation>().PlayType = AnimationPlayType.PlayOnHide;
      KQDragCtrl.Init(card, KQDragDirection.AllDirection, 3);
      KQDropCtrl.Init(slot, 4);
      KQDragCtrl.onBeginDrag += pointer => story += pointer.dragged.GetComponent<KQDragCtrl>().flag + " ";
      KQDragCtrl.OnDroped += (what, where) =>
          KQUIAnimationUtil.GetInstance().PlayDialogHideAnimation(what, () => Celebrate(where));
    }
    static void Celebrate(SceneObject slot) {
      new Sequence(slot)
          .Then(Tween.Scale(slot.transform, Vector3.one * 2, 0.2f).WithEase(Ease.OutBack))
          .Alongside(Tween.Value(null, () => score, value => score = value, 50f, 0.2f))
          .ThenCall(() => KQAnimFade.ShowFadeOut(slot, () => story += slot.name + " "));
    })");
  hot.Call("Deal", card, slot);
  Drag("Card", "Slot");
  RunFor(1.5);
  EXPECT_EQ(hot.Get<std::string>("Story"), "3 Slot 50");
  EXPECT_EQ(card->GetTransform().LocalScale().x, 0);
  EXPECT_EQ(slot->GetTransform().LocalScale().x, 2);
}

TEST_F(HotAlerts, AGameCelebratesSlidesAPanelInAndHandsOverItsPicture) {
  const Ref<SceneObject> panel = SpawnUi("{name: Panel, rect: {sizeDelta: [200, 100]}, components: [Image]}");
  const HotCode hot(R"(
    static string story = "";
    static RenderTexture picture;
    static string Story() => story;
    static bool PictureGone() => picture == null;
    static void Open(SceneObject panel) {
      AlertManager.ShowAchievement("First");
      AlertManager.ShowAchievement("Second");
      AlertManager.ShowAntiAddiction("Time to rest", () => story += "rested ");

      KQUIAnimation.InitUIRoot(panel.transform.parent, new Vector3(1280, 720, 0));
      var slide = panel.AddComponent<KQUIAnimation>();
      slide.ChooseAnimationType = AnimationType.LeftIn;
      slide.IsOutOfScreen = true;
      slide.IsWordSpace = false;
      slide.SetAnimationFinishCallBack(() => story += "in ");
      slide.PlayAnimation();
      KQUtilDepth.SetDepth(panel, true, 3);

      picture = new RenderTexture(32, 32);
      KQRenderTextureDepositor.Deposit(slide, picture);
    }
    static void Close(SceneObject panel) { EngineObject.Destroy(panel); })");
  hot.Call("Open", panel);
  // From the left edge of a 1280 wide root: 540 to it, and its own width.
  EXPECT_EQ(panel->GetTransform().LocalPosition().x, -740);
  EXPECT_EQ(panel->GetComponent<Canvas>()->SortingOrder(), 3);
  EXPECT_EQ(TextAt("Slide/Label"), "First");
  RunFor(1);
  EXPECT_EQ(panel->GetTransform().LocalPosition().x, 0);
  RunFor(2);
  EXPECT_EQ(TextAt("Slide/Label"), "Second");
  ClickOn("Close");
  EXPECT_EQ(hot.Get<std::string>("Story"), "in rested ");

  EXPECT_FALSE(hot.Get<bool>("PictureGone"));
  hot.Call("Close", panel);
  Step();
  EXPECT_TRUE(hot.Get<bool>("PictureGone"));
}

}  // namespace
}  // namespace kq
