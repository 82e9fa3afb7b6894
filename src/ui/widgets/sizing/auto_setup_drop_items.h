#pragma once

#include "core/kq.h"
#include "engine/scene/component.h"

namespace kq {

/// Makes the content of the scroll view within its object as high as its items, all taken to be like the
/// first.
class AutoSetupDropItems : public Component {
 public:
  void RefreshGrid();

  float spaceTop = 0;
  float spaceBottom = 50;
};

}  // namespace kq
