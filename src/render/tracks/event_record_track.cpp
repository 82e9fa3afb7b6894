/*
 * Defines a timeline clip that only carries an event's data, and describes its fields to the
 * registry.
 */
#include "render/tracks/event_record_track.h"

#include "engine/anim/timeline/director.h"
#include "engine/base/registry/describe.h"

namespace kq {

// There is no behaviour to run, so an event takes effect only through code that reads the track's
// clips, as SkillRender::GetEvents does.
std::shared_ptr<ClipBehaviour> EventRecordAsset::CreateBehaviour(Director& director,
                                                                 const Track& track) const {
  KQ_PATCHABLE(std::shared_ptr<ClipBehaviour>, this, director, track);
  return nullptr;
}

KQ_DESCRIBE(EventRecordAsset) {
  type.InNamespace("Game.Render.Timeline");
  type.Base<Clip>();
  type.Field("eventType", &EventRecordAsset::eventType);
  type.Field("eventParam", &EventRecordAsset::eventParam);
  // A slot, not an object: it has to be resolved through a director.
  type.Field("parentObject", &EventRecordAsset::parentObject);
  type.Field("prefab", &EventRecordAsset::prefab);
  type.Field("delayPlayHitAction", &EventRecordAsset::delayPlayHitAction);
  type.Field("eventVoiceSetOn", &EventRecordAsset::eventVoiceSetOn);
  type.Field("eventVoiceSetByStr", &EventRecordAsset::eventVoiceSetByStr);
}

KQ_DESCRIBE(EventRecordTrack) {
  type.InNamespace("Game.Render.Timeline");
  DescribeTrack(type);
}

}  // namespace kq
