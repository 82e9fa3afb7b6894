// Blurs the main texture over _Size of its pixels. A higher _MipLevel reads a smaller copy of a texture that has
// mipmaps, and spreads the samples to match, which gives a wide blur at the same cost.
#pragma name UI/Blur
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform float _Size = 2.0;
uniform float _MipLevel = 0.0;

#pragma fragment
void main() {
  vec2 spacing = 0.5 * _Size * exp2(_MipLevel) / vec2(textureSize(_MainTex, 0));
  vec4 sum = vec4(0.0);
  for (int y = -2; y <= 2; ++y) {
    for (int x = -2; x <= 2; ++x) {
      vec4 texel = textureLod(_MainTex, vUv + vec2(x, y) * spacing, _MipLevel);
      // Weighted by alpha, so that the colour of clear pixels does not seep in.
      sum += vec4(texel.rgb, 1.0) * texel.a * float((3 - abs(x)) * (3 - abs(y)));
    }
  }
  outColor = vec4(sum.rgb / max(sum.a, 1e-4), sum.a / 81.0) * vColor;
}
