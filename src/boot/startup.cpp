#include "boot/startup.h"

#include "account/platform/edition.h"
#include "account/platform/event_log.h"
#include "account/platform/sdk_glue.h"
#include "boot/hot/hot_updater.h"
#include "boot/hot/kq_hot_define.h"
#include "boot/hot/method_patches.h"
#include "boot/loading_request_version.h"
#include "boot/update/loading_hot_dll.h"
#include "core/io/kq_util_path.h"
#include "core/platform/kq_util_platform.h"
#include "core/utils/kq_utils.h"
#include "data/language/kq_client_language.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/screen.h"
#include "engine/platform/application.h"
#include "ui/alerts/alert_manager.h"

namespace kq {
namespace {

/// Ends the program when there is none.
std::shared_ptr<KQBuildConfig> RequireBuildConfig() {
  std::string problem = "it cannot be read";
  try {
    if (std::shared_ptr<KQBuildConfig> config = Startup::buildConfig()) return config;
  } catch (const Error& error) {
    problem = error.what();
  }
  Application::Fail(
      fmt::format("{}: no usable build configuration: {}", KQUtilPath::GetPublicBuildConfig(true), problem));
  return nullptr;
}

ClientRelease CurrentRelease() {
  ClientRelease release{Startup::buildConfig()->productId, Startup::buildConfig()->version};
  if (const auto& record = Startup::versionConfig)
    release.content = {record->bundleVer, record->dllVersion, record->staticLibVersion};
  return release;
}

}  // namespace

std::shared_ptr<KQBuildConfig> Startup::buildConfig() {
  KQ_PATCHABLE(std::shared_ptr<KQBuildConfig>);
  if (!_buildConfig) _buildConfig = KQBuildConfig::Load();
  return _buildConfig;
}

bool Startup::isInStartupScene() {
  KQ_PATCHABLE(bool);
  return _isInStartupScene;
}

void Startup::ChangeToStartupScene() {
  KQ_PATCHABLE(void);
  SceneLoader::Load("Startup");
}

void Startup::OnWake() {
  KQ_PATCHABLE(void, this);
  SecondSplash->SetActive(true);
  if (!hasShowedSecondSplashLogo) {
    SecondSplashLogo->SetAlpha(0);
    SecondSplashLogo_oversea2->SetAlpha(0);
  }
  const std::shared_ptr<KQBuildConfig> config = RequireBuildConfig();
  if (!config) return SetEnabled(false);
  LoginSendMessageNoHot::release = &CurrentRelease;

  KQClientLanguage::Initialize(config->productId);
  ShowLanguageVariants();
  isBegin = true;
  _isInStartupScene = true;
  InitApplication();
  AlertManager::SetDefaultCanvas(GetTransform().Parent()->Object().GetComponentInParent<Canvas>());
}

void Startup::InitApplication() {
  KQ_PATCHABLE(void);
  Application::runInBackground = true;
  Application::screenMaySleep = false;
  if (KQUtilPlatform::OSPlatform() == KQOSPlatform::WIN && !KQUtilPlatform::IsEditor())
    Screen::SetResolution(1600, 900, false);
}

void Startup::OnStart() {
  KQ_PATCHABLE(void, this);
  SetSDKInitProgress(0);
  StartRoutine(InitStart());
}

void Startup::OnDestroy() {
  KQ_PATCHABLE(void, this);
  _isInStartupScene = false;
}

Routine Startup::InitStart() {
  KQ_PATCHABLE_ROUTINE(this);
  if (LoginHelper::IsApple() && LoginHelper::IsCN()) BDASignalHelper::Instance()->SendEnableSendEvents();
  LoginSendMessageNoHot::SendActivationMessage();
  // Behind the splash this costs the player no time. A failure comes again, with a dialog, at the load.
  if (KQHotDefine::IsHot()) Guarded(StartHotRuntime);
  co_await PlaySplash();
  SecondSplash->SetActive(false);
  StartRoutine(showBg());

  _loadingRequestVersion = Object().AddComponent<LoadingRequestVersion>();
  _loadingHotDll = Object().AddComponent<LoadingHotDll>();
  SetSDKInitProgress(1);
  SpecialCheck();
  StartVersionCheck();
}

void Startup::SpecialCheck() {
  KQ_PATCHABLE(void);
  Log::Error("Startup.SpecialCheck特殊检查");
}

void Startup::StartVersionCheck() {
  KQ_PATCHABLE(void, this);
  const auto withRecord = [this](std::shared_ptr<KQVersionConfig> record) {
    versionConfig = std::move(record);
    StartUpRefreshVersion(*TextVersion);
    DownloadHotDll();
  };
  VersionCheck({this, [this, withRecord] {
                  if (!EnableNewVerCfgModel())
                    return _loadingRequestVersion->RequestVersionInfo({this, withRecord});
                  StartUpRefreshVersion(*TextVersion);
                  DownloadRemendo(nullptr);
                  DownloadHotDll();
                }});
}

void Startup::DownloadHotDll() {
  KQ_PATCHABLE(void, this);
  const KQVersionConfig record = *versionConfig;
  LoadHotDll(record.dllVersion, record.dllMd5.value_or(""),
             record.dllDownloadUrls.value_or(std::vector<std::string>()),
             {this, [this](int loadedVersion) {
                if (versionConfig) versionConfig->loadedDllVersion = loadedVersion;
                HotInterfaceLogic::ShowLoadingClient(this);
              }});
}

void Startup::LoadHotDll(int dllVersion, const std::string& dllMd5,
                         const std::vector<std::string>& dllDownloadUrls, KQCallBackInt callback) {
  KQ_PATCHABLE(void, this, dllVersion, dllMd5, dllDownloadUrls, callback);
  Log::Info("checking the hot assembly");
  SetDownloadProgress(kAssemblyStage, 0);
  const auto onLoaded = [callback](int version) {
    Log::Info("the hot assembly is loaded");
    callback(version);
  };
  const auto onFailed = [](const std::string& reason) {
    AlertManager::ShowModalWithOnlyOk(reason, &KQUtils::QuitGame, "");
  };
  _loadingHotDll->Begin(dllVersion, dllMd5, dllDownloadUrls, onLoaded, onFailed,
                        {this, [this](float progress) { SetDownloadProgress(kAssemblyStage, progress); }});
}

Routine Startup::TestAlerts() {
  KQ_PATCHABLE_ROUTINE();
  co_await Seconds{2};
  AlertManager::ShowMini("1111");
  co_await Seconds{2};
  AlertManager::Show("2222", nullptr, nullptr, "", "");
  co_await Seconds{2};
  const std::string waitBox = AlertManager::ShowWaitBox("33333333333");
  co_await Seconds{2};
  AlertManager::HideWaitBox(waitBox);
  co_await Seconds{2};
  const std::string overlay = AlertManager::ShowLoading();
  for (int time = 0; time < 2; ++time) {
    co_await Seconds{2};
    AlertManager::HideLoading(overlay);
  }
}

KQ_DESCRIBE(Startup) {
  type.Base<Component>();
  type.Field("BgGrid", &Startup::BgGrid);
  type.Field("Content", &Startup::Content);
  type.Field("ProgressBar", &Startup::ProgressBar);
  type.Field("TextProgress", &Startup::TextProgress);
  type.Field("WaitText", &Startup::WaitText);
  type.Field("SecondSplash", &Startup::SecondSplash);
  type.Field("SecondSplashLogo", &Startup::SecondSplashLogo);
  type.Field("HeathTips", &Startup::HeathTips);
  type.Field("SecondSplashLogo_oversea2", &Startup::SecondSplashLogo_oversea2);
  type.Field("BgGroup", &Startup::BgGroup);
  type.Field("TextVersion", &Startup::TextVersion);
  type.Property("buildConfig", &Startup::buildConfig);
  type.Property("versionConfig", &Startup::versionConfig);
  type.Property("isBegin", &Startup::isBegin);
  type.Property("hasShowedSecondSplashLogo", &Startup::hasShowedSecondSplashLogo);
  type.Property("isInStartupScene", &Startup::isInStartupScene);
  type.Method("ChangeToStartupScene", &Startup::ChangeToStartupScene);
  type.Method("EnableNewVerCfgModel", &Startup::EnableNewVerCfgModel);
  type.Method("JudgeForceUpdate", &Startup::JudgeForceUpdate, {"dic"});
  type.Method("ShowVersionNotMatch", &Startup::ShowVersionNotMatch, {"downloadUrl", "versionTip"});
  type.Method("StartUpRefreshVersion", &Startup::StartUpRefreshVersion, {"TextVersion"});
  type.Method("TestAlerts", &Startup::TestAlerts);
  type.Method("SetProgress", &Startup::SetProgress,
              {"progress", "baseLog", {"animated", true}, {"onCompleted", nullptr}});
  type.Method("LoadAllRemendPatch", &Startup::LoadAllRemendPatch,
              {"isEditor", {"callbackProgress", nullptr}});
}

}  // namespace kq
