#pragma name Hidden/_Z81/OldMovie
#pragma depth off

uniform sampler2D _MainTex = black;
uniform sampler2D _LineTex = black;
uniform sampler2D _DustTex = black;
uniform float _LineIntensity = 0.5;
uniform float _DustIntensity = 0.5;
uniform vec4 _InputTime;

#pragma fragment
void main() {
  vec4 source = PixelOf(_MainTex);
  // Scratches run along the film, so they only jump sideways.
  float line = texture(_LineTex, vec2(fract(vUv.x + _InputTime.x), vUv.y)).r;
  float dust = texture(_DustTex, fract(vUv + _InputTime.xy)).r;
  float light = Luminance(source.rgb) * (1.0 + 0.04 * _InputTime.z) +
                line * _LineIntensity * _InputTime.z + dust * _DustIntensity * _InputTime.w;
  outColor = vec4(max(light, 0.0) * vec3(1.1, 0.95, 0.72), source.a);
}
