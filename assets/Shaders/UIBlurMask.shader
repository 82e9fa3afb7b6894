// Blurs the main texture over _Size of its pixels where the mask is white, and leaves it sharp where the mask
// is black or clear.
#pragma name UI/BlurMask
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform sampler2D _MaskTex = white;
uniform float _Size = 2.0;

#pragma fragment
void main() {
  const int kSamples = 24;
  const float kGoldenAngle = 2.39996;
  vec4 mask = texture(_MaskTex, vUv);
  vec2 reach = _Size * mask.r * mask.a / vec2(textureSize(_MainTex, 0));
  // A spiral covers the disc evenly at any radius.
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kSamples; ++i) {
    float angle = float(i) * kGoldenAngle;
    float radius = sqrt((float(i) + 0.5) / float(kSamples));
    vec4 texel = textureLod(_MainTex, vUv + vec2(cos(angle), sin(angle)) * radius * reach, 0.0);
    sum += vec4(texel.rgb, 1.0) * texel.a;
  }
  outColor = vec4(sum.rgb / max(sum.a, 1e-4), sum.a / float(kSamples)) * vColor;
}
