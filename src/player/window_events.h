#pragma once

#include "core/kq.h"
#include "engine/base/math/vector.h"
#include "player/scripted_input.h"

union SDL_Event;

namespace kq {

/// Passes what happens to the open window on to the engine, and the engine's wishes back.
class WindowEvents {
 public:
  WindowEvents();

  /// Call before each frame.
  void Pump();

  /// Whether the user is busy with something else.
  bool InBackground() const { return _inBackground; }

 private:
  void Handle(const SDL_Event& event);
  void HandleWindow(int change);
  void GrantWishes();

  ScriptedInput _script;
  bool _inBackground = false;
  Rect _caretArea;
};

}  // namespace kq
