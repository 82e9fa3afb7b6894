/*
 * Draws bloom and vignette. The constructor of each effect names the renderer class to make for
 * it. That renderer copies the parameters to the material of its shader, then records its draws
 * from the context's source to its destination. Vignette needs one draw, while bloom goes through
 * four temporary targets first.
 */
#include "engine/gfx/post/stack_effects.h"

#include "engine/gfx/post/describe_parameter.h"

namespace vexa {
namespace {

/// Halves the bright parts again and again, then adds each level to the next larger one.
class BloomRenderer final : public PostRenderer {
 public:
  void Init() override { _shader = Shader::Find("Hidden/Bloom"); }

  void Render(PostContext& context) override {
    // Being static, the names are looked up once and not on every frame.
    static const PropertyId names[kLevels] = {"bloom0", "bloom1", "bloom2", "bloom3"};
    const auto level = [](int index) { return Target::Temporary(names[index]); };
    const auto& bloom = Settings<Bloom>();
    Material& sheet = context.Sheet(_shader);
    sheet.SetFloat("_Threshold", bloom.threshold.Get());
    sheet.SetFloat("_Intensity", bloom.intensity.Get());

    CommandBuffer& commands = context.commands;
    // For a picture 1920 wide the levels are 960, 480, 240 and 120 wide, or 480, 240, 120 and 60
    // in fast mode.
    const int firstShift = bloom.fastMode.Get() ? 2 : 1;
    for (int i = 0; i < kLevels; ++i) {
      const int shift = firstShift + i;
      commands.BorrowTemporary(names[i], context.width >> shift, context.height >> shift, context.format);
      commands.Blit(i == 0 ? context.source : level(i - 1), level(i), sheet, i == 0 ? kPick : kShrink);
    }
    // This goes from the smallest level up: 3 into 2, 2 into 1, 1 into 0. Each level must have
    // received the smaller ones before it is passed on, and level 0 ends up with them all.
    for (int i = kLevels - 1; i > 0; --i) commands.Blit(level(i), level(i - 1), sheet, kGrow);
    // The last pass needs two pictures. The blit supplies the source, so the glow comes as a
    // global texture.
    commands.SetGlobalTexture("_BloomTex", level(0));
    commands.Blit(context.source, context.destination, sheet, kCombine);
  }

 private:
  static constexpr int kLevels = 4;
  // These values are passed to Blit as pass numbers, so their order has to match the passes of the
  // shader.
  enum Pass { kPick, kShrink, kGrow, kCombine };

  Ref<Shader> _shader;
};

class VignetteRenderer final : public PostRenderer {
 public:
  void Init() override { _shader = Shader::Find("Hidden/Vignette"); }

  void Render(PostContext& context) override {
    const auto& vignette = Settings<Vignette>();
    Material& sheet = context.Sheet(_shader);
    sheet.SetFloat("_Intensity", vignette.intensity.Get());
    sheet.SetFloat("_Smoothness", vignette.smoothness.Get());
    sheet.SetColor("_Color", vignette.color.Get());
    context.commands.Blit(context.source, context.destination, sheet);
  }

 private:
  Ref<Shader> _shader;
};

}  // namespace

// The intensity defaults to 0, so a new Bloom does not run until its intensity is overridden with
// more.
Bloom::Bloom() : PostEffect(PostRegistration::With<BloomRenderer>(InjectionPoint::Stack, "Bloom")) {}

Vignette::Vignette()
    : PostEffect(PostRegistration::With<VignetteRenderer>(InjectionPoint::Stack, "Vignette")) {}

VEXA_DESCRIBE(Bloom) {
  type.Base<PostEffect>();
  DescribeParameter<&Bloom::intensity>(type, "intensity");
  DescribeParameter<&Bloom::threshold>(type, "threshold");
  DescribeParameter<&Bloom::fastMode>(type, "fastMode");
}

VEXA_DESCRIBE(Vignette) {
  type.Base<PostEffect>();
  // Writing a field also overrides it, so "intensity: 0.4" in a profile is enough to turn an
  // enabled vignette on.
  DescribeParameter<&Vignette::intensity>(type, "intensity");
  DescribeParameter<&Vignette::smoothness>(type, "smoothness");
  DescribeParameter<&Vignette::color>(type, "color");
}

}  // namespace vexa
