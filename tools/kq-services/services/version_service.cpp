#include "services/version_service.h"

#include <filesystem>

#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"

namespace kq::services {

VersionService::VersionService(HttpServer& http, Commands& commands, std::string folder)
    : _http(http), _folder(std::move(folder)) {
  if (_folder.empty()) return;
  constexpr std::string_view files = "/files/";
  http.Get("/version", [this](const HttpRequest&) { return HttpReply{DocumentText()}; });
  http.Get("/files/*",
           [this, files](const HttpRequest& request) { return File(request.path.substr(files.size())); });
  http.Post("/rpc/logon.logic_version_ctrl.on_versionCtrl",
            [this](const HttpRequest&) { return AnswerOldModel(); });
  commands.Add("logon.logic_logon.on_getVersionInfo",
               [this](const Value& request) { return VersionInfo(request); });
}

std::string VersionService::DocumentText() const {
  return text::ReplaceAll(files::ReadText(_folder + "/version.json"), "{origin}", _http.Url());
}

HttpReply VersionService::AnswerOldModel() const {
  Value document = KQJson::Deserialize(DocumentText());
  document.AsMap()["address"] = text::ReplaceAll(TextOf(document.Get("address")), "http://", "");
  return {KQJson::Serialize(ValueMap{{"errmsg", ""}, {"data", document}})};
}

Value VersionService::VersionInfo(const Value& request) const {
  const Value document = KQJson::Deserialize(DocumentText());
  const bool isCompiled = TextOf(request.Get("product_isVKCOMP")) == "1";
  const Value& entry = document.Get("hotConf").Get(TextOf(request.Get("product_osplatform")) +
                                                   (isCompiled ? "_VKCOMP" : "_VKJIT"));

  ValueMap reply{
      {"dllVersion", 0}, {"dllMD5", ""}, {"dllDownloadUrls", ""}, {"bundleVer", 0}, {"bundleUrl", ""}};
  for (auto& [key, value] : reply) {
    if (entry.Find(key)) value = entry.Get(key);
  }
  for (const char* key : {"staticLibVersion", "staticDownloadUrls"}) reply[key] = document.Get(key);
  return reply;
}

HttpReply VersionService::File(std::string_view name) const {
  const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
  const bool isInside = relative.is_relative() && !relative.empty() && *relative.begin() != ".." &&
                        !text::Contains(name, {"\0", 1});
  std::error_code unreadable;
  if (!isInside || !std::filesystem::is_regular_file(_folder / relative, unreadable)) return {"", 404};
  return {files::ReadText(_folder / relative), 200, "application/octet-stream"};
}

}  // namespace kq::services
