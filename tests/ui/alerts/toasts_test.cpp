/*
 * Shows notices, lets time pass, and checks what is on screen, where it stands and whose callback
 * ran. Note gives a callback that adds its letter to notes, so that string records the order of
 * calls, and an x in it would mean a call that must not happen. Some notices drop or replace a
 * second message, others stack or queue it.
 */
#include "ui/alerts/boxes/toasts.h"

#include "alert_test.h"
#include "engine/scene/game_time.h"
#include "engine/ui/canvas/canvas_group.h"
#include "ui/alerts/motion/kq_anim_fade.h"

namespace kq {
namespace {

using Toasts = AlertTest;

TEST_F(Toasts, OneAtATimeForTwoRealSeconds) {
  // Empty text must not take the single place, or the next message would be dropped like the
  // third.
  AlertManager::ShowMini("");
  AlertManager::ShowMini("one\nline");
  AlertManager::ShowMini("dropped");
  RunFor(0.3);
  const Transform& place = ObjectNamed("AlertBoxMini").GetTransform();
  EXPECT_EQ(TextAt("AlertBoxMini/Label"), "oneline");
  EXPECT_EQ(place.LocalScale(), Vector3::One());
  EXPECT_EQ(place.LocalPosition().y, 120);
  EXPECT_EQ(HitAt("AlertBoxMini"), "");

  // Scaled time now stands still, so the fade must run on real time: alpha is still 1 at 1.2 s,
  // below 0.3 at 1.9 s, and the box is gone at 2 s.
  Time::SetScale(0);
  RunFor(0.9);
  EXPECT_EQ(Get<CanvasGroup>("AlertBoxMini").Alpha(), 1);
  RunFor(0.7);
  EXPECT_LT(Get<CanvasGroup>("AlertBoxMini").Alpha(), 0.3);
  RunFor(0.1);
  EXPECT_FALSE(Shows("AlertBoxMini"));
  AlertManager::ShowMini("next");
  EXPECT_EQ(TextAt("AlertBoxMini/Label"), "next");
}

TEST_F(Toasts, StackingOnesPushTheEarlierUp) {
  const Ref<AlertDrawCard> first = AlertDrawCard::GetInstance();
  first->Show("1");
  RunFor(1);
  const Ref<AlertDrawCard> second = AlertDrawCard::GetInstance();
  second->Show("2");
  RunFor(1.5);
  EXPECT_EQ(first->GetTransform().LocalPosition().y, 80);
  EXPECT_EQ(second->GetTransform().LocalPosition().y, 0);
  RunFor(0.5);
  EXPECT_TRUE(!first && second);
  // The first card is already destroyed here, so showing a third must cope with a dead
  // predecessor.
  AlertDrawCard::GetInstance()->Show("3");
}

TEST_F(Toasts, AchievementsShowInOrderWithTheArtOfTheLanguage) {
  for (const char* name : {"A", "", "B"}) AlertManager::ShowAchievement(name);
  EXPECT_EQ(ObjectNamed("Slide").GetTransform().LocalPosition().x, 444);
  RunFor(2);
  EXPECT_EQ(ObjectNamed("Slide").GetTransform().LocalPosition().x, 0);
  EXPECT_TRUE(Shows("CnImg") && !Shows("JpImg"));
  KQClientLanguage::SwitchLanguage(Language::jp);
  AlertManager::ShowAchievement("C");
  // The readings fall at 2, 4.3, 6.6 and 8.9 s. The empty name between A and B gets no turn, and
  // by the last reading the queue has run dry.
  for (const char* name : {"A", "B", "C", "(hidden)"}) {
    EXPECT_EQ(TextAt("Slide/Label"), name);
    RunFor(2.3);
  }
  AlertManager::ShowAchievement("D");
  EXPECT_EQ(TextAt("Slide/Label"), "D");
  EXPECT_TRUE(!Shows("CnImg") && Shows("JpImg"));
}

TEST_F(Toasts, TheMinorsNoticeCallsItsLatestCallerWhoMayShowAnother) {
  AlertManager::ShowAntiAddiction("first", Note('x'));
  AlertManager::ShowAntiAddiction("", Note('x'));
  // The latest text and callback replace the earlier ones. This callback opens a notice while the
  // old one closes, so closing must not wipe what the callback sets up.
  AlertManager::ShowAntiAddiction("second", [this] { AlertManager::ShowAntiAddiction("third", Note('3')); });
  EXPECT_EQ(TextAt("Message/Text"), "second");
  ClickOn("Close");
  EXPECT_EQ(TextAt("Message/Text"), "third");
  ClickOn("Close");
  EXPECT_EQ(notes, "3");
  EXPECT_EQ(canvas->GetTransform().ChildCount(), 0);
}

TEST_F(Toasts, TheMinorsNoticeCoversTheAccountScene) {
  const Ref<SceneObject> roots[] = {SceneObject::Create("Camera"),
                                    Spawn("{name: Account, components: [Canvas]}")};
  // Camera comes first among the roots but has no Canvas, so the notice has to go on to Account.
  Scenes::Open("KQSDKUICanvas", SceneMode::Additive, roots);
  AlertManager::ShowAntiAddiction("Time for bed");
  Step();
  EXPECT_EQ(ObjectNamed("Account/AlertAntiAddictionBox").RequireRectTransform().Size(), (Vector2{1280, 720}));
}

TEST_F(Toasts, ThePushBannerStaysUntilClosed) {
  AlertManager::ShowPush("News");
  RunFor(5);
  EXPECT_EQ(TextAt("Banner/Label"), "News");
  EXPECT_EQ(HitAt({640, 360}), "");
  ClickOn("Close");
  EXPECT_FALSE(Shows("AlertPush"));
  AlertManager::ShowPush("More");
  EXPECT_EQ(TextAt("Banner/Label"), "More");
}

TEST_F(Toasts, AFadeCompletesTheOneBeforeIt) {
  const Ref<SceneObject> object = SceneObject::Create("Faded");
  KQAnimFade::ShowFadeOut(object, Note('a'), 5);
  KQAnimFade::ShowFadeIn(object, Note('b'), 1, static_cast<int>(Ease::Linear));
  EXPECT_EQ(notes, "a");
  RunFor(0.25);
  EXPECT_NEAR(Get<CanvasGroup>("Faded").Alpha(), 0.25, 1e-3);
  // A zero duration sets alpha to 0 and does not call back, but it still completes the fade-in,
  // whose b is heard.
  KQAnimFade::ShowFadeOut(object, Note('x'), 0);
  RunFor(1);
  EXPECT_EQ(Get<CanvasGroup>("Faded").Alpha(), 0);
  EXPECT_EQ(notes, "ab");
}

}  // namespace
}  // namespace kq
