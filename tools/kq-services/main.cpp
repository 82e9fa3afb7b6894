#include <CLI/CLI.hpp>
#include <csignal>
#include <optional>

#include "core/settings/build_settings.h"
#include "engine/base/log.h"
#include "services/backend.h"

namespace kq::services {
namespace {

void Serve(const BackendOptions& options) {
  // Blocked before any thread starts, so that only the wait below takes them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  std::optional<Backend> backend;
  try {
    backend.emplace(options);
  } catch (const PortError& error) {
    throw Error(
        fmt::format("{}. --http-port and --game-port choose other ports, 0 any free one", error.what()));
  }
  // Scripts wait for this line and read the ports from it.
  fmt::print("ready http={} game={}\n", backend->http.Port(), backend->game.Port());
  std::fflush(stdout);

  // SIGUSR1 drops the game connections, for tests of what a client does then.
  int signal = 0;
  while (sigwait(&stop, &signal) == 0 && signal == SIGUSR1) backend->game.HangUp();
}

}  // namespace
}  // namespace kq::services

int main(int argc, char** argv) {
  kq::services::BackendOptions options{.httpPort = 18080, .gamePort = 18081};
  std::string settings;

  CLI::App app(
      "The local back end of the sample and the tests. It listens on loopback until interrupted; SIGUSR1 "
      "closes every game connection.");
  app.add_option("--settings", settings, "Build settings to override (YAML)");
  app.add_option("--http-port", options.httpPort, "0 lets the system pick")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--game-port", options.gamePort, "0 lets the system pick")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--release", options.releaseFolder, "A folder with version.json and the files to download");
  app.add_option("--accounts", options.accounts.database, "The SQLite file that keeps the accounts")
      ->capture_default_str();
  app.add_flag("--real-name", options.accounts.realNameRules, "Make players verify their identity");
  CLI11_PARSE(app, argc, argv);

  const bool served = vexa::Guarded([&] {
    if (!settings.empty()) kq::BuildSettings::Current().Load(settings);
    kq::services::Serve(options);
  });
  return served ? 0 : 1;
}
