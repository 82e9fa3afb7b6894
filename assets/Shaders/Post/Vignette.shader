#pragma name Hidden/Vignette
#pragma depth off

uniform sampler2D _MainTex = black;
uniform float _Intensity = 0.0;
uniform float _Smoothness = 0.2;
uniform vec4 _Color = vec4(0.0, 0.0, 0.0, 1.0);

#pragma fragment
void main() {
  vec4 color = PixelOf(_MainTex);
  vec2 offset = (vUv - 0.5) * (3.0 * _Intensity);
  float light = smoothstep(0.0, max(_Smoothness, 0.01), 1.0 - dot(offset, offset));
  outColor = vec4(mix(_Color.rgb, color.rgb, light), color.a);
}
