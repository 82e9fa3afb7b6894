#pragma once

#include <string>

#include "core/kq.h"

namespace kq {

/// Input from a script instead of a person, for runs that nobody watches. Each line of the pipe or file named
/// by the environment variable KQ_INPUT_SCRIPT becomes an event of the window system, which then takes the
/// same way through the player as a real one:
///
///     move X Y     the mouse moves to the pixel X, Y of the window, counted from its top left
///     down X Y     the left button goes down there
///     up X Y       and up again
///     wait N       the commands after it wait N frames
///     holdings     logs one line of what the process holds (holdings.h), starting "holdings: "
///
/// A button that goes down and up in one frame makes no click: put a wait between them.
class ScriptedInput {
 public:
  ScriptedInput();
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  /// Call once a frame, before the window's events are read.
  void Feed();

 private:
  void Read();
  void Carry(std::string_view command);

  int _file = -1;
  std::string _unread;
  int _framesToWait = 0;
};

}  // namespace kq
