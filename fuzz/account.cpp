// Answers of the account service: every body ends its request exactly once, with data or with a failure,
// whichever members the handler reads.
#include "account/protocol.h"
#include "fuzz/fuzz.h"

namespace {

using namespace kq;

/// Reads each member of the data as a handler might, by a kind that its name picks. The first that is
/// missing or of the wrong kind fails the answer.
void ReadAll(const Answer& answer, const Value& data) {
  answer.Sentence();
  if (!data.IsMap()) return;
  for (const auto& [key, value] : data.AsMap()) {
    switch (key.size() % 5) {
      case 0:
        answer.Text(key);
        break;
      case 1:
        answer.Texts(key);
        break;
      case 2:
        answer.Flag(key);
        break;
      case 3:
        answer.Integer(key);
        break;
      default:
        answer.Map(key);
    }
  }
}

}  // namespace

KQ_FUZZER(FuzzAccountAnswer) {
  int ends = 0;
  Value data;
  const KQCallBackCommon callback = OnAnswer(
      [&](const Answer& answer) {
        ReadAll(answer, data);
        ++ends;
      },
      [&](const std::string& failure) {
        KQ_FUZZ_REQUIRE(!failure.empty());
        ++ends;
      });
  DeliverAnswer(std::string(AsText(input)), [&](const std::string& failure, const Value& given) {
    data = given;
    callback(failure, given);
  });
  KQ_FUZZ_REQUIRE(ends == 1);
}
