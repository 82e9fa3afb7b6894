#pragma once

#include <gmock/gmock.h>

#include "boot/startup.h"
#include "core/settings/build_settings.h"
#include "engine/platform/url_opener.h"
#include "support/http/http_server.h"
#include "support/ui/ui_test.h"

namespace kq {

using testing::HasSubstr;
using testing::Not;

/// Starts the shipped scene against a server of its own. The edition is overseas and its logo has been shown,
/// so there is no splash to wait for.
class BootTest : public UiTest, private UrlOpener {
 protected:
  BootTest();

  /// A game that notes its name in `entered` at its entry point, scrambled as a shipped one is.
  static std::string Game(std::string_view name);
  static std::string Md5(std::string_view content);
  static std::string Bundled(std::string_view content);

  /// The product is "demo".
  void Configure(const std::vector<std::string>& addresses, std::string_view version = "1.0.7");
  /// A version document that lets the boot go on, but for these JSON members. A null removes one.
  static std::string DocumentWith(std::string_view members = "");
  /// Serves such a document at the configured address.
  void Publish(std::string_view members) { server.Serve("/version", DocumentWith(members)); }
  /// The same for members of this platform's entry, in which "~" stands for the server.
  void PublishEntry(std::string_view members);
  void PublishGame(int version, std::string_view md5, std::string_view addresses);

  /// Enters the scene, for the first time or again.
  void Begin();
  /// Begins, and gives the name of the game whose entry point was called.
  std::string Boot(double frameSeconds = 0);
  std::string AwaitEntry(double frameSeconds = 0);
  /// Gives its message.
  std::string AwaitDialog();
  void ClickOk();
  /// Long enough for an answer on loopback, for tests of what must not happen.
  void Linger();
  testing::AssertionResult AwaitError(std::string_view part, double frameSeconds = 0);

  static bool Shows(std::string_view path);
  static std::string Builtin(std::string_view key);
  static Startup& Controller() { return Get<Startup>("Canvas/Startup"); }
  int RequestsTo(std::string_view path) const;
  /// The files below the user folder, sorted, without the preferences.
  std::vector<std::string> UserFiles() const;

  HttpServer server;
  BuildSettings& settings = BuildSettings::Current();
  std::string& entered;
  std::vector<std::string> opened;

 private:
  void Launch(const std::string& url) override { opened.push_back(url); }
  void TearDown() override;
};

}  // namespace kq
