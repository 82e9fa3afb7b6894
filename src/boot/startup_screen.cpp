#include <fmt/core.h>

#include "account/platform/edition.h"
#include "boot/startup.h"
#include "data/language/kq_client_language.h"
#include "data/language/kq_language_builtin.h"
#include "engine/scene/game_time.h"
#include "engine/tween/motions.h"
#include "engine/ui/ui_tweens.h"

namespace kq {
namespace {

constexpr float fadeInDuration = 2;
constexpr float keepDuration = 1;
constexpr float fadeOutDuration = 1;
/// For the whole bar.
constexpr float totalProgressTime = 0.5f;
constexpr float kCrossFadeSeconds = 0.5f;
constexpr float kBackgroundSeconds = 5;

}  // namespace

void Startup::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (TextProgress && ProgressBar)
    TextProgress->SetText(std::to_string(static_cast<int>(ProgressBar->GetValue() * 100)));
}

void Startup::ShowLanguageVariants() {
  KQ_PATCHABLE(void, this);
  const Language language = KQClientLanguage::CurrentLanguage();
  const int shown = language == Language::jp   ? 2
                    : language == Language::tw ? 3
                    : language == Language::en ? 4
                                               : 1;
  for (const Ref<Transform>& background : BgGroup) {
    for (int child = 1; child <= 4; ++child) background->Child(child).Object().SetActive(child == shown);
  }
}

Routine Startup::PlaySplash() {
  KQ_PATCHABLE_ROUTINE(this);
  const bool overseas = LoginHelper::Oversea() != "0";
  if (!std::exchange(hasShowedSecondSplashLogo, true)) {
    SecondSplashLogo->Object().SetActive(!overseas);
    SecondSplashLogo_oversea2->Object().SetActive(overseas);
    const Ref<CanvasGroup> logo = overseas ? SecondSplashLogo_oversea2 : SecondSplashLogo;
    co_await FadeInAndOut(logo);
  }
  if (overseas) co_return;
  HeathTips->SetAlpha(0);
  HeathTips->Object().SetActive(true);
  co_await FadeInAndOut(HeathTips);
  HeathTips->Object().SetActive(false);
}

Routine Startup::FadeInAndOut(Ref<CanvasGroup> group) {
  KQ_PATCHABLE_ROUTINE(group);
  const double end = Time::Now() + fadeInDuration + keepDuration + fadeOutDuration;
  TweenAlpha(group, 1, fadeInDuration);
  co_await Seconds{fadeInDuration + keepDuration};
  // That wait ended with the first frame after its time; the fade out takes the rest, so the whole is as
  // long as it should be, and not up to a frame longer.
  const auto left = static_cast<float>(end - Time::Now());
  TweenAlpha(group, 0, left);
  co_await Seconds{left};
}

Routine Startup::showBg() {
  KQ_PATCHABLE_ROUTINE(this);
  if (BgGroup.empty()) co_return;
  BgGroup[0]->Object().GetComponent<CanvasGroup>()->SetAlpha(1);
  co_await NextFrame{};
  Ref<CanvasGroup> previous;
  for (std::size_t index = 0; !BgGroup.empty(); ++index) {
    const Ref<CanvasGroup> current = BgGroup[index % BgGroup.size()]->Object().GetComponent<CanvasGroup>();
    if (previous && previous != current) TweenAlpha(previous, 0, kCrossFadeSeconds);
    TweenAlpha(current, 1, kCrossFadeSeconds);
    previous = current;
    co_await Seconds{kBackgroundSeconds};
  }
}

void Startup::SetSDKInitProgress(float progress) {
  KQ_PATCHABLE(void, this, progress);
  CalculateTotalProgress(kSdkStage, progress, KQLanguageBuiltin::GetLoadedString("INITING_SDK"), true,
                         nullptr);
}

void Startup::SetDownloadProgress(float stage, float progress) {
  KQ_PATCHABLE(void, this, stage, progress);
  CalculateTotalProgress(stage, progress, KQLanguageBuiltin::GetLoadedString("STATIC_DOWNLOADING"), true,
                         nullptr);
}

void Startup::CalculateTotalProgress(float nextBaseProgress, float progress, const std::string& baseLog,
                                     bool animated, Action<> onCompleted) {
  KQ_PATCHABLE(void, this, nextBaseProgress, progress, baseLog, animated, onCompleted);
  if (_lastSetBaseProgress != nextBaseProgress)
    _curBaseProgress = std::exchange(_lastSetBaseProgress, nextBaseProgress);
  SetProgress(Lerp(_curBaseProgress, nextBaseProgress, progress), baseLog, animated, std::move(onCompleted));
}

void Startup::SetProgress(float progress, const std::optional<std::string>& baseLog, bool animated,
                          Action<> onCompleted) {
  KQ_PATCHABLE(void, this, progress, baseLog, animated, onCompleted);
  if (baseLog) WaitText->SetText(*baseLog);
  if (!animated) {
    ProgressBar->SetValue(progress);
    return onCompleted();
  }
  // Also when the bar has just come to rest: an older target must not follow this one.
  _delayCoroutine.Stop();
  if (!_tweener) return DoProgressAnim(progress, std::move(onCompleted));
  _delayCoroutine = StartRoutine(DelayBeginProgressAnim(progress, std::move(onCompleted)));
}

void Startup::DoProgressAnim(float progress, Action<> onCompleted) {
  KQ_PATCHABLE(void, this, progress, onCompleted);
  const float seconds = (progress - ProgressBar->GetValue()) * totalProgressTime;
  _tweener = TweenProperty(ProgressBar, &Slider::GetValue, &Slider::SetValue, progress, seconds)
                 ->WhenComplete(std::move(onCompleted));
}

Routine Startup::DelayBeginProgressAnim(float progress, Action<> onCompleted) {
  KQ_PATCHABLE_ROUTINE(this, progress, onCompleted);
  while (_tweener) co_await EndOfFrame{};
  DoProgressAnim(progress, onCompleted);
}

void Startup::StartUpRefreshVersion(Text& TextVersion) {
  KQ_PATCHABLE(void, TextVersion);
  if (!versionConfig || !buildConfig()) throw Error("the version is not known yet");
  const KQVersionConfig& record = *versionConfig;
  TextVersion.SetText(fmt::format("{}{}.{}  r{}{}", TextVersion.GetText(), buildConfig()->version,
                                  record.loadedDllVersion, record.staticLibVersion,
                                  record.bundleVer == 0 ? "" : fmt::format(".{}", record.bundleVer)));
}

}  // namespace kq
