#pragma name Hidden/_Z81/RGBDispersion
#pragma depth off

uniform sampler2D _MainTex = black;
uniform float _Intensity = 0.1;
uniform float _Direction;

#pragma vertex
void main() {
  StandardVertex();
  float angle = _Direction * 6.2831853;
  vUv2 = vec2(cos(angle), sin(angle)) * _Intensity * 0.1;
}

#pragma fragment
void main() {
  vec4 middle = PixelOf(_MainTex);
  outColor = vec4(texture(_MainTex, vUv - vUv2).r, middle.g, texture(_MainTex, vUv + vUv2).b, middle.a);
}
