/*
 * Times each post effect against a pass that only copies the picture, and checks that a disabled
 * effect adds no pass. DrawWith makes the given effect the only one in a shared profile and draws
 * a frame. The camera and volume behind that profile are created on first use and serve all the
 * goals. AgainstACopy builds the goals that differ only in the effect and its textures.
 */
#include "engine/gfx/post/post_volume.h"
#include "engine/gfx/post/stack_effects.h"
#include "engine/gfx/window.h"
#include "render/post/effects.h"
#include "support/goal.h"

namespace kq {
namespace {

using bench::Goal;

class CopyRender final : public PostRenderer {
  void Render(PostContext& context) override {
    context.commands.Blit(context.source, context.destination, context.Sheet(_shader));
  }

  Ref<Shader> _shader = Shader::Find("Hidden/Copy");
};

/// The yardstick: one pass that does nothing but read the picture and write it.
struct PlainCopy final : PostEffect {
  PlainCopy() : PostEffect(PostRegistration::With<CopyRender>(InjectionPoint::Stack, "Copy")) {}
};

PostProfile& Profile() {
  // Keeps one volume for the whole run, so the goals do not pile up cameras.
  static Ref<PostVolume> volume;
  if (!Window::IsOpen()) Window::Open({.headless = true});
  if (!volume) {
    const Ref<SceneObject> object = SceneObject::Create();
    object->GetTransform().SetPosition({0, 10, -10});
    object->GetTransform().LookAt({});
    object->AddComponent<Camera>()->background = Color::Gray();
    volume = object->AddComponent<PostVolume>();
  }
  return volume->Profile();
}

void DrawWith(const Ref<PostEffect>& effect) {
  // Replaces the list, so nothing remains of the effect drawn before.
  Profile().effects = {effect};
  bench::StepFrame();
  Window::Present();
}

Ref<Texture> Pattern() {
  Ref<Texture> texture = Make<Texture>(64, 64);
  // Sets every third pixel. As 64 is not a multiple of 3, the rows are offset: row 0 starts at x =
  // 0, row 1 at x = 2 and row 2 at x = 1, which makes slanted stripes.
  for (int i = 0; i < 64 * 64; i += 3) texture->SetPixel(i % 64, i / 64, Color::White());
  return texture;
}

/// With every texture that the effect can take.
template <class E>
Goal AgainstACopy(const std::string& name, void (*setUp)(E&) = nullptr) {
  // `setUp` is captured by value, because the measurement runs after this function has returned.
  // The effects are likewise made only then.
  return {name + " against a plain full-screen copy", 2, [setUp] {
            const Ref<PostEffect> copy = Make<PlainCopy>();
            const Ref<E> effect = Make<E>();
            // Null for effects that are measured with their defaults.
            if (setUp) setUp(*effect);
            return bench::Ratio([&] { DrawWith(effect); }, [&] { DrawWith(copy); });
          }};
}

const Goal disabled("Passes for a disabled effect", 0, [] {
  const Ref<RadialBlur> blur = Make<RadialBlur>();
  blur->enabled = false;
  DrawWith(blur);
  // Read right after the frame, so it counts that frame's passes alone.
  return Drawing::Stats().fullScreenPasses;
});

const Goal radialBlur("RadialBlur against a plain full-screen copy for each of its samples", 2, [] {
  const Ref<PostEffect> copy = Make<PlainCopy>();
  const Ref<RadialBlur> blur = Make<RadialBlur>();
  // Spreads the cost over the samples: with 8 iterations, a blur that takes as long as 12 copies
  // gives 1.5.
  return bench::Ratio([&] { DrawWith(blur); }, [&] { DrawWith(copy); }) / blur->iterations.Get();
});

// The set-up lambdas become plain function pointers, so they cannot capture anything.
const Goal singlePass[] = {
    AgainstACopy<CircleDistortion>("CircleDistortion"),
    AgainstACopy<CustomColorGrading>("CustomColorGrading"),
    AgainstACopy<FogOfWar>("FogOfWar", [](auto& fog) { fog.RecordingTexture.Override(Pattern()); }),
    AgainstACopy<OldMovie>("OldMovie",
                           [](auto& movie) {
                             // The effect takes two textures, and each gets a pattern of its own.
                             movie.lineTex.Override(Pattern());
                             movie.dustTex.Override(Pattern());
                           }),
    AgainstACopy<ReverseColor>("ReverseColor"),
    AgainstACopy<RGBDispersion>("RGBDispersion"),
    AgainstACopy<ScanIn>("ScanIn",
                         [](auto& scan) {
                           scan.PatternTexture.Override(Pattern());
                           scan.PreTexture.Override(Pattern());
                         }),
    AgainstACopy<TextureGrading>("TextureGrading",
                                 [](auto& grading) { grading.PatternTexture.Override(Pattern()); }),
    AgainstACopy<Vignette>("Vignette", [](auto& vignette) { vignette.intensity.Override(0.5f); }),
};

}  // namespace
}  // namespace kq
