/*
 * Registers the importer that reads a ".timeline" file into a Timeline, and describes to the
 * registry the fields by which the reader fills its tracks and clips.
 */
#include "engine/anim/timeline/timeline.h"

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

const Importer timelines({".timeline"}, Importer::Fields<Timeline>);

}  // namespace

double Timeline::Duration() const {
  // `length` acts as a minimum: with length 5, a clip at 4 lasting 2 gives 6, while one at 1
  // lasting 2 leaves 5.
  double end = length;
  for (const std::shared_ptr<Track>& track : tracks) {
    if (!track) continue;
    for (const Clip* clip : track->Clips()) end = std::max(end, clip->start + clip->duration);
  }
  return end;
}

VEXA_DESCRIBE(ClipState) {
  type.Struct();
  type.Field("time", &ClipState::time);
  type.Field("duration", &ClipState::duration);
  type.Field("binding", &ClipState::binding);
}

VEXA_DESCRIBE(ClipBehaviour) {}

VEXA_DESCRIBE(Clip) {
  type.Field("name", &Clip::name);
  type.Field("start", &Clip::start);
  type.Field("duration", &Clip::duration);
}

VEXA_DESCRIBE(Track) {
  type.Field("name", &Track::name);
}

VEXA_DESCRIBE(SceneSlot) {
  type.Struct();
  type.Field("name", &SceneSlot::name);
  // Lets a file write a slot as plain text, since the field reader calls Parse for a scalar.
  type.Method("Parse", [](std::string name) { return SceneSlot{std::move(name)}; }).NativeOnly();
}

VEXA_DESCRIBE(Timeline) {
  type.Base<Asset>();
  type.Field("tracks", &Timeline::tracks);
  type.Field("length", &Timeline::length);
  type.Property("duration", &Timeline::Duration);
}

}  // namespace vexa
