// A disturbed signal: torn lines (_JitterFactor), a jolting picture (_ShakeFactor), colours that drift apart
// (_ColorDrift) and a little snow. Each runs from 0 to 1; _Intensity and the mask scale them all.
#pragma name UI/ImpulseStatic
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform sampler2D _MaskTex = white;
uniform vec4 _MaskTex_ST;
uniform float _Intensity = 1.0;
uniform float _JitterFactor = 0.0;
uniform float _ShakeFactor = 0.0;
uniform float _ColorDrift = 0.0;

#pragma fragment
// From -1 to 1, anew 24 times a second.
float Noise(vec2 place) {
  vec3 p = fract(vec3(place, floor(uTime * 24.0) + 17.0) * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z) * 2.0 - 1.0;
}

void main() {
  vec4 mask = texture(_MaskTex, vUv * _MaskTex_ST.xy + _MaskTex_ST.zw);
  float amount = _Intensity * mask.r * mask.a;
  float tear = Noise(vec2(7.0, floor(vUv.y * 64.0)));
  vec2 jolt = vec2(Noise(vec2(101.0, 3.0)), Noise(vec2(5.0, 211.0)));
  vec2 uv = vUv + 0.1 * amount * (vec2(tear * abs(tear) * _JitterFactor, 0.0) + jolt * _ShakeFactor);
  vec2 drift = vec2(0.05 * amount * _ColorDrift, 0.0);

  // Each channel brings its own alpha, so that the outline of a sprite splits too.
  vec2 red = texture(_MainTex, uv + drift).ra;
  vec2 green = texture(_MainTex, uv).ga;
  vec2 blue = texture(_MainTex, uv - drift).ba;
  float alpha = max(red.y, max(green.y, blue.y));
  vec4 color = vec4(vec3(red.x * red.y, green.x * green.y, blue.x * blue.y) / max(alpha, 1e-4), alpha);
  color.rgb += 0.08 * amount * Noise(gl_FragCoord.xy);
  outColor = color * vColor;
}
