#pragma once

#include "core/kq.h"
#include "engine/anim/timeline/timeline.h"

namespace kq {

/// A timed event. It does nothing while the timeline plays: SkillRender reads it and reports it.
class EventRecordAsset final : public Clip {
 public:
  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const override;

  std::string eventType = "none";
  std::string eventParam;
  SceneSlot parentObject;

  // Kept for the game; the client does not read them.
  Ref<SceneObject> prefab;
  std::string delayPlayHitAction = "0";
  bool eventVoiceSetOn = true;
  bool eventVoiceSetByStr = false;
};

class EventRecordTrack final : public TrackOf<EventRecordAsset> {};

}  // namespace kq
