#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/kq.h"
#include "engine/scene/scene_object.h"

namespace vexa {
class Text;
}

namespace kq {

/// Covers the screen for as long as anybody holds a token. Its icon appears only when the wait drags on.
class BusyOverlay : public Component {
 public:
  Ref<SceneObject> waitIcon;

 protected:
  explicit BusyOverlay(int overTime) : _overTime(overTime) {}

  /// Shows the overlay and starts the icon's delay anew.
  std::string IssueToken();
  /// True if it appeared just now.
  bool ShowIconIfDue();
  void Vanish();
  /// Does nothing unless the template has a text at "TipGO/Tip".
  void SetTip(const std::string& tip);

  std::set<std::string> _tokens;

 private:
  /// Both in milliseconds.
  int _tick = 0;
  int _overTime;
};

/// Goes at the first frame after its last token, so that one wait can follow another without a flicker.
class AlertLoading final : public BusyOverlay {
 public:
  AlertLoading() : BusyOverlay(700) {}
  static Ref<AlertLoading> GetInstance();

  std::string Show();
  void Hide(const std::string& uuid);

 private:
  void OnFrame() override;
  void Trace(std::string_view operation, const std::string& uuid) const;

  static inline Ref<AlertLoading> _instance;
};

/// The overlay of the game connection. It keeps itself above all other alerts.
class AlertWaitLoading final : public BusyOverlay {
 public:
  AlertWaitLoading() : BusyOverlay(500) {}
  static Ref<AlertWaitLoading> Instance();

  std::string Show();
  /// Shows it again if tokens are held.
  void TryShow();
  /// True when no token is left, and the overlay is therefore hidden.
  bool TryHide(const std::string& uuid);
  /// Keeps the tokens.
  void ForceHide();
  /// Puts the seconds waited into the tip.
  void RefreshTiming(int time);
  static void ResetTiming();
  bool IsShowing() const;
  bool IsRealHide() const;
  void Destory();

  /// The overlay's own object.
  Ref<SceneObject> content;
  static inline int timing = 0;

 private:
  void OnFrame() override;

  static inline Ref<AlertWaitLoading> _instance;
};

struct AlertWaitData {
  std::string uuid;
  std::string showText;
};

/// A spinner with the text of the latest caller who still waits.
class AlertWaitBox final : public Component {
 public:
  static Ref<AlertWaitBox> GetInstance();

  std::string ShowWithText(const std::string& text);
  void Hide(const std::string& uuid);
  /// Drops every token.
  void ForceHide();

  Ref<Text> tipsWaitText;
  Ref<SceneObject> rotateImage;

 private:
  void OnPhysicsStep() override;

  static inline Ref<AlertWaitBox> _instance;
  /// Degrees a physics step.
  float _rotateSpeed = -5;
  std::vector<AlertWaitData> _queueWaitUUID;
};

}  // namespace kq
