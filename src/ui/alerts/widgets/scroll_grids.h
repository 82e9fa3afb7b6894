#pragma once

#include "core/kq.h"
#include "engine/ui/controls/scroll_view.h"

// Components beside a scroll view whose content is a grid.
namespace kq {

/// After a drag, glides sideways to the nearest cell. It knows the cells that were there when it woke.
class AutoCenterChild final : public Component, public DragHandler {
 public:
  using OnCenterHandler =
      Callback<"AutoCenterChild.OnCenterHandler", void(int childIndex, const Ref<SceneObject>& centerChild),
               "childIndex, centerChild">;

  /// The content's x that puts the nearest child in place, a tie going to the earlier one. Raises onCenter
  /// if that child exists.
  float FindClosestPos(float currentPos);

  void OnDrag(const PointerEventPtr& eventData) override;
  void OnEndDrag(const PointerEventPtr& eventData) override;

  /// The share of the remaining way that a second would cover.
  float centerSpeed = 9;
  /// At the end of the drag, before the glide.
  EventOf<OnCenterHandler> onCenter;

 private:
  void OnWake() override;
  void OnLateFrame() override;

  Ref<ScrollView> _scrollView;
  Ref<Transform> _content;
  Ref<Transform> _grid;
  std::vector<float> _childrenPos{0};
  float _targetPos = 0;
  bool _centering = false;
};

/// Makes the content as long as its grid's lines, when it starts and whenever asked.
class ScrollGridAutoSetup final : public Component {
 public:
  void RefreshGrid();

  bool isHorizontal = false;
  /// Room after the last line.
  float spaceEnd = 20;
  /// Asks for a refresh in the next frame.
  bool refreshGrid = false;

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kq
