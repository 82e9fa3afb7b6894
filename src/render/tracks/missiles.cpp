/*
 * Flies a volley of missiles along Bezier curves while a timeline clip runs. When the clip starts,
 * MultiMisslesPlayable removes the old volley, draws a target and a curve for each missile from
 * seeded random numbers, and instantiates the prefab with a Missle on it. Each frame it passes the
 * clip's time and one shared flight time to the missiles, which place, turn, show or hide
 * themselves. A pause hides them; the next start or OnDestroy destroys them.
 */
#include "render/tracks/missiles.h"

#include "engine/anim/timeline/director.h"
#include "engine/base/log.h"
#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/debug_draw.h"

namespace kq {

// The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so the curve
// passes through p0 and p3 but is only drawn towards p1 and p2.
Vector3 MathUtils::Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  KQ_PATCHABLE(Vector3, p0, p1, p2, p3, t);
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

// The derivative of Bezier, cut down to its direction, which SetPos uses to point the missile
// along its way.
Vector3 MathUtils::BezierTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  KQ_PATCHABLE(Vector3, p0, p1, p2, p3, t);
  const float u = 1 - t;
  return Normalized((p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * t * u) + (p3 - p2) * (3 * t * t));
}

void Missle::OnWake() {
  KQ_PATCHABLE(void, this);
  DebugDraw::InSceneView(*this, {this, &Missle::DrawPath});
}

void Missle::Initial() {
  KQ_PATCHABLE(void, this);
  // The prefab needs at least one child. It is hidden at once and stays so until SetPos finds the
  // missile in flight.
  _content = GetTransform().Child(0).Object();
  Recovery();
}

void Missle::Recovery() {
  KQ_PATCHABLE(void, this);
  if (_content) _content->SetActive(false);
}

void Missle::SetPos(float time, float flightTime) {
  KQ_PATCHABLE(void, this, time, flightTime);
  // With a delay of 0.5 and a flight of 2 seconds, time 1.5 gives 0.5. A flight time of zero or
  // less gives 0, which hides the missile.
  const float progress = flightTime > 0 ? (time - data.delay) / flightTime : 0;
  // Tested before easing, so a curve that overshoots 1 bends the motion but does not hide the
  // missile early.
  if (progress <= 0 || progress >= 1) return Recovery();
  const float eased = data.ease.Evaluate(progress);
  // Placed before it shows, or a trail would begin at the target.
  GetTransform().SetPosition(MathUtils::Bezier(data.p0, data.p1, data.p2, data.p3, eased));
  GetTransform().SetRotation(
      Quaternion::Look(MathUtils::BezierTangent(data.p0, data.p1, data.p2, data.p3, eased)));
  if (_content) _content->SetActive(true);
}

void Missle::DrawPath() const {
  KQ_PATCHABLE(void, this);
  DebugDraw::color = Color::Green();
  DebugDraw::Line(data.p0, data.p1);
  DebugDraw::color = Color::Red();
  DebugDraw::Line(data.p3, data.p2);
  DebugDraw::color = Color::Yellow();
  constexpr int segments = 40;
  const auto point = [&](int k) {
    // The cast comes before the division, which in whole numbers would give 0 for each k below 40.
    return MathUtils::Bezier(data.p0, data.p1, data.p2, data.p3, static_cast<float>(k) / segments);
  };
  for (int k = 0; k < segments; ++k) DebugDraw::Line(point(k), point(k + 1));
}

std::shared_ptr<ClipBehaviour> MultiMisslesAsset::CreateBehaviour(Director& director,
                                                                  const Track& track) const {
  KQ_PATCHABLE(std::shared_ptr<ClipBehaviour>, this, director, track);
  const Ref<Transform> from = BoundAs<Transform>(director.Resolve(startTransform));
  const Ref<Transform> to = BoundAs<Transform>(director.Resolve(endTransform));
  if (from && to && misslePrefab) return std::make_shared<MultiMisslesPlayable>(*this, from, to);
  Log::Error("CreatePlayable and parameters null");
  return nullptr;
}

void MultiMisslesPlayable::OnPlay(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  // An end without children would leave RandomOffset nothing to choose from.
  if (!_start || !_end || _end->ChildCount() == 0 || !_clip.misslePrefab) return;
  DestoryMissles();
  // The order matters from here: RandomOffset picks from _ends, and CreateMissles reads the data
  // that it lays down.
  InitialEnds();
  RandomOffset();
  CreateMissles();
}

void MultiMisslesPlayable::OnFrame(const ClipState& state) {
  KQ_PATCHABLE(void, this, state);
  // Takes the launch gaps off the clip's length. For 3 missiles at 0.5 seconds in a clip of 3,
  // each flies 3 - 0.5 * 2 = 2 seconds, and the last, launched at 1, lands at 3.
  const float flight =
      static_cast<float>(state.duration) - _clip.interval * (static_cast<float>(_missles.size()) - 1);
  for (std::size_t i = 0; i < _missles.size(); ++i) {
    if (_missles[i]) _missles[i]->SetPos(static_cast<float>(state.time), flight);
  }
}

void MultiMisslesPlayable::OnPause() {
  KQ_PATCHABLE(void, this);
  // The last missile arrives just as the clip ends, and no frame is processed there to hide it.
  for (std::size_t i = 0; i < _missles.size(); ++i) {
    if (_missles[i]) _missles[i]->Recovery();
  }
}

void MultiMisslesPlayable::OnDestroy() {
  KQ_PATCHABLE(void, this);
  DestoryMissles();
}

void MultiMisslesPlayable::DestoryMissles() {
  KQ_PATCHABLE(void, this);
  // The list is emptied before the first missile is destroyed, so _missles never holds destroyed
  // ones.
  for (const Ref<Missle>& missle : std::exchange(_missles, {})) {
    if (missle) DestroyNow(missle->Object());
  }
}

void MultiMisslesPlayable::InitialEnds() {
  KQ_PATCHABLE(void, this);
  _ends = _end->CopyChildren();
}

void MultiMisslesPlayable::RandomOffset() {
  KQ_PATCHABLE(void, this);
  // Each missile draws its target, then `out`, then `in`. Another order or an extra draw would
  // change the volley that a seed gives.
  Random::Seed(_clip.seed);
  _missleDatas.clear();
  for (int i = 0; i < _clip.missleCount; ++i) {
    const int index = Random::Range(0, static_cast<int>(_ends.size()));
    const Vector3 out = Random::InsideUnitSphere() * _clip.offsetSize.x;
    const Vector3 in = Random::InsideUnitSphere();
    Transform& target = *_ends[index];
    // Start and target are turned to face each other, so that z in their own space points at the
    // other one. The absolute z below then puts p1 ahead of the start and p2 on the near side of
    // the target. Both transforms stay turned.
    _start->LookAt(target.Position());
    target.LookAt(_start->Position());
    // The points are fixed in world space now, so a target that moves later is not followed. The
    // initializers must keep the order in which MissleData declares its fields.
    _missleDatas.push_back({.p0 = _start->Position(),
                            .p3 = target.Position(),
                            .p1 = _start->TransformPoint({out.x, out.y, std::abs(out.z)}),
                            .p2 = target.TransformPoint({in.x, in.y, _clip.offsetSize.y * std::abs(in.z)}),
                            .delay = _clip.interval * static_cast<float>(i),
                            .ease = _clip.ease,
                            .extIndex = index});
  }
}

void MultiMisslesPlayable::CreateMissles() {
  KQ_PATCHABLE(void, this);
  for (int i = 0; i < _clip.missleCount; ++i) InstantiateMissle(i);
}

Ref<Missle> MultiMisslesPlayable::InstantiateMissle(int index) {
  KQ_PATCHABLE(Ref<Missle>, this, index);
  const MissleData& data = _missleDatas.at(index);
  // Listed at once, so that it is destroyed even if its template turns out to have no child.
  Ref<Missle> missle =
      _missles.emplace_back(Instantiate(*_clip.misslePrefab, _ends[data.extIndex])->AddComponent<Missle>());
  missle->data = data;
  missle->Initial();
  return missle;
}

KQ_DESCRIBE(MathUtils) {
  type.InNamespace("Game.Utils.Math");
  type.Method("Bezier", &MathUtils::Bezier, {"p0", "p1", "p2", "p3", "t"});
  type.Method("BezierTangent", &MathUtils::BezierTangent, {"p0", "p1", "p2", "p3", "t"});
}

KQ_DESCRIBE(MissleData) {
  type.InNamespace("Game.Render.Object");
  type.Struct();
  type.Field("p0", &MissleData::p0);
  type.Field("p3", &MissleData::p3);
  type.Field("p1", &MissleData::p1);
  type.Field("p2", &MissleData::p2);
  type.Field("delay", &MissleData::delay);
  type.Field("ease", &MissleData::ease);
  type.Field("extIndex", &MissleData::extIndex);
}

KQ_DESCRIBE(Missle) {
  type.InNamespace("Game.Render.Object");
  type.Base<Component>();
  type.Field("data", &Missle::data);
  type.Method("Initial", &Missle::Initial);
  type.Method("Recovery", &Missle::Recovery);
  type.Method("SetPos", &Missle::SetPos, {"time", "flightTime"});
}

KQ_DESCRIBE(MultiMisslesAsset) {
  type.Base<Clip>();
  type.Field("startTransform", &MultiMisslesAsset::startTransform);
  type.Field("endTransform", &MultiMisslesAsset::endTransform);
  type.Field("misslePrefab", &MultiMisslesAsset::misslePrefab);
  type.Field("missleCount", &MultiMisslesAsset::missleCount);
  type.Field("interval", &MultiMisslesAsset::interval);
  type.Field("offsetSize", &MultiMisslesAsset::offsetSize);
  type.Field("ease", &MultiMisslesAsset::ease);
  type.Field("seed", &MultiMisslesAsset::seed);
}

KQ_DESCRIBE(MultiMisslesTrack) {
  DescribeTrack(type);
}

// Names only the base; the ends, the curves and the missiles are working state and are not
// described.
KQ_DESCRIBE(MultiMisslesPlayable) {
  type.Base<ClipBehaviour>();
}

}  // namespace kq
