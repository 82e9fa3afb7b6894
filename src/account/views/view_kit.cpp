/*
 * Gives the account views their common way to read a box, show a tip and send a request through
 * the scene's manager. Answers are split by OnAnswer into a data handler and a failure handler.
 */
#include "account/views/view_kit.h"

#include "engine/base/utf16.h"
#include "engine/ui/controls/input_field.h"

namespace kq::views {

KQSDKUIManager& Manager() {
  return *KQSDKUIManager::inst();
}

std::string Trimmed(const Ref<InputField>& input) {
  // Input methods type the ideographic space.
  constexpr char16_t kSpaces[] =
      u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007"
      u"\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000";
  std::u16string units = utf16::Decode(input->GetText());
  // For text made up of spaces only, the search gives npos, and npos + 1 wraps to 0, so everything
  // is erased. For " ab " it cuts from index 3, and the next line drops index 0.
  units.erase(units.find_last_not_of(kSpaces) + 1);
  units.erase(0, units.find_first_not_of(kSpaces));
  return utf16::Encode(units);
}

void ShowTip(const std::string& tip) {
  Manager().AlertTips(tip, true);
}

ValueMap FromThisDevice(const ValueMap& more) {
  ValueMap request{{"appId", Manager().appId()}, {"deviceId", Manager().deviceId()}};
  for (const auto& [key, value] : more) request.Set(key, value);
  return request;
}

void Send(const std::string& method, ValueMap request, AnswerHandler onData, KQCallBackString onFailure) {
  Manager().Request(method, request, OnAnswer(std::move(onData), std::move(onFailure)));
}

void RequestCode(const std::string& address, const std::string& username, const std::string& verifyType) {
  const auto answered = [](const Answer& answer) {
    // A request can be answered and still be turned down, so a non-empty "backError" is shown in
    // place of "backMsg".
    const std::string refusal = answer.Text("backError");
    ShowTip(refusal.empty() ? answer.Text("backMsg") : refusal);
  };
  Manager().RequestGetVerifyCode(address, username, verifyType, OnAnswer(answered, ShowTip));
}

}  // namespace kq::views
