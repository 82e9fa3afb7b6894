/*
 * Computes a clip's length, keeps its events sorted by time, and describes clips, curves and
 * events to the registry. Both ways of setting events end in AddEvent, so playback can rely on
 * their order.
 */
#include "engine/anim/animation_clip.h"

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

const Importer clipImporter({".anim"}, Importer::Fields<AnimationClip>);

bool IsEarlier(const ClipEvent& a, const ClipEvent& b) {
  return a.time < b.time;
}

}  // namespace

// With a stated length of 1 and a last key at 1.5 this is 1.5. A negative stated length counts as
// 0.
float AnimationClip::Length() const {
  float length = std::max(0.0f, _statedLength);
  for (const ClipCurve& curve : _curves) length = std::max(length, curve.keys.EndTime());
  return length;
}

void AnimationClip::SetEvents(std::vector<ClipEvent> events) {
  _events.clear();
  for (ClipEvent& event : events) AddEvent(std::move(event));
}

void AnimationClip::AddEvent(ClipEvent event) {
  // The upper bound puts an event behind those of equal time, so they are sent in the order in
  // which they were added.
  const auto place = std::upper_bound(_events.begin(), _events.end(), event, IsEarlier);
  _events.insert(place, std::move(event));
}

VEXA_DESCRIBE(ClipCurve) {
  type.Constructor<>();
  type.Field("path", &ClipCurve::path);
  type.Field("component", &ClipCurve::component);
  type.Field("property", &ClipCurve::property);
  type.Field("keys", &ClipCurve::keys);
}

VEXA_DESCRIBE(ClipEvent) {
  type.Constructor<>();
  type.Field("time", &ClipEvent::time);
  type.Field("function", &ClipEvent::function);
  type.Field("text", &ClipEvent::text);
}

VEXA_DESCRIBE(AnimationClip) {
  type.Base<Asset>();
  type.Constructor<>();
  // Writing sets only the stated length, so reading may give back more than was written.
  type.Field("length", &AnimationClip::Length,
             OnObject([](AnimationClip& self, float seconds) { self._statedLength = seconds; }));
  type.Field("loop", &AnimationClip::loop);
  type.Field("curves", &AnimationClip::Curves, &AnimationClip::SetCurves);
  type.Field("events", &AnimationClip::Events, &AnimationClip::SetEvents);
  type.Method("AddEvent", &AnimationClip::AddEvent, {"clipEvent"});
}

}  // namespace vexa
