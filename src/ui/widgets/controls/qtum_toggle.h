#pragma once

#include "core/kq.h"
#include "engine/ui/controls/toggle.h"

namespace kq {

enum class QtumBool { Yes, No, YesAndNo };

/// A toggle with a third, mixed state, in which it counts as on. Its marks are the objects
/// "Background/Checkmark" and "Background/Qtummark"; neither shows before the first SetValue.
class QtumToggle : public Toggle {
 public:
  /// Always raises onValueChanged: twice when the on-state ends as it was.
  void SetValue(QtumBool bValue);
  /// What was set last. Clicks do not change it.
  QtumBool GetValue() const;

 private:
  void OnWake() override;
  void ShowMarks(bool tick, bool mixed);

  QtumBool _bValue = QtumBool::Yes;
};

}  // namespace kq
