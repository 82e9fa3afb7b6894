#include "ui/alerts/boxes/dialogs.h"

#include "alert_test.h"
#include "engine/scene/game_time.h"

namespace kq {
namespace {

class Dialogs : public AlertTest {
 protected:
  void ClickBeside() {
    Step();
    Click({20, 20});
  }
};

TEST_F(Dialogs, AnswerByButtonAndByMaskUnlessModal) {
  AlertManager::ShowModal("Sure?", Note('o'), Note('c'));
  ClickBeside();
  ClickOn("Message");
  EXPECT_EQ(TextAt("Message/Text"), "Sure?");
  ClickOn("Ok");
  AlertManager::ShowModal("Sure?", Note('O'), Note('C'));
  ClickOn("Cancel");
  AlertManager::Show("Sure?", Note('x'), Note('m'));
  ClickBeside();
  EXPECT_EQ(notes, "oCm");
  EXPECT_FALSE(Shows("AlertBox"));

  AlertManager::Show("Just so you know");
  EXPECT_FALSE(Shows("Title") || Shows("Ok") || Shows("Cancel"));
  ClickBeside();
  EXPECT_FALSE(Shows("AlertBox"));
  EXPECT_EQ(notes, "oCm");
}

TEST_F(Dialogs, GiveOnlyEmptyLabelsTheLanguagesOwn) {
  AlertManager::ShowModal("?", nullptr, nullptr, "", std::nullopt);
  EXPECT_EQ(TextAt("Ok/Label"), "确定");
  EXPECT_EQ(TextAt("Cancel/Label"), "");
  KQClientLanguage::SwitchLanguage(Language::tw);
  AlertManager::ShowModal("?", nullptr, nullptr, "", "Later");
  EXPECT_EQ(TextAt("Ok/Label"), "確定");
  EXPECT_EQ(TextAt("Cancel/Label"), "Later");
}

TEST_F(Dialogs, AreReplacedByALaterShowEvenFromTheirOwnCallback) {
  AlertManager::ShowModal("first", Note('x'), Note('x'));
  AlertManager::ShowPush("over it");
  AlertManager::ShowModalWithOnlyOk("second", [this] { AlertManager::ShowModal("third", Note('3')); });
  EXPECT_EQ(Topmost(), "AlertBox");
  EXPECT_FALSE(Shows("Cancel"));
  ClickOn("Ok");
  EXPECT_EQ(TextAt("Message/Text"), "third");
  ClickOn("Ok");
  EXPECT_EQ(notes, "3");
}

TEST_F(Dialogs, KeepTheirButtonsOnScreenAndScrollALongMessage) {
  std::string terms;
  for (int line = 0; line < 60; ++line) terms += "line\n";
  AlertManager::ShowModalWithOnlyOk(terms, Note('o'));
  Step();
  const RectTransform& text = ObjectNamed("Message/Text").RequireRectTransform();
  Drag("Message", {640, 700});
  EXPECT_GT(text.AnchoredPosition().y, 100);
  ClickOn("Ok");
  EXPECT_EQ(notes, "o");
  AlertManager::ShowModalWithOnlyOk(terms, nullptr);
  RunFor(0.2);
  EXPECT_EQ(text.AnchoredPosition().y, 0);
}

TEST_F(Dialogs, LockOkWhileCountingRealSeconds) {
  Time::SetScale(0);
  AlertManager::ShowDelayBoxModal("Delete?", 3, Note('o'), nullptr, "Yes");
  EXPECT_FALSE(Shows("Cancel/Label"));
  for (const char* label : {"Yes(3)", "Yes(2)", "Yes(1)"}) {
    ClickOn("Ok");
    EXPECT_EQ(TextAt("Ok/Label"), label);
    RunFor(1);
  }
  EXPECT_EQ(TextAt("Ok/Label"), "Yes");
  EXPECT_EQ(notes, "");
  ClickOn("Ok");
  AlertManager::ShowDelayBoxModalWithOnlyOk("At once", -1, Note('O'));
  ClickOn("Ok");
  EXPECT_EQ(notes, "oO");
}

TEST_F(Dialogs, LeaveNothingOfACountdownThatWasReplacedOrCancelled) {
  AlertManager::ShowDelayBoxModalWithOnlyOk("a", 9, nullptr, "A");
  RunFor(0.5);
  AlertManager::ShowDelayBoxModal("b", 4, nullptr, Note('c'), "B");
  RunFor(1.8);
  EXPECT_EQ(TextAt("Ok/Label"), "B(3)");

  ClickOn("Cancel");
  AlertDelayBox::GetInstance()->Show("c", "title", Note('o'), "C");
  RunFor(1.5);
  EXPECT_EQ(TextAt("Ok/Label"), "C");
  EXPECT_EQ(Get<Image>("Ok").GetColor(), Color::White());
  ClickOn("Ok");
  EXPECT_EQ(notes, "co");
}

TEST_F(Dialogs, FinishTheirCountdownAfterTheCanvasWasSwitchedOff) {
  AlertManager::ShowDelayBoxModalWithOnlyOk("a", 2, Note('o'));
  canvas->SetActive(false);
  canvas->SetActive(true);
  RunFor(2);
  ClickOn("Ok");
  EXPECT_EQ(notes, "o");
}

TEST_F(Dialogs, GoWithTheirCanvasAndComeBackUnderTheNext) {
  AlertManager::ShowMini("toast");
  AlertManager::ShowModalWithOnlyOk("Leave?", [this] { DestroyNow(canvas); });
  ClickOn("Ok");

  AlertManager::Show("nowhere");
  EXPECT_TRUE(LoggedError("defaultCanvas"));
  EXPECT_EQ(AlertManager::ShowLoading(), "");
  EXPECT_TRUE(LoggedError("defaultCanvas"));
  AlertManager::SetDefaultCanvas(nullptr);
  EXPECT_TRUE(LoggedError("不能设置defaultCanvas为null！"));
  EXPECT_FALSE(AlertManager::DefaultCanvas());
  EXPECT_TRUE(LoggedError("还没有设置defaultCanvas！"));

  NewCanvas();
  AlertManager::Show("back");
  AlertManager::ShowMini("again");
  EXPECT_EQ(TextAt("Message/Text"), "back");
  EXPECT_EQ(TextAt("AlertBoxMini/Label"), "again");
}

TEST_F(Dialogs, AMissingTemplateIsOneError) {
  EXPECT_FALSE(AlertManager::InstantiateAlert<AlertBox>("Nothing"));
  EXPECT_TRUE(LoggedError("KQAlertsPrefabs/Nothing"));
  EXPECT_FALSE(AlertManager::InstantiateAlertAchievement<AlertBox>("Nothing"));
  EXPECT_TRUE(LoggedError("Nothing"));
  EXPECT_EQ(canvas->GetTransform().ChildCount(), 0);
  EXPECT_FALSE(AlertManager::InstantiateAlert<AlertBox>("AlertPush"));
}

}  // namespace
}  // namespace kq
