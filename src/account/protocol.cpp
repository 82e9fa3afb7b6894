/*
 * Posts account-service requests as JSON and turns each answer into one callback: an error text
 * with null data, or an empty text with the data. Request hands the body to DeliverAnswer, which
 * opens the envelope. A callback built by OnAnswer then wraps the data in an Answer, whose readers
 * throw MalformedAnswer for a member they cannot use; OnAnswer catches that and reports it as a
 * failure text.
 */
#include "account/protocol.h"

#include "account/kq_sdk.h"
#include "core/http/kq_http_client.h"
#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {
namespace {

constexpr char kMalformed[] = "BAD ANSWER";

class MalformedAnswer : public Error {
 public:
  explicit MalformedAnswer(std::string_view key) : Error(fmt::format("{}: {}", kMalformed, key)) {}
};

std::string TextOfScalar(const Value& value, std::string_view key) {
  if (!value.IsText() && !value.IsNumber()) throw MalformedAnswer(key);
  return TextOf(value);
}

Value ParseOrNull(const std::string& json) {
  try {
    return KQJson::Deserialize(json);
  } catch (const FormatError&) {
    return nullptr;
  }
}

}  // namespace

void KQSDKHelper::Request(const std::string& kqsdkServerUrl, const std::string& subUrl, ValueMap& dicReq,
                          KQCallBackCommon callback) {
  KQ_PATCHABLE(void, kqsdkServerUrl, subUrl, dicReq, callback);
  const KQSDK::Text language = KQSDK::language();
  if (!language) return callback("_language == null", nullptr);
  // Written into the caller's own map, and before Serialize below, or the language would not be in
  // the posted text.
  dicReq.Set("__forceLanguage", *language);
  KQHttpClient::GetInstance()->wwwPostJson(
      kqsdkServerUrl + "/rpc/" + subUrl, KQJson::Serialize(dicReq),
      [callback](const std::string& body, int) { DeliverAnswer(body, callback); },
      [callback](const std::string& failure) {
        Log::Error(failure);
        callback(failure, nullptr);
      });
}

void DeliverAnswer(const std::string& body, const KQCallBackCommon& callback) {
  if (body.empty()) return callback("NET ERROR", nullptr);
  const Value envelope = ParseOrNull(body);
  const Value& failure = envelope.Get("errmsg");
  // Success needs an `errmsg` too, as an empty text: {"errmsg": "", "data": 5} delivers 5, while
  // {"data": 5} is malformed.
  if (!failure.IsText()) return callback(kMalformed, nullptr);
  if (!failure.AsText().empty()) return callback(failure.AsText(), nullptr);
  const Value* data = envelope.Find("data");
  if (!data) return callback(kMalformed, nullptr);
  callback("", *data);
}

KQ_DESCRIBE(KQSDKHelper) {
  type.Method("Request", &KQSDKHelper::Request, {"kqsdkServerUrl", "subUrl", "dicReq", "callback"});
}

std::string Answer::Text(std::string_view key) const {
  return TextOfScalar(_data.Get(key), key);
}

std::vector<std::string> Answer::Texts(std::string_view key) const {
  if (!_data.Get(key).IsList()) throw MalformedAnswer(key);
  std::vector<std::string> texts;
  // One item that is neither text nor number fails the whole list.
  for (const Value& item : _data.Get(key).AsList()) texts.push_back(TextOfScalar(item, key));
  return texts;
}

bool Answer::Flag(std::string_view key) const {
  // TextOf and not Text, which would throw on a JSON boolean. " True " reads as true, and 1
  // throws.
  const std::string word = text::Lower(text::Trim(TextOf(_data.Get(key))));
  if (word != "true" && word != "false") throw MalformedAnswer(key);
  return word == "true";
}

int Answer::Integer(std::string_view key) const {
  // Text lets a number or a text through, so 18 and " 18 " both give 18, while "abc" throws.
  const std::optional<int> number = text::Parse<int>(text::Trim(Text(key)));
  if (!number) throw MalformedAnswer(key);
  return *number;
}

const ValueMap& Answer::Map(std::string_view key) const {
  if (!_data.Get(key).IsMap()) throw MalformedAnswer(key);
  return _data.Get(key).AsMap();
}

std::string Answer::Sentence() const {
  return TextOf(_data);
}

KQCallBackCommon OnAnswer(AnswerHandler onData, KQCallBackString onFailure) {
  return [onData, onFailure](const std::string& failure, const Value& data) {
    if (!failure.empty()) return onFailure(failure);
    try {
      // The Answer refers to `data` without copying it, so a handler must not keep the Answer
      // after it returns.
      onData(Answer(data));
    } catch (const MalformedAnswer& malformed) {
      onFailure(malformed.what());
    }
  };
}

}  // namespace kq
