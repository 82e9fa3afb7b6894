#include "boot/loading_request_version.h"

#include "boot/hot/kq_hot_define.h"
#include "boot/startup.h"
#include "boot/update/document.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/debug/debug_helper.h"
#include "core/json/kq_json.h"
#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "net/rpc/rpc_http_client.h"

namespace kq {
namespace {

constexpr const char* kVersionInfoCommand = "logon.logic_logon.on_getVersionInfo";
constexpr const char* kCompiledIn = "the game is compiled in, so no hot assembly can be loaded";

void ReadAssembly(const Document& from, KQVersionConfig& record) {
  record.dllVersion = from.Integer("dllVersion");
  // Without it the loader refuses the assembly for good, which is more than asking again would do.
  if (from.Has("dllMD5")) record.dllMd5 = from.Text("dllMD5");
  record.dllDownloadUrls = from.List("dllDownloadUrls", Document::KeepEmpty);
}

void ReadStaticData(const Document& from, KQVersionConfig& record) {
  record.staticLibVersion = from.Integer("staticLibVersion");
  record.staticDownloadUrls = from.List("staticDownloadUrls", Document::DropEmpty);
}

void ReadPlatform(const Document& entry, KQVersionConfig& record) {
  if (entry.Has("dllVersion")) ReadAssembly(entry, record);
  const bool hasBundles = entry.Has("bundleVer");
  record.bundleVer = hasBundles ? entry.Integer("bundleVer") : 0;
  record.bundleUrl = hasBundles ? entry.Text("bundleUrl") : "";
  record.bundleRemoteUrl = hasBundles ? entry.Text("bundleRemoteUrl") : "";
  if (!entry.TextOr("remendo", "").empty())
    record.remendDownloadUrls = entry.List("remendo", Document::KeepEmpty);
}

void FinishBundles(KQVersionConfig& record) {
  if (record.bundleUrl && record.bundleUrl->ends_with('/')) record.bundleUrl->pop_back();
  record.bundleType = KQBundleType::Split;
  Log::Info("分包类型：{}", EnumName(record.bundleType));
}

std::string DecodedScript(const Document& reply) {
  const std::string encoded = reply.TextOr("hotfixLua", "");
  if (encoded.empty()) return "";
  try {
    std::string script = KQUtilEncrypt::Base64Decrypt(encoded);
    Log::Info("hotfixLua: {}", script);
    return script;
  } catch (const FormatError&) {
    throw DocumentError("hotfixLua", "is not Base64");
  }
}

KQVersionConfig RecordOfReply(const Document& reply) {
  KQVersionConfig record;
  KQHotDefine::IsHot() ? ReadAssembly(reply, record) : Log::Info(kCompiledIn);
  record.hotfixLua = DecodedScript(reply);
  ReadStaticData(reply, record);
  record.bundleUrl = reply.Text("bundleUrl");
  record.bundleVer = record.bundleUrl->empty() ? 0 : reply.Integer("bundleVer");
  FinishBundles(record);
  return record;
}

}  // namespace

void LoadingRequestVersion::AnalyzeVersionInfoForNewModel(const ValueMap& dic) {
  KQ_PATCHABLE(void, this, dic);
  if (!Startup::EnableNewVerCfgModel())
    return Log::Error("没有启用新的版本信息获取方式却走到了这里，请检查!");
  const Value whole = dic;
  const Document document(whole);
  KQVersionConfig record;

  const std::string deviceId = TextOfAny(KQUtils::DeviceInfo().deviceId);
  Log::Info("当前设备设备码:{}", deviceId);
  const std::string testDevices = document.Text("hotFixDeviceList");
  record.isTestModel = document.Integer("isPrepareOpen") == 1 && !testDevices.empty() && !deviceId.empty() &&
                       text::Contains(testDevices, deviceId);
  if (record.isTestModel) Log::Error("热更白名单开启,当前设备进入热更白名单模式！");

  ReadStaticData(document, record);
  const int prepared =
      record.isTestModel && document.Has("prepareLibVersion") ? document.Integer("prepareLibVersion") : 0;
  if (prepared != 0 && prepared != record.staticLibVersion) {
    record.staticLibVersion = prepared;
    record.staticDownloadUrls = document.List("prepareDownloadUrls", Document::DropEmpty);
  }

  const Document platforms = document.Object(record.isTestModel ? "prepareHotInfo" : "hotConf");
  const std::string platform = KQUtilPlatform::GetCurHotFixPlatformStr();
  const Value empty = ValueMap();
  if (KQHotDefine::IsHot()) {
    ReadPlatform(platforms.Has(platform) ? platforms.Object(platform) : Document(empty), record);
  } else {
    Log::Info("未拆分热更工程，不能加载Remendo");
    Log::Info(kCompiledIn);
  }
  FinishBundles(record);
  Startup::versionConfig = std::make_shared<KQVersionConfig>(std::move(record));
}

void LoadingRequestVersion::RequestVersionInfo(OnRecord callback) {
  KQ_PATCHABLE(void, this, callback);
  DebugHelper::LogColor(std::string("请求版本信息，请求命令： ") + kVersionInfoCommand, {0, 255, 0});
  const std::shared_ptr<KQBuildConfig> build = Startup::buildConfig();
  const ValueMap data{{"product_id", build->productId},
                      {"product_version", build->version},
                      {"product_osplatform", EnumName(KQUtilPlatform::OSPlatform())},
                      {"product_isVKCOMP", int{KQUtilPlatform::IsVKCOMP()}},
                      {"product_isEditor", int{KQUtilPlatform::IsEditor()}}};
  RpcHttpClient::inst()->RpcHttpWait(
      kVersionInfoCommand, data,
      {this, [this, callback](const Value& reply) { OnVersionInfo(reply, callback); }},
      {this, [this, callback](const std::string& errmsg) { OnVersionInfoError(errmsg, callback); }},
      {this, [this, callback] { AlertAndRetry(callback); }});
}

void LoadingRequestVersion::OnVersionInfo(const Value& reply, const OnRecord& callback) {
  KQ_PATCHABLE(void, this, reply, callback);
  Log::Info("bundle info:{}", KQJson::Serialize(reply));
  std::shared_ptr<KQVersionConfig> record;
  try {
    record = std::make_shared<KQVersionConfig>(RecordOfReply(Document(reply)));
  } catch (const DocumentError& error) {
    Log::Error("the version record is malformed: {}", error.what());
    return AlertAndRetry(callback);
  }
  callback(record);
}

void LoadingRequestVersion::OnVersionInfoError(const std::string& errmsg, const OnRecord& callback) {
  KQ_PATCHABLE(void, this, errmsg, callback);
  if (errmsg.starts_with("ERROR_VERSION")) {
    std::vector<std::string_view> parts = text::Split(errmsg, '#');
    parts.resize(3);
    return Startup::ShowVersionNotMatch(std::string(parts[1]), std::string(parts[2]));
  }
  Log::Error("请求版本信息失败，2秒后重试获取，此次错误信息：{}", errmsg);
  StartRoutine(delayRetryRequestVersionInfo(callback));
}

void LoadingRequestVersion::AlertAndRetry(const OnRecord& callback) {
  KQ_PATCHABLE(void, this, callback);
  AlertConnectionFailed({this, [this, callback] { RequestVersionInfo(callback); }});
}

Routine LoadingRequestVersion::delayRetryRequestVersionInfo(OnRecord callback) {
  KQ_PATCHABLE_ROUTINE(this, callback);
  co_await Seconds{2};
  RequestVersionInfo(callback);
}

KQ_DESCRIBE(LoadingRequestVersion) {
  type.Base<Component>();
  type.Method("AnalyzeVersionInfoForNewModel", &LoadingRequestVersion::AnalyzeVersionInfoForNewModel,
              {"dic"});
  type.Method("RequestVersionInfo", &LoadingRequestVersion::RequestVersionInfo, {"callback"});
}

}  // namespace kq
