/*
 * Checks that a canvas does no needless work: what a still screen rebuilds, uploads and allocates,
 * what one changed label costs, and how many draw calls an atlas takes. Screenful builds the
 * screen and runs it until it has settled, so a goal measures only what follows. The last goal
 * compares the canvas with the same quads drawn from one ready mesh. Drawing::Stats is global, so
 * it has to be read right after the frame in question.
 */
#include <cstdlib>

#include "engine/gfx/draw.h"
#include "engine/gfx/window.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/input/input.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "support/goal.h"

namespace vexa::bench {
namespace {

constexpr int kImages = 1000;
constexpr int kLabels = 100;

void DrawFrame() {
  StepFrame();
  Window::Present();
}

Ref<SpriteAtlas> NewAtlas() {
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 16; ++i) {
    const Ref<Texture> picture = Make<Texture>(24, 24);
    picture->SetPixels(std::vector<Color>(24 * 24, {i / 16.0f, 0.5f, 1}));
    sprites.push_back(Make<Sprite>(picture));
    sprites.back()->SetName(std::to_string(i));
  }
  return Make<SpriteAtlas>(sprites);
}

/// A grid of images from one atlas, and then labels, with the mouse over it.
struct Screenful {
  explicit Screenful(int labelCount) {
    // One thread, so that the time is that of the work and not of waiting for a free core.
    setenv("LP_NUM_THREADS", "0", 0);
    // Opened by the first screen and reused by later ones. The thread setting above gives way to
    // one already in the environment.
    if (!Window::IsOpen()) Window::Open({.headless = true});
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    root->AddComponent<GridLayout>()->SetCellSize({24, 24});
    const std::vector<Ref<Sprite>> sprites = atlas->Sprites();
    // The 16 sprites repeat: image 17 gets sprite 1.
    for (int i = 0; i < kImages; ++i) Add<Image>()->SetSprite(sprites[i % sprites.size()]);
    for (int i = 0; i < labelCount; ++i) labels.emplace_back(Add<Text>())->SetText(std::to_string(i));
    InputFeed::MoveMouse({10, 710});
    // Layout, mesh building and uploads happen in these frames, so that they do not count against
    // the goals.
    for (int frame = 0; frame < 3; ++frame) DrawFrame();
  }
  // Takes the whole screen out of the scene at once, so the next goal does not draw it too.
  ~Screenful() { DestroyNow(root); }

  template <class T>
  Ref<T> Add() {
    return SceneObject::Create("", root->GetTransform())->AddComponent<T>();
  }

  double RebuildsDuring(const std::function<void()>& work) const {
    // Relies on a graphic's version going up with each rebuild, so a graphic rebuilt twice counts
    // twice.
    const auto total = [&] {
      double sum = 0;
      for (const Ref<Graphic>& graphic : root->GetComponentsInChildren<Graphic>())
        sum += graphic->MeshVersion();
      return sum;
    };
    const double before = total();
    work();
    return total() - before;
  }

  // Atlas and root are members with initialisers, so they exist before the constructor's body uses
  // them.
  Ref<SpriteAtlas> atlas = NewAtlas();
  Ref<SceneObject> root = SceneObject::Create();
  std::vector<Ref<Text>> labels;
};

double AgainstOneBuffer() {
  // No labels, since the single prepared draw has only the atlas as its texture.
  const Screenful screen(0);
  const Draw prepared{.mesh = Make<Mesh>(), .texture = screen.atlas->GetTexture()};
  for (const Ref<Image>& image : screen.root->GetComponentsInChildren<Image>()) {
    const std::array<Vector3, 4> corners = image->GetRectTransform().WorldCorners();
    // Corners 0 and 2 lie opposite each other and so span the image's rectangle.
    prepared.mesh->AddQuad(Rect::Between(corners[0].XY(), corners[2].XY()), image->GetSprite()->Uv());
  }
  const Ref<Canvas> canvas = screen.root->GetComponent<Canvas>();
  const Ref<GridLayout> grid = screen.root->GetComponent<GridLayout>();
  const auto frame = [&](bool ofCanvas) {
    // With canvas and grid off, the yardstick's frame holds only the prepared mesh.
    canvas->SetEnabled(ofCanvas);
    grid->SetEnabled(ofCanvas);
    if (!ofCanvas) Drawing::Submit({.overlay = true}, {&prepared, 1});
    DrawFrame();
  };
  return Ratio([&] { frame(true); }, [&] { frame(false); });
}

const Goal stillMeshes("Meshes that an unchanged screen rebuilds or uploads", 0, [] {
  // The temporary screen is destroyed at the end of this statement. The sum is zero only if
  // nothing was rebuilt and nothing uploaded.
  const double rebuilds = Screenful(kLabels).RebuildsDuring(DrawFrame);
  return rebuilds + Drawing::Stats().meshUploads;
});

const Goal stillAllocations("Allocations in a frame of an unchanged screen", 0, [] {
  const Screenful screen(kLabels);
  return AllocationsOf(DrawFrame);
});

const Goal oneLabel("Meshes rebuilt when one label of 100 changes", 1, [] {
  const Screenful screen(kLabels);
  return screen.RebuildsDuring([&] {
    // Label 50 reads "50" until now, so this is a real change of text.
    screen.labels[50]->SetText("7");
    DrawFrame();
  });
});

const Goal drawCalls("Draw calls for 1,000 images from one atlas", 1, [] {
  const Screenful screen(0);
  // These are the figures of the last frame that the constructor drew.
  return Drawing::Stats().drawCalls;
});

const Goal frameCost("A frame of 1,000 images against one prepared buffer", 1.5, AgainstOneBuffer);

}  // namespace
}  // namespace vexa::bench
