/*
 * Turns the current settings of each effect into inputs of its shader and draws the result. The
 * shared path is Init, which looks the shader up, then Render, which takes the sheet for that
 * shader, has the subclass fill it through SetProperties and blits source to destination. Two
 * effects put a step in front of that Render: the fog asks the camera for a depth texture, and the
 * radial blur swaps the source for a reduced copy. The property names are a contract with the
 * shaders, so a rename has to be made on both sides.
 */
#include "render/post/effect_renderers.h"

#include "render/post/effects.h"
#include "render/post/fog_map.h"

namespace kq {
namespace {

// Gives a definite texture for each draw, so a setting that is cleared does not leave the previous
// texture on the sheet, as it would with SetIfPresent.
Texture& Or(const Overridable<Ref<Texture>>& texture, Texture& otherwise) {
  return texture.Get() ? *texture.Get() : otherwise;
}

/// Without a texture the sheet keeps the one it had.
void SetIfPresent(Material& sheet, PropertyId name, const Overridable<Ref<Texture>>& texture) {
  if (texture.Get()) sheet.SetTexture(name, texture.Get());
}

}  // namespace

void EffectRender::Init() {
  KQ_PATCHABLE(void, this);
  _shader = Shader::Find(_shaderName);
}

void EffectRender::Render(PostContext& context) {
  KQ_PATCHABLE(void, this, context);
  if (!_shader) return;
  Material& sheet = context.Sheet(_shader);
  // An override gets just the sheet and the camera. Work that needs the commands or the targets
  // has to go into Render, as in RadialBlurRender.
  SetProperties(sheet, context.camera);
  context.commands.Blit(context.source, context.destination, sheet);
}

void CircleDistortionRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  // Reads the three CC vectors alone. The same component of each belongs to one ring, so x of all
  // three describes the first.
  const auto& settings = Settings<CircleDistortion>();
  sheet.SetVector("_Intensity", settings.intensityCC.Get());
  sheet.SetVector("_Radius", settings.radiusCC.Get());
  sheet.SetVector("_Width", settings.widthCC.Get());
}

void CustomColorGradingRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  const auto& settings = Settings<CustomColorGrading>();
  sheet.SetColor("_TintColor", settings.TintColor.Get());
  sheet.SetFloat("_Brightness", settings.Brightness.Get());
  sheet.SetFloat("_Saturation", settings.Saturation.Get());
  sheet.SetFloat("_Contrast", settings.Contrast.Get());
}

void FogOfWarRender::Render(PostContext& context) {
  KQ_PATCHABLE(void, this, context);
  // Set before the base draws, because the matrix that FogMap writes turns clip positions into
  // world ones, and that takes a depth for each pixel. Nothing here clears the flag again.
  context.camera.depthTexture = true;
  EffectRender::Render(context);
}

void FogOfWarRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  const auto& settings = Settings<FogOfWar>();
  // Designated initialisers have to keep the order in which FogMap declares its fields. An Origin
  // of (10, 20) with an Offset of (-2, 3) puts the corner at (8, 23).
  const FogMap map{.recording = settings.RecordingTexture.Get(),
                   .color = settings.FogColor.Get(),
                   .corner = settings.Origin.Get() + settings.Offset.Get(),
                   .blockWidth = settings.BlockWidth.Get(),
                   .blockScale = settings.BlockScale.Get(),
                   .progress = settings.FadeProgress.Get()};
  map.WriteTo(sheet, camera);
}

void OldMovieRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  const auto& settings = Settings<OldMovie>();
  SetIfPresent(sheet, "_LineTex", settings.lineTex);
  SetIfPresent(sheet, "_DustTex", settings.dustTex);
  sheet.SetFloat("_DustIntensity", settings.dustIntensity.Get());
  sheet.SetFloat("_LineIntensity", settings.lineIntensity.Get());
  sheet.SetVector("_InputTime", settings.inputTime.Get());
}

void RadialBlurRender::Render(PostContext& context) {
  KQ_PATCHABLE(void, this, context);
  // The base tests this too, but testing it here avoids borrowing a target and copying into it
  // when nothing would be drawn.
  if (!_shader) return;
  static const PropertyId blurRT = "blurRT";
  // The floor of 1 keeps a setting of 0 from dividing by zero below. The division is between
  // integers: 1921 by 1080 at 2 gives 960 by 540.
  const int downSample = std::max(Settings<RadialBlur>().downSample.Get(), 1);
  context.commands.BorrowTemporary(blurRT, context.width / downSample, context.height / downSample,
                                   context.format);
  context.commands.Copy(context.source, Target::Temporary(blurRT));
  // The base blits from context.source, so this is what makes the blur read the reduced copy. The
  // destination stays as it was.
  context.source = Target::Temporary(blurRT);
  EffectRender::Render(context);
}

void RadialBlurRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  const auto& settings = Settings<RadialBlur>();
  const auto [x, y] = settings.center.Get();
  // RadialPostControl writes its iterations unchecked, so the range is enforced here: 0 becomes 1
  // and 12 becomes 8.
  const int iterations = std::clamp(settings.iterations.Get(), 1, 8);
  sheet.SetVector("_Params", {x, y, static_cast<float>(iterations), settings.intensity.Get()});
  SetIfPresent(sheet, "_CurveTex", settings.gradualTexture);
}

void ReverseColorRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  sheet.SetFloat("_Intensity", Settings<ReverseColor>().intensity.Get());
}

void RGBDispersionRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  const auto& settings = Settings<RGBDispersion>();
  sheet.SetFloat("_Direction", settings.direction.Get());
  sheet.SetFloat("_Intensity", settings.intensity.Get());
}

void ScanInRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  const auto& settings = Settings<ScanIn>();
  sheet.SetMatrix("_ClipToWorld", camera.WorldToClip().Inverse());
  sheet.SetTexture("_PreTex", Or(settings.PreTexture, Texture::Black()));
  sheet.SetTexture("_PatternTex", Or(settings.PatternTexture, Texture::Black()));
  sheet.SetColor("_PreColor", settings.PreColor.Get());
  sheet.SetColor("_GlowColor", settings.GlowColor.Get());
  // The shader sees only x, y, z and w, so the order matters: size, intensity, glow width,
  // progress. The glow width is a share of the distance sent below, so 0.1 with a distance of 10
  // is 1 world unit.
  sheet.SetVector("_PatternParams", {settings.PatternSize.Get(), settings.PatternIntensity.Get(),
                                     settings.GlowWidth.Get(), settings.ScanProgress.Get()});
  sheet.SetVector("_PosAndDistance", WithW(settings.CenterPosition.Get(), settings.MaxDistance.Get()));
}

void TextureGradingRender::SetProperties(Material& sheet, Camera& camera) {
  KQ_PATCHABLE(void, this, sheet, camera);
  const auto& settings = Settings<TextureGrading>();
  // White is the neutral factor for an effect that multiplies, so without a pattern only the
  // colour and the intensity count.
  sheet.SetTexture("_PatternTex", Or(settings.PatternTexture, Texture::White()));
  sheet.SetColor("_PatternColor", settings.PatternColor.Get());
  sheet.SetFloat("_PatternIntensity", settings.PatternIntensity.Get());
}

}  // namespace kq
