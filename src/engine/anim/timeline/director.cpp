/*
 * Plays a timeline by turning the spans of its clips into calls of their behaviours. Play builds a
 * Graph of these and subscribes Advance, which moves the time on and has the Graph show it; Pause
 * only unsubscribes, while Stop also ends the Graph and goes back to 0. Hooks and listeners may
 * call back into the director at any point, so its state is settled before they run, and the Graph
 * is held by whoever walks it.
 */
#include "engine/anim/timeline/director.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace vexa {
namespace {

/// Sums of frame times fall a hair short of the round numbers at which clips start.
constexpr double kSlack = 1e-6;

}  // namespace

/// The behaviours of one playing. Whoever walks it holds it, since a hook may end it.
struct Director::Graph {
  // Start and duration are copies, so an edited clip counts only after Rebuild. The shared track
  // stays alive for BindingOf even if the timeline is replaced.
  struct Node {
    std::shared_ptr<Track> track;
    double start;
    double duration;
    std::shared_ptr<ClipBehaviour> behaviour;
    bool active = false;
  };

  explicit Graph(Director& director) : duration(director.Duration()) {
    for (const std::shared_ptr<Track>& track : director.timeline->tracks) {
      for (const Clip* clip : track ? track->Clips() : std::vector<const Clip*>()) {
        Node node{track, clip->start, clip->duration};
        Guarded([&] { node.behaviour = clip->CreateBehaviour(director, *track); });
        if (node.behaviour) nodes.push_back(std::move(node));
      }
    }
  }

  /// With `held`, the clips that last to the end stay active there.
  void Show(const Director& director, double time, bool held) {
    // Slack on both bounds keeps clips that meet from overlapping: at 0.9999999 a clip from 0 to 1
    // is over and one from 1 to 2 has begun. Held at the time 1, the first would still be active.
    const auto covers = [&](const Node& node) {
      return time + kSlack >= node.start && time + (held ? -kSlack : kSlack) < node.start + node.duration;
    };
    // A clip that ends lets go before the next one takes over.
    for (Node& node : nodes) {
      if (!covers(node)) Leave(node);
    }
    for (Node& node : nodes) {
      // Asked again for each node, since the hooks of an earlier one may have ended the graph.
      if (ended || !covers(node)) continue;
      const ClipState state{std::max(0.0, time - node.start), node.duration, director.BindingOf(*node.track)};
      // Marked active before the hook: if OnPlay ends the graph, Leave still calls OnPause, and
      // the check below skips OnFrame.
      if (!std::exchange(node.active, true)) Guarded([&] { node.behaviour->OnPlay(state); });
      if (node.active) Guarded([&] { node.behaviour->OnFrame(state); });
    }
  }

  static void Leave(Node& node) {
    if (std::exchange(node.active, false)) Guarded([&] { node.behaviour->OnPause(); });
  }

  void LeaveAll() {
    for (Node& node : nodes) Leave(node);
  }

  void End() {
    ended = true;
    LeaveAll();
    for (Node& node : nodes) Guarded([&] { node.behaviour->OnDestroy(); });
  }

  double duration;
  std::vector<Node> nodes;
  bool ended = false;
};

void Director::OnEnable() {
  if (playOnWake) Play();
}

void Director::Play() {
  if (_state == PlayState::Playing || !timeline || !Object().IsActive() || IsDying()) return;
  // A paused director still has its graph, whose active clips go on without a second OnPlay.
  if (!_graph) _graph = std::make_shared<Graph>(*this);
  _state = PlayState::Playing;
  _advancing = FrameLoop::On(Phase::Animation).Subscribe({this, &Director::Advance});
  played.RaiseGuarded(Ref(this));
}

void Director::Pause() {
  if (_state != PlayState::Playing) return;
  _state = PlayState::Paused;
  _advancing.Cancel();
}

void Director::Stop() {
  // State, time and graph are all reset before a hook runs, so a hook may call Play and start from
  // 0, and a nested Stop does nothing.
  if (std::exchange(_state, PlayState::Stopped) == PlayState::Stopped) return;
  _advancing.Cancel();
  _time = 0;
  _shownFirstFrame = false;
  if (const std::shared_ptr<Graph> graph = std::move(_graph)) graph->End();
  stopped.RaiseGuarded(Ref(this));
}

void Director::Rebuild() {
  if (!_graph || !timeline) return;
  const std::shared_ptr<Graph> old = std::move(_graph);
  old->End();
  // The hooks of the old graph may have stopped or restarted the director, so everything is
  // checked again.
  if (!_graph && _state != PlayState::Stopped && timeline) _graph = std::make_shared<Graph>(*this);
}

void Director::Advance() {
  const std::shared_ptr<Graph> graph = _graph;
  if (!graph) return Stop();
  if (std::exchange(_shownFirstFrame, true)) _time += Time::Delta();

  const bool atEnd = _time + kSlack >= graph->duration;
  if (atEnd && endBehaviour == EndBehaviour::None) return Stop();
  // A length of 0 cannot be wrapped, so such a timeline holds instead of looping.
  const bool loops = atEnd && endBehaviour == EndBehaviour::Loop && graph->duration > 0;
  // The slack can bring the end a hair early: 1.9999999 of 2 is raised to 2 and wraps to 0 instead
  // of staying near the end, while 2.03 gives 0.03.
  if (atEnd) _time = loops ? std::fmod(std::max(_time, graph->duration), graph->duration) : graph->duration;
  // Otherwise a clip that covers both the end and the start would get no new OnPlay for the next
  // round.
  if (loops) graph->LeaveAll();
  graph->Show(*this, _time, atEnd && !loops);
}

void Director::Bind(const Track& track, Ref<EngineObject> object) {
  _boundInCode[&track] = std::move(object);
}

Ref<EngineObject> Director::BindingOf(const Track& track) const {
  // A binding made in code goes before one by name, even when its object is null.
  if (const auto bound = _boundInCode.find(&track); bound != _boundInCode.end()) return bound->second;
  const auto named = bindings.find(track.name);
  return named == bindings.end() ? nullptr : named->second;
}

Ref<EngineObject> Director::Resolve(const SceneSlot& slot) const {
  const auto found = references.find(slot.name);
  return found == references.end() ? nullptr : found->second;
}

VEXA_DESCRIBE(PlayState) {
  type.Values(
      {{"Stopped", PlayState::Stopped}, {"Playing", PlayState::Playing}, {"Paused", PlayState::Paused}});
}

VEXA_DESCRIBE(EndBehaviour) {
  type.Values({{"None", EndBehaviour::None}, {"Hold", EndBehaviour::Hold}, {"Loop", EndBehaviour::Loop}});
}

VEXA_DESCRIBE(WrapMode) {
  type.Values({{"Default", WrapMode::Default}, {"Loop", WrapMode::Loop}});
}

VEXA_DESCRIBE(Director) {
  type.Base<Component>();
  type.Field("timeline", &Director::timeline);
  type.Field("playOnWake", &Director::playOnWake);
  type.Field("endBehaviour", &Director::endBehaviour);
  type.Field("bindings", &Director::bindings);
  type.Field("references", &Director::references);
  type.Property("state", &Director::State);
  type.Property("time", &Director::CurrentTime);
  type.Property("duration", &Director::Duration);
  type.Event("played", &Director::played);
  type.Event("stopped", &Director::stopped);
  type.Method("Play", &Director::Play);
  type.Method("Pause", &Director::Pause);
  type.Method("Stop", &Director::Stop);
  type.Method("Rebuild", &Director::Rebuild);
  // Binds by name, so a binding made in code for such a track still wins.
  type.Method("Bind", OnObject([](Director& self, const std::string& track, Ref<EngineObject> bound) {
                self.bindings[track] = bound;
              }),
              {"track", "bound"});
  // A CameraShot resolves its slot when its behaviour is made, so for it this must come before the
  // first Play or be followed by Rebuild.
  type.Method("Refer", OnObject([](Director& self, const std::string& slot, Ref<EngineObject> target) {
                self.references[slot] = target;
              }),
              {"slot", "target"});
}

}  // namespace vexa
