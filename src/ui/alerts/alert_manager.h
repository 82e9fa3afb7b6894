#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "engine/base/registry/registry.h"
#include "engine/ui/canvas/canvas.h"

namespace kq {

class AlertAchievement;
class AlertAntiAddictionBoxCtrl;
class AlertBoxMini;

/// The empty text asks for the button's usual label; none leaves the button blank.
using ButtonLabel = std::optional<std::string>;

/// The one entry to dialogs, toasts, banners and busy overlays. They live under the default canvas and are
/// made again after it has been destroyed.
///
/// Without a canvas or a template an operation logs one error, shows nothing and never calls back; a token
/// is then empty, and a question is answered as for an alert that is hidden.
class AlertManager {
 public:
  AlertManager() = delete;

  /// Each logs an error when the canvas is missing.
  static Ref<Canvas> DefaultCanvas();
  static void SetDefaultCanvas(const Ref<Canvas>& value);

  // Dialogs. A new one replaces what is up. A click beside one that is not modal cancels it.
  static void Show(const std::string& msg);
  static void Show(const std::string& msg, KQCallBackVoid fOnOk, KQCallBackVoid fOnCancel = nullptr,
                   const ButtonLabel& btnOkLabel = "", const ButtonLabel& btnCancleLabel = "");
  static void ShowModal(const std::string& msg, KQCallBackVoid fOnOk, KQCallBackVoid fOnCancel = nullptr,
                        const ButtonLabel& btnOkLabel = "", const ButtonLabel& btnCancleLabel = "");
  static void ShowModalWithOnlyOk(const std::string& msg, KQCallBackVoid fOnOk,
                                  const ButtonLabel& btnOkLabel = "");
  /// OK is locked for `DelayTime` seconds. These buttons have no usual label.
  static void ShowDelayBoxModal(const std::string& msg, int DelayTime, KQCallBackVoid fOnOk,
                                KQCallBackVoid fOnCancel = nullptr, const ButtonLabel& btnOkLabel = "",
                                const ButtonLabel& btnCancleLabel = "");
  static void ShowDelayBoxModalWithOnlyOk(const std::string& msg, int DelayTime, KQCallBackVoid fOnOk,
                                          const ButtonLabel& btnOkLabel = "");

  /// A toast. While one is up, further texts are dropped.
  static void ShowMini(const std::string& msg);
  /// Banners show one after another.
  static void ShowAchievement(const std::string& msg);
  /// The play-time notice for minors. The callback runs when the player closes it.
  static void ShowAntiAddiction(const std::string& msg, KQCallBackVoid _callBackDestory = nullptr);
  static void ShowPush(const std::string& msg);

  // Busy overlays. Each show gives a token, and an overlay stays until all its tokens are back.
  static std::string ShowLoading();
  static void HideLoading(const std::string& uuid);

  static std::string ShowWaitMsLoading();
  static void TryShowWaitMsLoading();
  /// Whether the overlay has really gone.
  static bool TryHideWaitMsLoading(const std::string& uuid);
  /// Keeps the tokens, so that TryShowWaitMsLoading can bring it back.
  static void ForceHideWaitMsLoading();
  static void RefreshWaitMsLoadingTime(int time);
  static bool WaitMsLoadingIsShowing();
  static void DestoryWaitMsLoading();
  /// Whether it holds no token.
  static bool WaitMsLoadingIsRealHide();

  static std::string ShowWaitBox(const std::string& msg);
  static void HideWaitBox(const std::string& uuid);
  static bool WaitBoxActive();

  /// Copies a template of the built-in folder "KQAlertsPrefabs" to the top of the default canvas.
  static Ref<Component> InstantiateAlert(const Class& kind, const std::string& alertName);
  template <class T>
  static Ref<T> InstantiateAlert(const std::string& alertName) {
    return InstantiateAlert(ClassOf<T>(), alertName).template As<T>();
  }
  /// The same for a template of the game's own "ScenePrefabs/ActivityScene", through KQResources.
  static Ref<Component> InstantiateAlertAchievement(const Class& kind, const std::string& alertName);
  template <class T>
  static Ref<T> InstantiateAlertAchievement(const std::string& alertName) {
    return InstantiateAlertAchievement(ClassOf<T>(), alertName).template As<T>();
  }

 private:
  static void MoveAchievement(int index);

  static Ref<Canvas> defaultCanvas;
  static Ref<AlertAntiAddictionBoxCtrl> _alertAntiAddiction;
  static Ref<AlertBoxMini> _alertBoxMini;
  static Ref<AlertAchievement> _alertAchievement;
  /// The present run of banners, those already shown included.
  static std::vector<std::string> _showNames;
};

}  // namespace kq
