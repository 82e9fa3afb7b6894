/*
 * Times the boot of the player and of a bare Mono host, each as a child process that is killed
 * once it prints "entered". Measure compiles a generated game, serves it over a local HTTP server,
 * runs both programs in turn and divides their least costs. The game has to be compiled before it
 * is published, and the server has to stay up while the player runs. Both goals read one cached
 * result, so the runs happen once for the two of them.
 */
#include <fmt/core.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "core/crypto/kq_util_encrypt.h"
#include "engine/base/scope_exit.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "services/http_server.h"
#include "support/goal.h"

namespace kq {
namespace {

/// The waits of an overseas edition's logo.
constexpr double kSplashSeconds = 4;

double Now() {
  return Clock::Current().Monotonic();
}

struct Cost {
  // Starts far above a real cost, so that the first KeepLeast replaces it.
  double seconds = 1e9;
  double peakKilobytes = 1e9;

  // Each field is minimised by itself, so the result may join the time of one run to the peak of
  // another.
  void KeepLeast(const Cost& other) {
    seconds = std::min(seconds, other.seconds);
    peakKilobytes = std::min(peakKilobytes, other.peakKilobytes);
  }
};

/// Runs a program until it prints "entered".
Cost Run(const std::string& command) {
  const double start = Now();
  // The shell prints its own process id, and exec then puts the program in its place under the
  // same id. The first line is therefore the id of the program itself, to be used for /proc and
  // kill.
  FILE* output = popen(fmt::format("echo $$; exec {} 2>&1", command).c_str(), "r");
  char line[4096] = {};
  const int id = fgets(line, sizeof(line), output) ? std::atoi(line) : 0;
  std::optional<Cost> cost;
  while (fgets(line, sizeof(line), output)) {
    // Other output is read and dropped, which also keeps the pipe from filling up and blocking the
    // program.
    if (std::string_view(line) != "entered\n") continue;
    const double seconds = Now() - start;
    std::string status;
    // The status file holds no NUL, so this delimiter reads it whole and not just its first line.
    std::getline(std::ifstream(fmt::format("/proc/{}/status", id)), status, '\0');
    // Skips the six characters of "VmHWM:", after which atof passes over the blanks and stops at
    // the unit: "VmHWM:   51200 kB" gives 51200.
    cost = {seconds, std::atof(status.c_str() + status.find("VmHWM:") + 6)};
    // Comes after the reading, since a dead process has no memory figures left. Its death closes
    // the pipe, which ends the loop.
    kill(id, SIGKILL);
  }
  pclose(output);
  // Reached when the program ended or closed its output without printing the line.
  if (!cost) throw Error("it did not get as far as the game: " + command);
  return *cost;
}

/// About 5 MB of code.
void CompileGame(const std::string& folder) {
  std::string source = R"(
    public class LoadingClient { public static void Init(Startup s) { System.Console.WriteLine("entered"); } }
    public class HotBehaviourUpdater { public static void HotUpdate() {} public static void HotFixedUpdate() {} })";
  for (int type = 0; type < 2000; ++type) {
    source += fmt::format("public class Rule{} {{", type);
    for (int method = 0; method < 20; ++method) {
      // Both numbers go into the text, so the 2000 * 20 = 40,000 string literals all differ and
      // the compiler cannot merge them.
      source += fmt::format(
          R"(public string Say{0}(int n) => n > {1} ? "line {0} of rule {1}, as it is said" : null;)", method,
          type);
    }
    source += "}\n";
  }
  files::Write(folder + "/game.cs", AsBytes(source));
  const std::string command =
      fmt::format("mcs -t:library -r:'{}/managed/KQ.Resident.dll' '{}/game.cs'", Folders::Install(), folder);
  if (std::system(command.c_str()) != 0) throw Error("the game does not compile");
}

/// What the player needs to find the game at `http`, as an overseas edition.
void Publish(const std::string& folder, services::HttpServer& http) {
  // The MD5 below is that of these packed bytes, which are what the server hands out, and not that
  // of game.dll.
  const Bytes packed = KQUtilEncrypt::KQEncrypt(ByteView(files::Read(folder + "/game.dll")), true);
  const std::string document = fmt::format(
      R"({{"switchConf":{{}},"updateConf":{{}},"state":"USE_INIT_CONFIG","address":"{0}","hotFixDeviceList":"",)"
      R"("isPrepareOpen":0,"staticLibVersion":1,"staticDownloadUrls":"","hotConf":{{"ANDROID_VKCOMP":)"
      R"({{"dllVersion":1,"dllMD5":"{1}","dllDownloadUrls":"{0}/game.bytes"}}}}}})",
      http.Url(), KQUtilEncrypt::MD5Encrypt(ByteView(packed)));
  // The handlers hold copies, because they are called after this function has returned.
  http.Get("/version", [document](auto&) { return services::HttpReply{document}; });
  http.Get("/game.bytes", [packed](auto&) { return services::HttpReply{std::string(AsText(packed))}; });

  const std::string config = fmt::format(
      R"({{"versionAddress":["{}"],"productId":"bench","version":"1.0.0","logonScript":"","releaseType":1}})",
      http.Url("/version"));
  files::Write(folder + "/data/config_build_public.ini", KQUtilEncrypt::DESEncrypt(AsBytes(config)));
  files::Write(folder + "/settings.yaml",
               AsBytes(fmt::format("{{oversea: '1', logServiceUrl: '{0}', overseasLogServiceUrl: '{0}'}}",
                                   http.Url())));
}

/// The player's cost over that of the bare program.
Cost Measure() {
  std::string folder = std::filesystem::temp_directory_path() / "kq-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so the guard below and all later paths see the final name.
  VEXA_ASSERT(mkdtemp(folder.data()) != nullptr);
  // Also runs when a step below throws. The server is declared later and so is gone before the
  // folder is.
  const ScopeExit tidy([&] { std::filesystem::remove_all(folder); });
  CompileGame(folder);

  services::HttpServer http;
  // Gives every POST, such as those to the log addresses in the settings, a well-formed answer.
  http.Post("*", [](auto&) { return services::HttpReply{R"({"errmsg":"","data":null})"}; });
  Publish(folder, http);

  Cost player;
  Cost bare;
  for (int run = 0; run < 4; ++run) {
    Cost cost =
        Run(fmt::format("'{0}/bin/kq-player' --headless --size 1280x720 --seconds 60 --data '{1}/data' "
                        "--user '{1}/user' --settings '{1}/settings.yaml'",
                        Folders::Install(), folder));
    // A boot of 4.5 s counts as 0.5 s.
    cost.seconds -= kSplashSeconds;
    // The first run fills the cache.
    if (run > 0) player.KeepLeast(cost);
    // All four bare runs count, as they have no cache to fill.
    bare.KeepLeast(Run(fmt::format("'{}/bench/bare_host' '{}/game.dll'", Folders::Install(), folder)));
  }
  fmt::print(
      stderr,
      "a game of {} KB: the player {:.0f} ms and {:.0f} KB, the bare program {:.0f} ms and {:.0f} KB\n",
      std::filesystem::file_size(folder + "/game.dll") / 1024, player.seconds * 1000, player.peakKilobytes,
      bare.seconds * 1000, bare.peakKilobytes);
  // The fields hold plain ratios here: 600 ms against 400 ms gives 1.5.
  return {player.seconds / bare.seconds, player.peakKilobytes / bare.peakKilobytes};
}

// The static local is filled by whichever goal asks first, and the other reuses it.
const Cost& Ratios() {
  static const Cost ratios = Measure();
  return ratios;
}

const bench::Goal speed("Boot to a cached 5 MB game, splash aside, against a bare host", 2,
                        [] { return Ratios().seconds; });
const bench::Goal memory("Boot: peak memory against a bare host", 1.5, [] { return Ratios().peakKilobytes; });

}  // namespace
}  // namespace kq
