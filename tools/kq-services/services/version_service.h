#pragma once

#include "services/commands.h"

namespace kq::services {

/// Publishes a release folder: its "version.json" is the version document, read anew for each request, in
/// which "{origin}" stands for this server's own address.
///
///     GET /version          the document, for the new model
///     GET /files/<name>     a file of the folder
///
/// The old model's two requests are answered from the same document.
class VersionService {
 public:
  VersionService(HttpServer& http, Commands& commands, std::string folder);

 private:
  std::string DocumentText() const;
  HttpReply AnswerOldModel() const;
  Value VersionInfo(const Value& request) const;
  HttpReply File(std::string_view name) const;

  const HttpServer& _http;
  std::string _folder;
};

}  // namespace kq::services
