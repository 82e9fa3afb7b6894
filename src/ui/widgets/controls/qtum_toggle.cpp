/*
 * Drives a toggle with three values by combining the on-state of the base toggle with two mark
 * objects. SetValue stores the value, picks the mark and then sets the on-state; GetValue reads
 * back the stored value and not the on-state.
 */
#include "ui/widgets/controls/qtum_toggle.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"

namespace kq {
namespace {

// Throws with the names of both the toggle and the path, so a template that lacks a mark is easy
// to find.
SceneObject& Mark(const Transform& toggle, std::string_view path) {
  const Ref<Transform> mark = toggle.Find(path);
  if (!mark) throw MissingObjectError(fmt::format("\"{}\" has no \"{}\"", toggle.Name(), path));
  return mark->Object();
}

}  // namespace

void QtumToggle::OnWake() {
  KQ_PATCHABLE(void, this);
  ShowMarks(false, false);
  SetTransition(Transition::None);
  fadeSeconds = 0;
}

void QtumToggle::ShowMarks(bool tick, bool mixed) {
  KQ_PATCHABLE(void, this, tick, mixed);
  Mark(GetTransform(), "Background/Checkmark").SetActive(tick);
  Mark(GetTransform(), "Background/Qtummark").SetActive(mixed);
}

void QtumToggle::SetValue(QtumBool bValue) {
  KQ_PATCHABLE(void, this, bValue);
  _bValue = bValue;
  const bool mixed = bValue == QtumBool::YesAndNo;
  // Any other number cast to the enum is stored, but changes neither marks nor on-state.
  if (!mixed && bValue != QtumBool::Yes && bValue != QtumBool::No) return;
  ShowMarks(!mixed, mixed);
  // Flipping first forces a change. From on, Yes goes off and on again, while No goes off and the
  // second call changes nothing.
  SetIsOn(!IsOn());
  SetIsOn(bValue != QtumBool::No);
}

QtumBool QtumToggle::GetValue() const {
  KQ_PATCHABLE(QtumBool, this);
  return _bValue;
}

KQ_DESCRIBE(QtumBool) {
  type.Values({{"Yes", QtumBool::Yes}, {"No", QtumBool::No}, {"YesAndNo", QtumBool::YesAndNo}});
}

KQ_DESCRIBE(QtumToggle) {
  type.Base<Toggle>();
  type.Method("SetValue", &QtumToggle::SetValue, {"bValue"});
  type.Method("GetValue", &QtumToggle::GetValue);
}

}  // namespace kq
