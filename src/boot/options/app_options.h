#pragma once

#include "core/kq.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace kq {

/// A developer's switches, set in a scene and read by the game. F1 hides the mouse cursor and F2 shows it.
class AppOptions final : public Component {
 public:
  /// The first that woke.
  static Ref<AppOptions> inst();
  static inline bool ignoreBattleTimeScale = false;

  bool testSmallRange = false;
  bool showLoadTime = false;
  bool asyncLoad = false;
  bool showAreaSelect = false;
  float testNetDelay = 0;
  bool testBackToLogin = false;
  bool testBackToStartup = false;
  bool showFPS = false;
  bool ShowLog = false;

 private:
  void OnWake() override;
  void OnFrame() override;

  static inline Ref<AppOptions> _inst;
};

struct LayerDefine {
  static inline int LayerWater = 4;
  static inline int LayerUI = 5;
  static inline int LayerUnit = 8;
  static inline int LayerMap = 9;
  static inline int LayerSelectGrid = 10;
  static inline int LayerEffect = 12;
};

struct DefineNoHot {};

/// Logs only in the editor, and only with AppOptions::ShowLog. The texts of the parts are written without
/// separators.
class EditorDebug {
 public:
  static bool NeedShowLog();
  static void Log(const std::vector<Any>& args);
  static void LogWarning(const std::vector<Any>& args);
  static void LogError(const std::vector<Any>& args);
  /// "{0}" stands for the first argument.
  static void LogFormat(const std::string& format, const std::vector<Any>& args);
};

/// The editor's own work on assets, none of which a player does.
class EditorHelper {
 public:
  static void RefreshDataBase();
  static void SetDirty(const Ref<EngineObject>& asset);
  static void CreatAsset(const Ref<EngineObject>& asset, const std::string& path);
  static Ref<EngineObject> LoadAsset(const std::string& path);
};

/// The client has no audio engine: one that is attached listens to `bankUnloaded`.
class SonaraBank {
 public:
  static void UnloadBattleCharBNK(const std::string& name, std::uint32_t bankId);

  static inline Event<std::uint32_t> bankUnloaded;
};

}  // namespace kq
