// The version document that the boot reads, and the build configuration that it reads first. A document
// either gives a version record or is refused as a whole.
#include "boot/hot/kq_hot_define.h"
#include "boot/loading_request_version.h"
#include "boot/startup.h"
#include "boot/update/document.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/json/kq_json.h"
#include "engine/platform/files.h"
#include "fuzz/fuzz.h"

namespace {

using namespace kq;

/// A build of the new model, which reads the version document, with the hot assembly split off.
bool Configure() {
  const std::string json =
      KQJson::Serialize(ValueMap{{"versionAddress", ValueList{"http://127.0.0.1:9/version"}},
                                 {"productId", "demo"},
                                 {"version", "1.0.0"},
                                 {"logonScript", "LoginOrigin"},
                                 {"releaseType", 1}});
  files::Write(fuzz::DataFolder() + "/config_build_public.ini", KQUtilEncrypt::DESEncrypt(AsBytes(json)));
  KQHotDefine::SetIsHot(true);
  KQ_FUZZ_REQUIRE(Startup::EnableNewVerCfgModel());
  return true;
}

}  // namespace

KQ_FUZZER(FuzzVersion) {
  static const bool configured = Configure();
  (void)configured;
  try {
    KQBuildConfig::Parse(AsText(input));
  } catch (const FormatError&) {
  }

  Value document;
  try {
    document = KQJson::Deserialize(AsText(input));
  } catch (const FormatError&) {
    return;
  }
  if (!document.IsMap()) return;
  const Ref<SceneObject> host = SceneObject::Create("version");
  const Ref<LoadingRequestVersion> reader = host->AddComponent<LoadingRequestVersion>();
  Startup::versionConfig = nullptr;
  try {
    reader->AnalyzeVersionInfoForNewModel(document.AsMap());
    KQ_FUZZ_REQUIRE(Startup::versionConfig);
  } catch (const DocumentError&) {
    KQ_FUZZ_REQUIRE(!Startup::versionConfig);
  }
  DestroyNow(host);
}
