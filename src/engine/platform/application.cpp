/*
 * Holds one exit request for the whole process. Quit and Fail only record it, so whoever runs the
 * frames has to poll ExitCode and stop.
 */
#include "engine/platform/application.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

constinit std::optional<int> requestedExit;

}  // namespace

void Application::Quit(int exitCode) {
  // Quit(3) followed by Fail leaves 3, though Fail's reason is still logged.
  if (!requestedExit) requestedExit = exitCode;
}

void Application::Fail(const std::string& reason) {
  Log::Error(reason);
  Quit(1);
}

std::optional<int> Application::ExitCode() {
  return requestedExit;
}

VEXA_DESCRIBE(Application) {
  type.Method("Quit", &Application::Quit, {{"exitCode", 0}});
  type.Property("targetFrameRate", &Application::targetFrameRate);
  type.Property("runInBackground", &Application::runInBackground);
  type.Property("screenMaySleep", &Application::screenMaySleep);
}

}  // namespace vexa
