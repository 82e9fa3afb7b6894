#pragma once

#include "core/kq.h"
#include "engine/ui/text/text.h"

namespace kq {

/// An outline of eight copies around a circle, which stays whole where four would show gaps.
class BetterOutline : public Shadow {
 public:
  void ModifyMesh(MeshBuilder& mesh) override;

 private:
  bool HasFancyText() const;
};

}  // namespace kq
