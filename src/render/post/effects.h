#pragma once

#include "core/kq.h"
#include "engine/gfx/post/post_effect.h"

// The settings of the client's own full-screen effects. Their shaders are in assets/Shaders/Post.
namespace kq {

/// Up to four rings that spread from the centre of the screen and bend the picture.
class CircleDistortion final : public PostEffect {
 public:
  CircleDistortion();

  // Older profiles store these. They are not drawn.
  Overridable<float> intensity{this};
  Overridable<float> radius{this};
  Overridable<float> width{this};
  Overridable<float> intensity2{this};
  Overridable<float> radius2{this};
  Overridable<float> width2{this};
  Overridable<float> intensity3{this};
  Overridable<float> radius3{this};
  Overridable<float> width3{this};

  // One ring in each component, in heights of the screen.
  Overridable<Vector4> intensityCC{this};
  Overridable<Vector4> radiusCC{this};
  Overridable<Vector4> widthCC{this};
};

class CustomColorGrading final : public PostEffect {
 public:
  CustomColorGrading();

  Overridable<Color> TintColor{this, Color::White()};
  Overridable<float> Brightness{this, 1};
  Overridable<float> Saturation{this, 1};
  Overridable<float> Contrast{this, 1};
};

/// Covers the parts of the map that the recording does not reveal; FogMap says how it is read.
class FogOfWar final : public PostEffect {
 public:
  FogOfWar();

  Overridable<float> FadeProgress{this};
  /// For whoever animates the fade.
  Overridable<float> Duration{this, 1};
  Overridable<Vector2> Origin{this};
  Overridable<Vector2> Offset{this};
  Overridable<float> BlockScale{this, 1};
  Overridable<int> BlockWidth{this, 4};
  Overridable<Ref<Texture>> RecordingTexture{this};
  Overridable<Color> FogColor{this, Color::Black()};
};

/// Sepia, with scratches and dust where their textures are red.
class OldMovie final : public PostEffect {
 public:
  OldMovie();

  Overridable<Ref<Texture>> lineTex{this};
  Overridable<Ref<Texture>> dustTex{this};
  Overridable<float> dustIntensity{this, 0.5f};
  Overridable<float> lineIntensity{this, 0.5f};
  /// x and y shift the textures; z and w, from -1 to 1, make the scratches and the dust dark or bright.
  Overridable<Vector4> inputTime{this};
};

/// Smears the picture away from a centre.
class RadialBlur final : public PostEffect {
 public:
  RadialBlur();

  /// From 1 to 4.
  Overridable<int> downSample{this, 1};
  /// From 1 to 8.
  Overridable<int> iterations{this, 4};
  /// The length of the smear, as a share of the way to the centre.
  Overridable<float> intensity{this, 0.05f};
  Overridable<Vector2> center{this, {0.5f, 0.5f}};
  /// Its red scales the smear, from the centre at the left to the corners at the right.
  Overridable<Ref<Texture>> gradualTexture{this};
};

class ReverseColor final : public PostEffect {
 public:
  ReverseColor();

  Overridable<float> intensity{this};
};

/// Moves red one way and blue the other.
class RGBDispersion final : public PostEffect {
 public:
  RGBDispersion();

  /// 1 is a tenth of the screen.
  Overridable<float> intensity{this, 0.1f};
  /// In full turns, anticlockwise from the right.
  Overridable<float> direction{this};
};

/// Reveals the world in a sphere that grows from a point, with a glowing rim.
class ScanIn final : public PostEffect {
 public:
  ScanIn();

  Overridable<float> ScanProgress{this};
  Overridable<Vector3> CenterPosition{this};
  /// For whoever animates the scan.
  Overridable<float> Duration{this, 1};
  Overridable<float> MaxDistance{this, 10};
  /// Lies on the ground, `PatternSize` units wide, and frays the rim.
  Overridable<Ref<Texture>> PatternTexture{this};
  Overridable<float> PatternSize{this, 6};
  Overridable<float> PatternIntensity{this};
  Overridable<Color> GlowColor{this, Color::White()};
  /// As a share of `MaxDistance`.
  Overridable<float> GlowWidth{this, 0.00001f};
  /// What the screen shows where the scan has not yet been.
  Overridable<Ref<Texture>> PreTexture{this};
  Overridable<Color> PreColor{this, Color::White()};
};

/// Multiplies the opaque objects by a pattern that is stretched over the screen.
class TextureGrading final : public PostEffect {
 public:
  TextureGrading();

  Overridable<Ref<Texture>> PatternTexture{this};
  Overridable<float> PatternIntensity{this, 1};
  Overridable<Color> PatternColor{this, Color::White()};
};

}  // namespace kq
