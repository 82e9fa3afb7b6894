#include "alert_test.h"

namespace kq {
namespace {

using BusyOverlays = AlertTest;

TEST_F(BusyOverlays, LoadingBlocksThePointerUntilEveryTokenIsBack) {
  const std::string first = AlertManager::ShowLoading();
  const std::string second = AlertManager::ShowLoading();
  for (const std::string& token : {first, first, std::string("foreign")}) AlertManager::HideLoading(token);
  Step();
  EXPECT_EQ(HitAt({5, 5}), "AlertLoading");
  EXPECT_EQ(TextAt("TipGO/Tip"), "与指挥系统通讯中...");

  AlertManager::HideLoading(second);
  EXPECT_TRUE(Shows("AlertLoading"));
  Step();
  EXPECT_EQ(HitAt({5, 5}), "");
}

TEST_F(BusyOverlays, IconsWaitFromTheLatestShow) {
  const auto check = [this](auto show, auto hide, double delay) {
    for (int wait = 0; wait < 2; ++wait) {
      const std::string first = show();
      Step(delay - 0.1);
      const std::string second = show();
      Step(delay - 0.001);
      EXPECT_FALSE(Shows("WaitIcon"));
      Step(0.001);
      EXPECT_TRUE(Shows("WaitIcon"));
      hide(first);
      hide(second);
      Step();
    }
  };
  check(AlertManager::ShowLoading, AlertManager::HideLoading, 0.7);
  check(AlertManager::ShowWaitMsLoading, AlertManager::TryHideWaitMsLoading, 0.5);
}

TEST_F(BusyOverlays, TheConnectionOverlayKeepsItsTokensWhenForced) {
  EXPECT_TRUE(AlertManager::TryHideWaitMsLoading(""));
  const std::string token = AlertManager::ShowWaitMsLoading();
  EXPECT_FALSE(AlertManager::TryHideWaitMsLoading("foreign"));
  AlertManager::ForceHideWaitMsLoading();
  EXPECT_FALSE(AlertManager::WaitMsLoadingIsShowing() || AlertManager::WaitMsLoadingIsRealHide());

  AlertManager::TryShowWaitMsLoading();
  AlertManager::RefreshWaitMsLoadingTime(12);
  AlertManager::Show("under it");
  Step();
  EXPECT_EQ(Topmost(), "AlertWaitLoading");
  EXPECT_EQ(TextAt("TipGO/Tip"), "与指挥系统通讯中... 12秒");

  EXPECT_TRUE(AlertManager::TryHideWaitMsLoading(token));
  AlertManager::TryShowWaitMsLoading();
  EXPECT_FALSE(AlertManager::WaitMsLoadingIsShowing());
  AlertManager::ShowWaitMsLoading();
  EXPECT_EQ(TextAt("TipGO/Tip"), "与指挥系统通讯中...");
}

TEST_F(BusyOverlays, DestroyingTheConnectionOverlayDropsOnlyEarlierTokens) {
  AlertManager::ShowWaitMsLoading();
  AlertManager::DestoryWaitMsLoading();
  const std::string later = AlertManager::ShowWaitMsLoading();
  Step();
  EXPECT_EQ(canvas->GetTransform().ChildCount(), 1);
  EXPECT_TRUE(AlertManager::WaitMsLoadingIsShowing());
  EXPECT_TRUE(AlertManager::TryHideWaitMsLoading(later));
}

TEST_F(BusyOverlays, TheWaitBoxSpinsOnTopWithTheLatestTextStillWaiting) {
  const std::string a = AlertManager::ShowWaitBox("A");
  const std::string b = AlertManager::ShowWaitBox("B");
  const std::string c = AlertManager::ShowWaitBox("C");
  AlertManager::ShowPush("under it");
  RunFor(0.2);
  EXPECT_EQ(Topmost(), "AlertWaitBox");
  EXPECT_NEAR(ObjectNamed("Spinner").GetTransform().LocalEulerAngles().z, 310, 0.1);

  AlertManager::HideWaitBox(b);
  EXPECT_EQ(TextAt("Panel/Text"), "C");
  AlertManager::HideWaitBox(c);
  EXPECT_EQ(TextAt("Panel/Text"), "A");
  EXPECT_TRUE(AlertManager::WaitBoxActive());
  AlertManager::HideWaitBox(a);
  EXPECT_FALSE(AlertManager::WaitBoxActive());
}

}  // namespace
}  // namespace kq
