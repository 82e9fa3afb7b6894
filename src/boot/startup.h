#pragma once

#include "boot/update/records.h"
#include "core/callbacks.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"

namespace kq {

class Document;
class LoadingHotDll;
class LoadingRequestVersion;

/// Takes the client from a cold start to the game's entry point: splash, version check, patches, hot
/// assembly. The game then goes on with the same loading screen. Entering the scene again runs all of it
/// again.
class Startup final : public Component {
 public:
  /// Read on first use. Null, and read again next time, while there is no file.
  static std::shared_ptr<KQBuildConfig> buildConfig();
  static inline std::shared_ptr<KQVersionConfig> versionConfig;
  /// The boot has begun in this process.
  static inline bool isBegin = false;
  static inline bool hasShowedSecondSplashLogo = false;
  static bool isInStartupScene();

  static void ChangeToStartupScene();
  static bool EnableNewVerCfgModel();
  /// Shows the update dialog, and gives true, if "updateConf" wants a later third component than this
  /// client's.
  static bool JudgeForceUpdate(const ValueMap& dic);
  /// A dialog that cannot be passed.
  static void ShowVersionNotMatch(const std::string& downloadUrl, const std::string& versionTip);
  /// Appends to the label.
  static void StartUpRefreshVersion(Text& TextVersion);
  /// Shows each kind of alert in turn, for a developer to look at.
  static Routine TestAlerts();

  /// An absent text leaves the one that is there. While the bar moves, only the latest animated call waits
  /// its turn.
  void SetProgress(float progress, const std::optional<std::string>& baseLog, bool animated = true,
                   Action<> onCompleted = nullptr);

  Ref<SceneObject> BgGrid;
  Ref<SceneObject> Content;
  Ref<Slider> ProgressBar;
  Ref<Text> TextProgress;
  Ref<Text> WaitText;
  Ref<SceneObject> SecondSplash;
  Ref<CanvasGroup> SecondSplashLogo;
  Ref<CanvasGroup> HeathTips;
  Ref<CanvasGroup> SecondSplashLogo_oversea2;
  /// Each has a CanvasGroup. Its children 1 to 4 are its variants for cn, jp, tw and en.
  std::vector<Ref<Transform>> BgGroup;
  Ref<Text> TextVersion;

 private:
  // Where the bar stands at the end of each stage.
  static constexpr float kSdkStage = 0.1f;
  static constexpr float kPatchStage = 0.15f;
  static constexpr float kAssemblyStage = 0.2f;

  // The sequence (startup.cpp).
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  static void InitApplication();
  Routine InitStart();
  static void SpecialCheck();
  void StartVersionCheck();
  void DownloadHotDll();
  void LoadHotDll(int dllVersion, const std::string& dllMd5, const std::vector<std::string>& dllDownloadUrls,
                  KQCallBackInt callback);

  // The loading screen (startup_screen.cpp).
  void OnFrame() override;
  void ShowLanguageVariants();
  Routine PlaySplash();
  static Routine FadeInAndOut(Ref<CanvasGroup> group);
  Routine showBg();
  void SetSDKInitProgress(float progress);
  void SetDownloadProgress(float stage, float progress);
  void CalculateTotalProgress(float nextBaseProgress, float progress, const std::string& baseLog,
                              bool animated, Action<> onCompleted);
  void DoProgressAnim(float progress, Action<> onCompleted);
  Routine DelayBeginProgressAnim(float progress, Action<> onCompleted);

  // The version check (startup_version_check.cpp).
  void VersionCheck(KQCallBackVoid callback);
  /// `onFirstAnswer` hears the answer to this request, but not those to its repetitions.
  void Ask(const std::string& address, KQCallBackVoid cbVersionCheckSuccess,
           Action<> onFirstAnswer = nullptr);
  void getLogonVersion(const std::string& address, const std::string& rpcCmd, KQCallBackobject cbSuccess,
                       Action<> onFirstAnswer = nullptr);
  void AlertAndRetryGetLogonVersion(const std::string& address, const std::string& rpcCmd,
                                    KQCallBackobject cbSuccess);
  void versionCheckSuccess(const Value& dataObje, KQCallBackVoid cbVersionCheckSuccess);
  void FollowState(const Document& answer, KQCallBackVoid cbVersionCheckSuccess);
  std::string JudgeSwitch(const ValueMap& dic);
  void InitRpcHttpClientNewModel(const std::string& addressArrayStr, KQCallBackVoid cbVersionCheckSuccess);
  void InitRpcHttpClient(const std::string& ip, int port, const std::string& lang,
                         KQCallBackVoid cbInitSucceed);
  static void InitHttpNetUI();
  static void SetNetProgress(float progress, const std::string& log);

  // Method patches (startup_patches.cpp).
  void DownloadRemendo(KQCallBackVoid onFinish);
  static void UnloadAllRemendPatch();
  static void LoadAllRemendPatch(bool isEditor, KQCallBackFloat callbackProgress);
  static void LoadRemendo(const std::string& name, const std::string& path, KQCallBackVoid onFinish);

  KQ_DESCRIBED(Startup);

  static inline std::shared_ptr<KQBuildConfig> _buildConfig;
  static inline bool _isInStartupScene = false;

  Ref<LoadingRequestVersion> _loadingRequestVersion;
  Ref<LoadingHotDll> _loadingHotDll;
  /// An answer has been taken, so later ones are ignored.
  bool _getVersionSuccess = false;
  int _effectiveSwitchAddressCount = 0;

  float _curBaseProgress = 0;
  float _lastSetBaseProgress = 0;
  RoutineHandle _delayCoroutine;
  Ref<Tween> _tweener;
};

/// The dialog whose only button tries again.
void AlertConnectionFailed(KQCallBackVoid retry);

}  // namespace kq
