#pragma once

#include <string_view>

#include "engine/base/callback.h"
#include "engine/base/math/vector.h"
#include "engine/scene/component.h"

namespace vexa {

/// Labels and buttons for developers, over everything else. They are asked for anew in every frame, and
/// stack downwards from the corner of their area.
///
///     DebugGui::WhileRunning(*this, [this] {
///       DebugGui::Label("Doors: 3");
///       if (DebugGui::Button("Open")) Open();
///     });
class DebugGui {
 public:
  /// Has `show` called after the OnLateFrame hooks of every frame in which `owner` runs. Call it once, from
  /// OnWake. `show` begins with the whole screen as its area.
  static void WhileRunning(Component& owner, Action<> show);

  /// In pixels from the upper left corner of the screen. A row that would begin below it is left out.
  static void Area(Rect area);
  static void Label(std::string_view richText);
  /// True when the button in this place has been clicked since the last frame.
  static bool Button(std::string_view richText);
};

}  // namespace vexa
