#include "account/platform/edition.h"
#include "account/platform/event_log.h"
#include "account/platform/sdk_glue.h"
#include "boot/loading_request_version.h"
#include "boot/startup.h"
#include "boot/update/document.h"
#include "core/debug/debug_helper.h"
#include "core/http/kq_http_client.h"
#include "core/json/kq_json.h"
#include "core/platform/kq_util_platform.h"
#include "core/settings/build_settings.h"
#include "core/text/text_form.h"
#include "core/time/kq_util_time.h"
#include "core/utils/kq_utils.h"
#include "data/language/kq_client_language.h"
#include "data/language/kq_language_builtin.h"
#include "engine/base/log.h"
#include "engine/base/math/random.h"
#include "engine/base/text.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "net/rpc/rpc_http_client.h"
#include "ui/alerts/alert_manager.h"

namespace kq {
namespace {

constexpr const char* kVersionCommand = "logon.logic_version_ctrl.on_versionCtrl";
constexpr int kMostSwitches = 3;

std::string Builtin(std::string_view key) {
  return KQLanguageBuiltin::GetLoadedString(key);
}

std::string_view PartOf(std::string_view whole, char separator, std::size_t index) {
  const std::vector<std::string_view> parts = text::Split(whole, separator);
  return index < parts.size() ? parts[index] : "";
}

/// In the old model, the client's version says so.
bool OldModelUsesHttps() {
  return PartOf(Startup::buildConfig()->version, '.', 1) == "10";
}

/// Null for a text that is no JSON.
Value ParsedOrNull(const std::string& json) {
  try {
    return KQJson::Deserialize(json);
  } catch (const FormatError&) {
    return {};
  }
}

void StoreWhiteList(const Document& answer) {
  if (!answer.Has("whiteList")) return;
  const std::vector<std::string> entries = answer.List("whiteList", Document::KeepEmpty);
  Preferences::SetString("whiteList", KQJson::Serialize(ValueList(entries.begin(), entries.end())));
  Preferences::Save();
}

void AimRpcClient(const std::string& host, int port, bool https, const std::string& language) {
  RpcHttpClient::inst()->Init(std::make_shared<ConnHttpData>(ConnHttpData{host, port, https}), language);
}

}  // namespace

void AlertConnectionFailed(KQCallBackVoid retry) {
  AlertManager::ShowModalWithOnlyOk(Builtin("CONNECT_FAILED_TIPS"), std::move(retry), Builtin("CONFIRM"));
}

bool Startup::EnableNewVerCfgModel() {
  KQ_PATCHABLE(bool);
  const std::shared_ptr<KQBuildConfig> config = buildConfig();
  return config && !config->versionAddresses.empty() && config->versionAddresses.front().starts_with("http");
}

void Startup::VersionCheck(KQCallBackVoid callback) {
  KQ_PATCHABLE(void, this, callback);
  if (_getVersionSuccess) return;
  for (const std::string& address : buildConfig()->versionAddresses) {
    Ask(address, callback, [start = KQUtilTime::TickMS()] {
      LoginSendMessageNoHot::sendGetGateMessage(KQUtilTime::TickMS() - start);
    });
  }
}

void Startup::Ask(const std::string& address, KQCallBackVoid cbVersionCheckSuccess, Action<> onFirstAnswer) {
  KQ_PATCHABLE(void, this, address, cbVersionCheckSuccess, onFirstAnswer);
  const auto handle = [this, address, cbVersionCheckSuccess](const Value& answer) {
    try {
      versionCheckSuccess(answer, cbVersionCheckSuccess);
    } catch (const DocumentError& error) {
      Log::Error("the version document of {} is malformed: {}", address, error.what());
      _getVersionSuccess = false;
      AlertConnectionFailed(
          {this, [this, address, cbVersionCheckSuccess] { Ask(address, cbVersionCheckSuccess); }});
    }
  };
  getLogonVersion(address, kVersionCommand, {this, handle}, std::move(onFirstAnswer));
}

void Startup::getLogonVersion(const std::string& address, const std::string& rpcCmd,
                              KQCallBackobject cbSuccess, Action<> onFirstAnswer) {
  KQ_PATCHABLE(void, this, address, rpcCmd, cbSuccess, onFirstAnswer);
  const bool isDocument = address.starts_with("http");
  const auto onAnswer = [=, this](const std::string& json, int) {
    const Value answer = ParsedOrNull(json);
    if (const std::string errmsg = isDocument ? "" : TextOf(answer.Get("errmsg")); !errmsg.empty()) {
      Log::Error("请求版本信息返回错误，错误信息：{}", errmsg);
      return AlertAndRetryGetLogonVersion(address, rpcCmd, cbSuccess);
    }
    onFirstAnswer();
    cbSuccess(isDocument ? answer : answer.Get("data"));
  };
  const auto onFailure = [=, this](const std::string& error) {
    if (_getVersionSuccess) return;
    Log::Error("请求版本信息失败，错误信息：{}", error);
    AlertAndRetryGetLogonVersion(address, rpcCmd, cbSuccess);
  };
  if (isDocument)
    return KQHttpClient::GetInstance()->wwwPost(address, "", {this, onAnswer}, {this, onFailure});

  const ValueMap form{
      {"version", buildConfig()->version}, {"product", buildConfig()->productId}, {"address", address}};
  const std::string url =
      fmt::format("{}://{}/rpc/{}", OldModelUsesHttps() ? "https" : "http", address, rpcCmd);
  KQHttpClient::GetInstance()->wwwPostForm(url, form, {this, onAnswer}, {this, onFailure});
}

void Startup::AlertAndRetryGetLogonVersion(const std::string& address, const std::string& rpcCmd,
                                           KQCallBackobject cbSuccess) {
  KQ_PATCHABLE(void, this, address, rpcCmd, cbSuccess);
  AlertConnectionFailed({this, [=, this] { getLogonVersion(address, rpcCmd, cbSuccess); }});
}

void Startup::versionCheckSuccess(const Value& dataObje, KQCallBackVoid cbVersionCheckSuccess) {
  KQ_PATCHABLE(void, this, dataObje, cbVersionCheckSuccess);
  if (std::exchange(_getVersionSuccess, true)) return;
  const Document answer(dataObje);
  if (EnableNewVerCfgModel()) {
    if (const std::string other = JudgeSwitch(answer.Object("switchConf").Map()); !other.empty()) {
      buildConfig()->versionAddresses = {other};
      _getVersionSuccess = false;
      ++_effectiveSwitchAddressCount;
      return Ask(other, cbVersionCheckSuccess);
    }
    _effectiveSwitchAddressCount = 0;
    if (JudgeForceUpdate(answer.Object("updateConf").Map())) return;
  }
  StoreWhiteList(answer);
  FollowState(answer, cbVersionCheckSuccess);
}

void Startup::FollowState(const Document& answer, KQCallBackVoid cbVersionCheckSuccess) {
  const std::string state = answer.TextOr("state", "NO_STATE");
  if (state == "UPDATE") return ShowVersionNotMatch(answer.Text("downloadUrl"), answer.Text("versionTip"));

  if (state == "TARGET_LOGON") {
    _getVersionSuccess = false;
    const std::string forward = answer.TextOr("logonConfig", "");
    if (forward.empty()) return AlertManager::ShowMini("版本配置登陆地址转发错误，请联系管理员，谢谢!");
    DebugHelper::LogColor(forward, {255, 0, 0});
    return Ask(forward, cbVersionCheckSuccess);
  }
  if (state == "FIXING" && !EnableNewVerCfgModel()) {
    _getVersionSuccess = false;
    const std::string notes = answer.TextOr("fixingNotes", "");
    return AlertManager::ShowModalWithOnlyOk(notes.empty() ? Builtin("SERVER_MAINTENANCE") : notes,
                                             &KQUtils::QuitGame, Builtin("CONFIRM"));
  }
  if (state != "FIXING" && state != "USE_INIT_CONFIG") return Log::Error("do not exist the case:{}", state);

  const std::string address = answer.TextOr("address", "");
  if (address.empty()) {
    // During maintenance another version address may still know one.
    _getVersionSuccess = state != "FIXING";
    return AlertManager::ShowMini("address登陆地址转发错误，请联系管理员，谢谢!");
  }
  if (EnableNewVerCfgModel()) {
    _loadingRequestVersion->AnalyzeVersionInfoForNewModel(answer.Map());
    return InitRpcHttpClientNewModel(address, cbVersionCheckSuccess);
  }
  InitRpcHttpClient(std::string(PartOf(address, ':', 0)),
                    Document::ParseInteger("address", PartOf(address, ':', 1)),
                    EnumName(KQClientLanguage::CurrentLanguage()), cbVersionCheckSuccess);
}

std::string Startup::JudgeSwitch(const ValueMap& dic) {
  KQ_PATCHABLE(std::string, this, dic);
  if (_effectiveSwitchAddressCount > kMostSwitches) {
    Log::Error("已经连续转发超过3次了，请检查原地址与转发地址是否配置了一模一样的，此次不再转发");
    return "";
  }
  const Value* product = dic.Find(buildConfig()->productId);
  return product
             ? Document(*product, "switchConf." + buildConfig()->productId).TextOr(buildConfig()->version, "")
             : "";
}

bool Startup::JudgeForceUpdate(const ValueMap& dic) {
  KQ_PATCHABLE(bool, dic);
  const std::shared_ptr<KQBuildConfig> build = buildConfig();
  const Value* entry = build ? dic.Find(build->productId) : nullptr;
  if (!entry) return false;
  const Document product(*entry, "updateConf." + build->productId);
  const std::string wanted = product.Text("productVersion");
  if (wanted == "0") return false;
  if (text::Split(wanted, '.').size() < 3) {
    Log::Error("强更提示productVersion格式不正确，当前为:{}", wanted);
    return false;
  }
  if (Document::ParseInteger("productVersion", PartOf(wanted, '.', 2)) <=
      Document::ParseInteger("version", PartOf(build->version, '.', 2)))
    return false;
  ShowVersionNotMatch(product.Text("url"), Builtin("FORCE_UPDATE_TIPS"));
  return true;
}

void Startup::ShowVersionNotMatch(const std::string& downloadUrl, const std::string& versionTip) {
  KQ_PATCHABLE(void, downloadUrl, versionTip);
  if (!KQUtilPlatform::IsEditor() && LoginHelper::IsKelvorPackage()) {
    KQUtils::AndroidCall("kelVorUpdate");
    return;
  }
  Log::Info("downloadUrl: {}, versionTip: {}", downloadUrl, versionTip);
  const auto onOk = [downloadUrl, versionTip] {
    if (buildConfig() && buildConfig()->logonScript == "LoginOrigin_CN_IOS") {
      BDASignalHelper::Instance()->SendOpenAppStore(BuildSettings::Current().appStoreId);
    } else {
      UrlOpener::Open(downloadUrl);
    }
    ShowVersionNotMatch(downloadUrl, versionTip);
  };
  AlertManager::ShowModalWithOnlyOk(versionTip, onOk, "");
}

void Startup::InitRpcHttpClientNewModel(const std::string& addressArrayStr,
                                        KQCallBackVoid cbVersionCheckSuccess) {
  KQ_PATCHABLE(void, this, addressArrayStr, cbVersionCheckSuccess);
  const std::vector<std::string_view> entries = text::Split(addressArrayStr, '#');
  const std::string_view entry = entries[Random::Range(0, static_cast<int>(entries.size()))];
  const int port = Document::ParseInteger("address", PartOf(entry, ':', 2));
  InitHttpNetUI();
  AimRpcClient(text::ReplaceAll(PartOf(entry, ':', 1), "//", ""), port, entry.starts_with("https"),
               EnumName(KQClientLanguage::CurrentLanguage()));
  SetNetProgress(0.8f, Builtin("CONNECT_TO_CONNECTOR_OK"));
  cbVersionCheckSuccess();
}

void Startup::InitRpcHttpClient(const std::string& ip, int port, const std::string& lang,
                                KQCallBackVoid cbInitSucceed) {
  KQ_PATCHABLE(void, this, ip, port, lang, cbInitSucceed);
  InitHttpNetUI();
  AimRpcClient(ip, port, OldModelUsesHttps(), lang);
  SetNetProgress(0.8f, Builtin("CONNECT_TO_CONNECTOR_OK"));
  cbInitSucceed();
}

void Startup::InitHttpNetUI() {
  KQ_PATCHABLE(void);
  RpcHttpClient::inst()->SetupRpcHttpWaitUI(
      [](const std::string&) { return AlertManager::ShowLoading(); },
      [](const std::optional<std::string>& token) { AlertManager::HideLoading(token.value_or("")); });
}

void Startup::SetNetProgress(float progress, const std::string& log) {
  KQ_PATCHABLE(void, progress, log);
  Log::Info("网络初始化进度：{}， 信息：{}", progress, log);
}

}  // namespace kq
