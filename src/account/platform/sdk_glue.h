#pragma once

#include <string>

#include "core/callbacks.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace kq {

/// The object to which native SDKs address their messages (see NativeMessage). It must exist before the
/// first one arrives. Every listener hears every message; a flag only names its listener.
class CommonSDKInterface final : public Component {
 public:
  static Ref<CommonSDKInterface> inst();

  /// Replaces the listener of that flag. Called during a dispatch, it holds from the next message on.
  void Listen(const std::string& flag, KQCallBackString callback);

  void OnReceiveMessage(const std::string& paramStr);
  void OnSdkMsgCallback(const std::string& paramStr);

 private:
  void Dispatch(const std::string& message);

  static inline Ref<CommonSDKInterface> _inst;
  OrderedMap<std::string, KQCallBackString> _callbacks;
};

class OpenURLHelper final : public Component {
 public:
  static Ref<OpenURLHelper> Instance();

  void SendOpenURL(const std::string& url);

 private:
  static inline Ref<OpenURLHelper> _instance;
};

/// Where other editions join an attribution service. A game places it in one of its scenes.
class AppsFlyerManager final : public Component {
 public:
  /// The one that woke last.
  static Ref<AppsFlyerManager> Instance();

 private:
  void OnWake() override;

  static inline Ref<AppsFlyerManager> _instance;
};

/// Where other editions join an advertising-signal service. Its events go nowhere in this one.
class BDASignalHelper final : public Component {
 public:
  static Ref<BDASignalHelper> Instance();

  void Init();
  void SendEnableSendEvents();
  void SendPlayerRegister(const std::string& uid);
  void SendOpenAppStore(const std::string& appid);

 private:
  static inline Ref<BDASignalHelper> _instance;
};

}  // namespace kq
