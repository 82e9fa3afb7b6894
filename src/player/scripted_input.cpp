/*
 * Replays a text script as SDL mouse events. Feed takes in whatever bytes have arrived, cuts them
 * into lines and hands each to Carry, which pushes events, sets a wait or logs. Unfinished input
 * and the remaining wait are kept between calls, so a script may arrive piecemeal. Without a
 * script the descriptor stays -1 and Feed does nothing.
 */
#include "player/scripted_input.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "player/holdings.h"

namespace kq {
namespace {

std::optional<int> Number(std::string_view word) {
  return text::Parse<int>(word);
}

// Motion and button events lie in different members of the SDL union, so the type decides which
// one is filled. SDL copies the event into its queue, which lets the local one go.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

}  // namespace

ScriptedInput::ScriptedInput() {
  const char* path = std::getenv("KQ_INPUT_SCRIPT");
  if (!path || !*path) return;
  // Without blocking, so that a pipe with nobody writing to it yet holds up no frame.
  _file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (_file < 0) throw FileError(path, "the input script cannot be opened");
  Log::Info("input comes from the script {}", path);
}

ScriptedInput::~ScriptedInput() {
  if (_file >= 0) close(_file);
}

void ScriptedInput::Feed() {
  if (_file < 0) return;
  Read();
  // After "wait 2" the loop ends and this call lowers the count to 1, the next to 0, and the one
  // after that runs the following command. "wait 0" does not end the loop.
  while (_framesToWait == 0) {
    const std::size_t end = _unread.find('\n');
    // A line without its newline stays in _unread until the rest arrives. Returning here also
    // skips the decrement, which would take the count below 0 and keep the loop from running.
    if (end == std::string::npos) return;
    const std::string command = _unread.substr(0, end);
    _unread.erase(0, end + 1);
    Carry(command);
  }
  --_framesToWait;
}

void ScriptedInput::Read() {
  char buffer[4096];
  while (true) {
    const ssize_t size = read(_file, buffer, sizeof buffer);
    if (size > 0) {
      _unread.append(buffer, static_cast<std::size_t>(size));
    } else if (size == 0 || errno != EINTR) {
      // Either the end of the file, or nothing to read for now. The descriptor stays open, so the
      // next Feed tries again and finds what was written since.
      return;
    }
  }
}

void ScriptedInput::Carry(std::string_view command) {
  const std::vector<std::string_view> words = text::Split(text::Trim(command), ' ');
  const std::string_view verb = words.empty() ? "" : words[0];
  const std::optional<int> first = words.size() > 1 ? Number(words[1]) : std::nullopt;
  const std::optional<int> second = words.size() > 2 ? Number(words[2]) : std::nullopt;
  // Blank lines pass without the warning below.
  if (verb.empty()) return;
  if (verb == "holdings" && words.size() == 1) return Log::Info("holdings: {}", DescribeHoldings());
  // A negative or unreadable count falls through to the warning and sets no wait.
  if (verb == "wait" && words.size() == 2 && first && *first >= 0) {
    _framesToWait = *first;
    return;
  }
  constexpr std::pair<std::string_view, Uint32> kMouse[] = {
      {"move", SDL_MOUSEMOTION}, {"down", SDL_MOUSEBUTTONDOWN}, {"up", SDL_MOUSEBUTTONUP}};
  for (const auto& [name, type] : kMouse) {
    if (verb != name || words.size() != 3 || !first || !second) continue;
    // The pointer arrives before the button changes, as it would with a real mouse.
    if (type != SDL_MOUSEMOTION) PushMouse(SDL_MOUSEMOTION, *first, *second);
    return PushMouse(type, *first, *second);
  }
  Log::Warning("the input script has a line that is no command: {}", command);
}

}  // namespace kq
