/*
 * Turns the shortcuts for GET, POST and forms into a WebQuery and passes it to the transport in
 * use. The transport later settles the request through Finish or Fail, which store the outcome
 * that the accessors give out. Nothing here touches the network itself.
 */
#include "engine/platform/web_request.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

void AppendFormEncoded(std::string& form, std::string_view text) {
  for (const unsigned char c : text) {
    // The range check keeps the locale out of it: bytes from 0x80 up are always escaped. "a b"
    // becomes "a%20b", and "é" in UTF-8 becomes "%C3%A9".
    if (c < 0x80 && (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')) {
      form += static_cast<char>(c);
    } else {
      form += fmt::format("%{:02X}", c);
    }
  }
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Send(const WebQuery& query) {
  return WebTransport::Current().Start(query);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return Send({std::move(url)});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  return Send({std::move(url), std::move(body), {{"Content-Type", std::move(contentType)}}});
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const WebFields& fields) {
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    AppendFormEncoded(form, name);
    form += '=';
    AppendFormEncoded(form, value);
  }
  return Post(std::move(url), std::move(form), "application/x-www-form-urlencoded");
}

void WebRequest::Finish(int status, Bytes body) {
  _done = true;
  _progress = 1;
  _status = status;
  _body = std::move(body);
  // 204 / 100 is 2 and passes, 404 / 100 is 4 and fails. Status 0 means there was no HTTP answer,
  // as for a file, and is no error.
  if (status != 0 && status / 100 != 2) _error = fmt::format("HTTP status {}", status);
}

// Status, body and progress stay as they were.
void WebRequest::Fail(std::string errorText) {
  _done = true;
  _error = std::move(errorText);
}

VEXA_DESCRIBE(WebRequest) {
  type.Base<Waitable>();
  type.Method("Get", &WebRequest::Get, {"url"});
  type.Method("Post", &WebRequest::Post, {"url", "body", "contentType"});
  type.Property("progress", &WebRequest::Progress);
  type.Property("errorText", &WebRequest::ErrorText);
  type.Property("status", &WebRequest::Status);
  type.Property("body", &WebRequest::Body);
  type.Property("text", &WebRequest::Text);
}

}  // namespace vexa
