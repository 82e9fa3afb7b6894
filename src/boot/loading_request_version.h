#pragma once

#include "boot/update/records.h"
#include "engine/scene/component.h"

namespace kq {

/// Fills the version record: from the version document in the new model, by an RPC in the old.
class LoadingRequestVersion final : public Component {
 public:
  using OnRecord = Action<std::shared_ptr<KQVersionConfig>>;

  /// Stores the record in Startup::versionConfig. Throws a DocumentError, and stores nothing, for a malformed
  /// document.
  void AnalyzeVersionInfoForNewModel(const ValueMap& dic);

  /// Asks until there is an answer, or the client turns out to be too old.
  void RequestVersionInfo(OnRecord callback);

 private:
  void OnVersionInfo(const Value& reply, const OnRecord& callback);
  void OnVersionInfoError(const std::string& errmsg, const OnRecord& callback);
  void AlertAndRetry(const OnRecord& callback);
  Routine delayRetryRequestVersionInfo(OnRecord callback);
};

}  // namespace kq
