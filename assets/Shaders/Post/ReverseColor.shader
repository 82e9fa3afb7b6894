#pragma name Hidden/_Z81/ReverseColor
#pragma depth off

uniform sampler2D _MainTex = black;
uniform float _Intensity;

#pragma fragment
void main() {
  vec4 source = PixelOf(_MainTex);
  outColor = vec4(mix(source.rgb, max(1.0 - source.rgb, 0.0), _Intensity), source.a);
}
