/*
 * Runs the toolkit's share of each frame from one shared Frame, which holds the running canvases
 * and the graphics waiting for new meshes. QueueRebuild fills the dirty list, Update alternates
 * layouts and mesh rebuilds until it is empty or the passes run out, and Submit then hands over
 * the draws. Raycast puts the same canvases in order of depth and returns the first hit from the
 * front.
 */
#include "engine/ui/ui_frame.h"

#include <tuple>

#include "engine/base/immortal.h"
#include "engine/gfx/layers.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_contents.h"
#include "engine/ui/layout/layout.h"

namespace vexa {
namespace {

/// The greater is nearer to the viewer.
using Depth = std::tuple<bool, float, int, int, float, std::size_t>;

struct Frame {
  /// The running ones in the order of enabling, which settles ties.
  std::vector<Canvas*> canvases;
  // Raycast's working list, kept here so that its memory is reused.
  std::vector<std::pair<Depth, Canvas*>> byDepth;

  // Ids and not pointers, since a graphic may be gone by the time its turn comes.
  std::vector<ObjectId> dirty;
  std::vector<ObjectId> working;
  /// Those that marked themselves while they were being rebuilt.
  std::vector<ObjectId> dirtyNextFrame;
  const Graphic* rebuilding = nullptr;
};

Frame& State() {
  return Immortal<Frame>();
}

// Canvases for which this is false are passed over by both Submit and Raycast.
bool SortsOnItsOwn(const Canvas& canvas) {
  return canvas.OverrideSorting() || canvas.IsRoot();
}

// A nested canvas takes camera, layer and position from its root but keeps its own sorting order.
// Its sorting layer is the root's only when it names none.
DrawOrder OrderOf(const Canvas& canvas) {
  const Canvas& root = canvas.Root();
  const Ref<Camera> camera = root.ViewCamera();
  return {
      .overlay = !camera,
      .camera = camera,
      .layer = root.Object().Layer(),
      .sortingRank = SortingLayers::RankOf((canvas.SortingLayer().empty() ? root : canvas).SortingLayer()),
      .sortingOrder = canvas.SortingOrder(),
      .position = camera ? root.GetTransform().Position() : Vector3()};
}

}  // namespace

// Add and QueueRebuild both call this, so the exchange keeps the callbacks from being registered
// twice.
void UiFrame::Join() {
  static bool joined = false;
  if (std::exchange(joined, true)) return;
  FrameLoop::On(Phase::Input).Add([] {
    AdvanceInput();
    FitCanvases();
    EventSystem::Current().Update();
  });
  FrameLoop::On(Phase::Layout).Add([] {
    Frame& frame = State();
    frame.dirty.insert(frame.dirty.end(), frame.dirtyNextFrame.begin(), frame.dirtyNextFrame.end());
    frame.dirtyNextFrame.clear();
    Update();
    Submit();
  });
}

void UiFrame::Add(Canvas& canvas) {
  Join();
  State().canvases.push_back(&canvas);
}

void UiFrame::Remove(Canvas& canvas) {
  std::erase(State().canvases, &canvas);
}

// A graphic that marks itself during its own rebuild waits for the next frame, or it would use up
// every pass of this one.
void UiFrame::QueueRebuild(Graphic& graphic) {
  Join();
  Frame& frame = State();
  (frame.rebuilding == &graphic ? frame.dirtyNextFrame : frame.dirty).push_back(graphic.Id());
}

void UiFrame::Update() {
  static bool updating = false;
  // A call from inside a layout or a rebuild returns at once. The guard below resets the flag even
  // when something throws.
  if (std::exchange(updating, true)) return;
  const ScopeExit done([] { updating = false; });
  FitCanvases();
  // A rebuild may dirty others, as when a font's texture grows. What never settles goes on next frame.
  constexpr int kMostPasses = 4;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    // Layouts go first because they may dirty graphics, so the list is judged empty only after
    // they ran.
    Layout::RebuildDirty();
    if (State().dirty.empty()) break;
    RebuildMeshes();
  }
}

void UiFrame::FitCanvases() {
  // By index, since the hook of a resized rectangle may switch canvases.
  const std::vector<Canvas*>& canvases = State().canvases;
  for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->Fit();
}

void UiFrame::RebuildMeshes() {
  Frame& frame = State();
  // `working` is empty here, so the swap leaves `dirty` free to take new entries while the loop
  // runs.
  frame.working.swap(frame.dirty);
  for (const ObjectId id : frame.working) {
    auto* graphic = static_cast<Graphic*>(id.Find());
    // The flag falls before the rebuild, so a graphic queued twice is rebuilt once: its second
    // entry finds the flag down.
    if (!graphic || !std::exchange(graphic->_meshDirty, false) || !graphic->IsRunning()) continue;
    frame.rebuilding = graphic;
    Guarded([&] { graphic->RebuildMesh(); });
  }
  frame.rebuilding = nullptr;
  frame.working.clear();
}

void UiFrame::Submit() {
  const std::vector<Canvas*>& canvases = State().canvases;
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas& canvas = *canvases[i];
    if (SortsOnItsOwn(canvas)) Guarded([&] { Drawing::Submit(OrderOf(canvas), canvas._contents->Draws()); });
  }
}

RaycastHit UiFrame::Raycast(Vector2 screenPoint, const SceneObject* ignored) {
  // Borrowed, so that a filter may cast a ray of its own.
  std::vector<std::pair<Depth, Canvas*>> byDepth = std::move(State().byDepth);
  const ScopeExit giveBack([&] { State().byDepth = std::move(byDepth); });
  byDepth.clear();
  for (Canvas* canvas : State().canvases) {
    if (!SortsOnItsOwn(*canvas) || !FindRunning<GraphicRaycaster>(canvas->Object())) continue;
    const DrawOrder order = OrderOf(*canvas);
    if (order.camera && !order.camera->IsRunning()) continue;
    const float cameraOrder = order.camera ? order.camera->order : 0;
    const float distance = order.camera ? canvas->Root().PlaneDistance() : 0;
    // Compared from left to right: overlays beat cameras, then the higher camera order, layer rank
    // and sorting order win. Distance is negated so that 5 beats 10. The running number lets the
    // later canvas win a tie and, being unique, keeps pointers from being compared.
    byDepth.emplace_back(
        Depth{order.overlay, cameraOrder, order.sortingRank, order.sortingOrder, -distance, byDepth.size()},
        canvas);
  }
  // Sorting through reverse iterators puts the greatest depth, the nearest canvas, first.
  std::sort(byDepth.rbegin(), byDepth.rend());
  for (const auto& [depth, canvas] : byDepth) {
    const Ref<Camera> camera = canvas->ViewCamera();
    if (Graphic* hit = canvas->_contents->Raycast(screenPoint, camera, ignored)) return {hit, camera};
  }
  return {};
}

}  // namespace vexa
