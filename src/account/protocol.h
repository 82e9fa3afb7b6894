#pragma once

#include <string>
#include <vector>

#include "core/callbacks.h"

namespace kq {

/// The one sender of account-service requests.
class KQSDKHelper {
 public:
  /// Adds the SDK's language to `dicReq` and posts it to the method `subUrl`. The callback runs exactly
  /// once, with why it failed or with the answer's data.
  static void Request(const std::string& kqsdkServerUrl, const std::string& subUrl, ValueMap& dicReq,
                      KQCallBackCommon callback);
};

/// Reads the body of an answer, and calls the callback with why it failed or with its data.
void DeliverAnswer(const std::string& body, const KQCallBackCommon& callback);

/// The data of a successful answer. Reading a member that is missing or of the wrong kind fails the
/// request (see OnAnswer), so read all of them before acting on any.
class Answer {
 public:
  explicit Answer(const Value& data) : _data(data) {}

  /// A number gives its digits.
  std::string Text(std::string_view key) const;
  std::vector<std::string> Texts(std::string_view key) const;
  /// These two also take the value written as a text.
  bool Flag(std::string_view key) const;
  int Integer(std::string_view key) const;
  const ValueMap& Map(std::string_view key) const;

  /// For answers whose data is a sentence for the player.
  std::string Sentence() const;

 private:
  const Value& _data;
};

using AnswerHandler = Action<const Answer&>;

/// A request's callback that sends data to `onData`, and every failure, a malformed answer too, to
/// `onFailure`.
KQCallBackCommon OnAnswer(AnswerHandler onData, KQCallBackString onFailure);

}  // namespace kq
