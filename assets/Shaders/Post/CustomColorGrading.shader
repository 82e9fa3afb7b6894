#pragma name Hidden/_Z81/CustomColorGrading
#pragma depth off

uniform sampler2D _MainTex = black;
uniform vec4 _TintColor = vec4(1.0);
uniform float _Brightness = 1.0;
uniform float _Saturation = 1.0;
uniform float _Contrast = 1.0;

#pragma fragment
void main() {
  vec4 source = PixelOf(_MainTex);
  vec3 color = source.rgb * _TintColor.rgb * _Brightness;
  color = mix(vec3(Luminance(color)), color, _Saturation);
  outColor = vec4(max(mix(vec3(0.5), color, _Contrast), 0.0), source.a);
}
