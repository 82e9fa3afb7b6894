// For a target much smaller than its source: the mean of 4 x 4 taps across each of its pixels.
#pragma name _TEST/Sc
#pragma depth off

uniform sampler2D _MainTex = black;

#pragma fragment
void main() {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 16; ++i) sum += texture(_MainTex, vUv + (vec2(i % 4, i / 4) - 1.5) / (4.0 * uTargetSize));
  outColor = sum / 16.0;
}
