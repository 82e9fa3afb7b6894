#pragma once

#include <string>

#include "core/kq.h"
#include "engine/base/error.h"
#include "engine/base/utf16.h"

namespace kq::Html2VexaRich {

/// What both machines of this folder keep: the state they are in, and the characters read since the last
/// piece was taken. Each machine's own methods, which patches may replace, call these.
template <class Status>
class StatusMachine {
 protected:
  StatusMachine() = default;

  Status& Current() const { return *_current; }

  /// Leaves the state it is in, if any, for this one.
  void Switch(Status& status) {
    if (_current) _current->Exit();
    _current = &status;
    _current->Enter();
  }

  void Hold(char16_t character) { _held += character; }

  std::string TakeHeld() {
    std::string merged = utf16::Encode(_held);
    _held.clear();
    return merged;
  }

 private:
  Status* _current = nullptr;
  std::u16string _held;
};

/// EnterStats as hot code calls it, with a state that may be null or another machine's.
template <class Machine, class Status>
void EnterOwnStatus(Machine& machine, Status* status) {
  if (!status || &status->machine != &machine) throw ArgumentError("The state is not one of this machine");
  machine.EnterStats(*status);
}

}  // namespace kq::Html2VexaRich
