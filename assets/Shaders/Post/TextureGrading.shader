#pragma name Hidden/_Z81/TextureGrading
#pragma depth off

uniform sampler2D _MainTex = black;
uniform sampler2D _PatternTex = white;
uniform vec4 _PatternColor = vec4(1.0);
uniform float _PatternIntensity = 1.0;

#pragma fragment
void main() {
  vec4 source = PixelOf(_MainTex);
  vec4 pattern = texture(_PatternTex, vUv) * _PatternColor;
  outColor = vec4(source.rgb * mix(vec3(1.0), pattern.rgb, pattern.a * _PatternIntensity), source.a);
}
