#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace vexa {

class Director;
class Track;

/// What a clip's behaviour is told, in seconds of game time.
struct ClipState {
  /// Since the clip's start.
  double time = 0;
  double duration = 0;
  /// What the director binds to the clip's track.
  Ref<EngineObject> binding;
};

/// What one clip does during one playing of its timeline. What a hook throws is logged.
class ClipBehaviour {
 public:
  virtual ~ClipBehaviour() = default;

  /// The clip becomes active.
  virtual void OnPlay(const ClipState&) {}
  /// Each frame while it is active.
  virtual void OnFrame(const ClipState&) {}
  /// It is no longer active, perhaps because the director stops.
  virtual void OnPause() {}
  /// The director has stopped; this is the last hook.
  virtual void OnDestroy() {}
};

/// A stretch of a track, as the timeline's file gives it. All directors of the timeline share it.
class Clip {
 public:
  virtual ~Clip() = default;

  /// Called whenever a director starts afresh. Null makes the clip do nothing.
  virtual std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const = 0;

  std::string name;
  double start = 0;
  double duration = 1;
};

class Track {
 public:
  virtual ~Track() = default;

  virtual std::vector<const Clip*> Clips() const = 0;

  /// What a director's `bindings` call the track.
  std::string name;
};

/// A track that takes clips of one class.
template <class C>
class TrackOf : public Track {
 public:
  std::vector<const Clip*> Clips() const final {
    std::vector<const Clip*> present;
    for (const std::shared_ptr<C>& clip : clips) {
      if (clip) present.push_back(clip.get());
    }
    return present;
  }

  std::vector<std::shared_ptr<C>> clips;
};

/// The whole description of a TrackOf.
template <class T>
void DescribeTrack(ClassBuilder<T>& type) {
  type.template Base<Track>();
  type.Field("clips", &T::clips);
}

/// Stands in a clip for an object of a scene: the director's `references` say which.
struct SceneSlot {
  std::string name;
};

/// A ".timeline" file: tracks of clips, played by a Director.
class Timeline final : public Asset {
 public:
  /// The end of the last clip, or `length` if that is later.
  double Duration() const;

  /// An entry may be null.
  std::vector<std::shared_ptr<Track>> tracks;
  double length = 0;
};

}  // namespace vexa
