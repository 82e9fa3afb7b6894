#pragma name Hidden/_Z81/RadialBlur
#pragma depth off

uniform sampler2D _MainTex = black;
uniform sampler2D _CurveTex = white;
// The centre, the number of samples, and the intensity.
uniform vec4 _Params = vec4(0.5, 0.5, 4.0, 0.05);

#pragma fragment
void main() {
  vec2 inwards = _Params.xy - vUv;
  // With an upper limit here the compiler unrolls the loop, and a software renderer takes every sample.
  float samples = max(floor(_Params.z), 1.0);
  float strength = _Params.w * texture(_CurveTex, vec2(min(length(inwards) * 1.4142, 0.999), 0.5)).r;
  vec2 stride = inwards * strength / samples;
  // Neighbours start their samples at different points of a stride, so that a few samples blur instead of
  // stacking copies of the picture.
  float start = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  vec4 sum = vec4(0.0);
  for (float i = 0.0; i < samples; ++i) sum += texture(_MainTex, vUv + stride * (i + start));
  outColor = sum / samples;
}
