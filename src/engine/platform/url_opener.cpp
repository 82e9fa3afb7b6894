/*
 * Checks that a text is a URL and starts xdg-open on it as a process of its own. Open hands the
 * link to the opener in use, whose Launch reports trouble by throwing. Open turns such an Error
 * into a log entry and false.
 */
#include "engine/platform/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

/// A text that begins with a scheme cannot be taken for an option or a file name.
bool IsUrl(std::string_view text) {
  // Taken as unsigned, so that the bytes of UTF-8 text do not count as control characters.
  const auto isControl = [](unsigned char c) { return c < ' '; };
  const auto fitsScheme = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
  const auto* const schemeEnd = std::find_if_not(text.begin(), text.end(), fitsScheme);
  // The order matters: an empty text stops at the first test, before text[0] is read. "mailto:a"
  // passes, while "/tmp/a" stops at its slash and "-a:b" fails for its first character.
  return schemeEnd != text.end() && *schemeEnd == ':' && std::isalpha(static_cast<unsigned char>(text[0])) &&
         std::none_of(text.begin(), text.end(), isControl);
}

class DesktopOpener final : public UrlOpener {
  void Launch(const std::string& url) override {
    // A browser outlives us, and must hold neither our sockets nor our output open.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&files); });
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
      posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    std::string program = "xdg-open";
    std::string link = url;
    char* const arguments[] = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    // The error comes back as the result, not through errno.
    if (const int error = posix_spawnp(&child, program.c_str(), &files, nullptr, arguments, environ))
      throw FileError(program, std::generic_category().message(error));
    // An ended child stays in the process table until it is waited for. A detached thread does
    // that, so the caller need not block; it copies `child`, since Launch returns first.
    std::thread([child] { TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0)); }).detach();
  }
};

}  // namespace

UrlOpener& UrlOpener::System() {
  return Immortal<DesktopOpener>();
}

bool UrlOpener::Open(const std::string& url) {
  try {
    if (!IsUrl(url)) throw ArgumentError("it is no URL");
    Current().Launch(url);
    return true;
  } catch (const Error&) {
    LogCurrentException("cannot open \"" + url + "\"");
    return false;
  }
}

VEXA_DESCRIBE(UrlOpener) {
  type.Method("Open", &UrlOpener::Open, {"url"});
}

}  // namespace vexa
