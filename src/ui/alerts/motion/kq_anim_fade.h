#pragma once

#include "core/kq.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace kq {

/// Remembers the fade that runs on its object.
class KQAnimFadeAttach final : public Component {
 public:
  Ref<Tween> currentTweener;
};

/// Fades an object's canvas group in real time. A fade that is under way completes first. With a duration of
/// 0 the alpha is set at once and nothing calls back. `ease` is the number of an Ease.
class KQAnimFade {
 public:
  KQAnimFade() = delete;

  static void ShowFadeOut(const Ref<SceneObject>& go, Action<> finishCallBack = nullptr,
                          float duration = 0.5f, int ease = 0);
  static void ShowFadeIn(const Ref<SceneObject>& go, Action<> finishCallBack = nullptr, float duration = 0.5f,
                         int ease = 0);
};

}  // namespace kq
