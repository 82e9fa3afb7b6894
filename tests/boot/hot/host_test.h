#pragma once

#include "boot/hot/kq_hot_app_domain.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/settings/build_settings.h"
#include "engine/base/text.h"
#include "support/clr/csharp.h"
#include "support/ui/ui_test.h"

namespace kq {

class HostTest : public UiTest {
 protected:
  /// Compiles the game and scrambles it as a shipped one is.
  static std::string Packed(std::string_view source, KQHotType mode = KQHotType::Interpa) {
    BuildSettings::Current().isVKCOMP = mode == KQHotType::Interpa;
    KQHotDefine::SetIsHot(true);
    csharp::StartRuntime(mode == KQHotType::Interpa ? clr::Execution::Interpreter : clr::Execution::Jit);
    return std::string(AsText(KQUtilEncrypt::KQEncrypt(ByteView(csharp::Compile(source).code), true)));
  }

  void Boot(std::string_view source, KQHotType mode = KQHotType::Interpa) {
    if (mode == KQHotType::LegacyNoHot) {
      KQHotDefine::SetIsHot(false);
    } else {
      WriteFile("data/KQHotBin/KQHotRelease.bytes", Packed(source, mode));
    }
    KQHotAppDomain::Init(std::make_shared<HotInterfaceDelegate>(), std::make_shared<HotInterfaceAdapters>(),
                         std::make_shared<HotInterfaceCLRBinding>());
    ASSERT_EQ(KQHotAppDomain::HotType(), mode);
  }

  static KQHotAppDomainBase& Hot() { return *KQHotAppDomain::inst(); }

  template <class... A>
  static Any CallGame(std::string_view method, const A&... arguments) {
    return Hot().CallStaticMethod("Game", method, std::vector<Any>{Any(arguments)...});
  }

  /// What the game has logged since the last call.
  std::string Heard() {
    std::string heard;
    const std::string log = TakeLog();
    for (const std::string_view line : text::Split(log, '\n')) {
      if (line.starts_with("[info] >")) heard += fmt::format("{} ", line.substr(8));
      if (line.starts_with("[error]") || line.starts_with("[warn]")) ADD_FAILURE() << line;
    }
    return heard;
  }

  static std::string FailureOf(const std::function<void()>& work) {
    try {
      work();
    } catch (const Error& error) {
      return error.what();
    }
    return "nothing was thrown";
  }
};

}  // namespace kq
