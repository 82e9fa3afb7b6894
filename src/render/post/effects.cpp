/*
 * Connects the settings classes to the post stack and to the type registry. Each constructor hands
 * PostEffect a registration with the renderer to use, the point in the frame where it runs and a
 * name. Each KQ_DESCRIBE block then registers the class and its parameters under string names.
 * Those strings are independent of the C++ members, so renaming a member need not, and for the
 * sake of stored profiles should not, change its string. A new effect needs both parts, besides
 * its renderer.
 */
#include "render/post/effects.h"

#include "engine/gfx/post/describe_parameter.h"
#include "render/post/effect_renderers.h"

namespace kq {
namespace {

// The part that all the descriptions share: the base, the namespace and a constructor without
// arguments. Each block calls it before it adds its parameters.
template <class Effect>
void DescribeEffect(ClassBuilder<Effect>& type) {
  // The type of `type` depends on Effect, so the word `template` is needed for the angle bracket
  // to be read as the start of an argument list.
  type.template Base<PostEffect>();
  type.InNamespace("Game.Render.PostProcessing");
  type.template Constructor<>();
}

}  // namespace

CircleDistortion::CircleDistortion()
    : PostEffect(PostRegistration::With<CircleDistortionRender>(InjectionPoint::BeforeStack,
                                                                "Custom/CircleDistortion")) {}

// The registered name is shorter than the class name, so it cannot be derived from the class.
CustomColorGrading::CustomColorGrading()
    : PostEffect(PostRegistration::With<CustomColorGradingRender>(InjectionPoint::BeforeStack,
                                                                  "Custom/ColorGrading")) {}

// Runs after the stack, so the stack's effects do not alter the fog's colour.
FogOfWar::FogOfWar()
    : PostEffect(PostRegistration::With<FogOfWarRender>(InjectionPoint::AfterStack, "Custom/FogOfWar")) {}

OldMovie::OldMovie()
    : PostEffect(PostRegistration::With<OldMovieRender>(InjectionPoint::BeforeStack, "Custom/OldMovie")) {}

RadialBlur::RadialBlur()
    : PostEffect(PostRegistration::With<RadialBlurRender>(InjectionPoint::BeforeStack, "Custom/RadialBlur")) {
}

ReverseColor::ReverseColor()
    : PostEffect(
          PostRegistration::With<ReverseColorRender>(InjectionPoint::BeforeStack, "Custom/ReverseColor")) {}

RGBDispersion::RGBDispersion()
    : PostEffect(
          PostRegistration::With<RGBDispersionRender>(InjectionPoint::BeforeStack, "Custom/RGBDispersion")) {}

ScanIn::ScanIn()
    : PostEffect(PostRegistration::With<ScanInRender>(InjectionPoint::BeforeStack, "Custom/ScanIn")) {}

// Runs before the transparent objects are drawn, which is why the pattern multiplies the opaque
// ones and leaves the transparent ones alone.
TextureGrading::TextureGrading()
    : PostEffect(PostRegistration::With<TextureGradingRender>(InjectionPoint::BeforeTransparent,
                                                              "Custom/TextureGrading")) {}

KQ_DESCRIBE(CircleDistortion) {
  DescribeEffect(type);
  // The nine single values stay described so that older profiles still find a parameter for what
  // they stored, although the renderer does not read them.
  DescribeParameter<&CircleDistortion::intensity>(type, "intensity");
  DescribeParameter<&CircleDistortion::radius>(type, "radius");
  DescribeParameter<&CircleDistortion::width>(type, "width");
  DescribeParameter<&CircleDistortion::intensity2>(type, "intensity2");
  DescribeParameter<&CircleDistortion::radius2>(type, "radius2");
  DescribeParameter<&CircleDistortion::width2>(type, "width2");
  DescribeParameter<&CircleDistortion::intensity3>(type, "intensity3");
  DescribeParameter<&CircleDistortion::radius3>(type, "radius3");
  DescribeParameter<&CircleDistortion::width3>(type, "width3");
  // These three reach the shader, and CircleDistortionPostControl writes them in each frame that
  // it drives.
  DescribeParameter<&CircleDistortion::intensityCC>(type, "intensityCC");
  DescribeParameter<&CircleDistortion::radiusCC>(type, "radiusCC");
  DescribeParameter<&CircleDistortion::widthCC>(type, "widthCC");
}

KQ_DESCRIBE(CustomColorGrading) {
  DescribeEffect(type);
  DescribeParameter<&CustomColorGrading::TintColor>(type, "TintColor");
  DescribeParameter<&CustomColorGrading::Brightness>(type, "Brightness");
  DescribeParameter<&CustomColorGrading::Saturation>(type, "Saturation");
  DescribeParameter<&CustomColorGrading::Contrast>(type, "Contrast");
}

KQ_DESCRIBE(FogOfWar) {
  DescribeEffect(type);
  DescribeParameter<&FogOfWar::FadeProgress>(type, "FadeProgress");
  // FogOfWarRender does not read this; changing it alone leaves the picture as it is, and
  // FadeProgress is what moves the fade.
  DescribeParameter<&FogOfWar::Duration>(type, "Duration");
  DescribeParameter<&FogOfWar::Origin>(type, "Origin");
  DescribeParameter<&FogOfWar::Offset>(type, "Offset");
  // The scale is in world units and the width in pixels of the recording. A scale of 2 with a
  // width of 4 makes each pixel cover half a unit.
  DescribeParameter<&FogOfWar::BlockScale>(type, "BlockScale");
  DescribeParameter<&FogOfWar::BlockWidth>(type, "BlockWidth");
  DescribeParameter<&FogOfWar::RecordingTexture>(type, "RecordingTexture");
  DescribeParameter<&FogOfWar::FogColor>(type, "FogColor");
}

KQ_DESCRIBE(OldMovie) {
  DescribeEffect(type);
  DescribeParameter<&OldMovie::lineTex>(type, "lineTex");
  DescribeParameter<&OldMovie::dustTex>(type, "dustTex");
  DescribeParameter<&OldMovie::dustIntensity>(type, "dustIntensity");
  DescribeParameter<&OldMovie::lineIntensity>(type, "lineIntensity");
  // OldMoviePostControl replaces the whole vector in each frame that it drives, so a value stored
  // in a profile does not last while that control runs.
  DescribeParameter<&OldMovie::inputTime>(type, "inputTime");
}

KQ_DESCRIBE(RadialBlur) {
  DescribeEffect(type);
  // RadialPostControl does not write this one, so it keeps the value from the profile, or the
  // default of 1, while the control drives the others.
  DescribeParameter<&RadialBlur::downSample>(type, "downSample");
  DescribeParameter<&RadialBlur::iterations>(type, "iterations");
  DescribeParameter<&RadialBlur::intensity>(type, "intensity");
  DescribeParameter<&RadialBlur::center>(type, "center");
  DescribeParameter<&RadialBlur::gradualTexture>(type, "gradualTexture");
}

KQ_DESCRIBE(ReverseColor) {
  DescribeEffect(type);
  DescribeParameter<&ReverseColor::intensity>(type, "intensity");
}

KQ_DESCRIBE(RGBDispersion) {
  DescribeEffect(type);
  DescribeParameter<&RGBDispersion::intensity>(type, "intensity");
  DescribeParameter<&RGBDispersion::direction>(type, "direction");
}

KQ_DESCRIBE(ScanIn) {
  DescribeEffect(type);
  DescribeParameter<&ScanIn::ScanProgress>(type, "ScanProgress");
  DescribeParameter<&ScanIn::CenterPosition>(type, "CenterPosition");
  // Not read by ScanInRender, which takes its position in the scan from ScanProgress alone.
  DescribeParameter<&ScanIn::Duration>(type, "Duration");
  DescribeParameter<&ScanIn::MaxDistance>(type, "MaxDistance");
  // PatternTexture and PreTexture may both be left empty; ScanInRender then binds black in their
  // place.
  DescribeParameter<&ScanIn::PatternTexture>(type, "PatternTexture");
  DescribeParameter<&ScanIn::PatternSize>(type, "PatternSize");
  DescribeParameter<&ScanIn::PatternIntensity>(type, "PatternIntensity");
  DescribeParameter<&ScanIn::GlowColor>(type, "GlowColor");
  DescribeParameter<&ScanIn::GlowWidth>(type, "GlowWidth");
  DescribeParameter<&ScanIn::PreTexture>(type, "PreTexture");
  DescribeParameter<&ScanIn::PreColor>(type, "PreColor");
}

KQ_DESCRIBE(TextureGrading) {
  DescribeEffect(type);
  // Here an empty texture is drawn as white, not black as in ScanIn.
  DescribeParameter<&TextureGrading::PatternTexture>(type, "PatternTexture");
  DescribeParameter<&TextureGrading::PatternIntensity>(type, "PatternIntensity");
  DescribeParameter<&TextureGrading::PatternColor>(type, "PatternColor");
}

}  // namespace kq
