// Eats the picture away, from the dark parts of _DissolveTex to its bright ones, as _DissolveStrength goes from
// 0 to 1. The rim glows in _DissolveColor. _MainUvFlow moves the picture, in widths and heights a second.
#pragma name UI/Dissolve
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform vec4 _MainTex_ST;
uniform vec4 _MainColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 _MainUvFlow;
uniform sampler2D _DissolveTex = white;
uniform vec4 _DissolveTex_ST;
uniform vec4 _DissolveColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform float _DissolveWidth = 0.0;
uniform float _DissolveStrength = 0.1;
uniform sampler2D _MaskTex = white;
uniform vec4 _MaskTex_ST;

#pragma fragment
vec2 Placed(vec4 placement) {
  return vUv * placement.xy + placement.zw;
}

void main() {
  const float kSoftness = 0.02;
  vec4 color = texture(_MainTex, Placed(_MainTex_ST) + _MainUvFlow.xy * uTime) * _MainColor * vColor;
  vec4 mask = texture(_MaskTex, Placed(_MaskTex_ST));
  // The front starts so low that at strength 0 not even the rim shows.
  float front = mix(-_DissolveWidth - kSoftness, 1.0, _DissolveStrength);
  float ahead = texture(_DissolveTex, Placed(_DissolveTex_ST)).r - front;
  float rim = _DissolveWidth > 0.0 ? 1.0 - smoothstep(0.5 * _DissolveWidth, _DissolveWidth, ahead) : 0.0;
  outColor = vec4(mix(color.rgb, _DissolveColor.rgb, rim * _DissolveColor.a),
                  color.a * mask.r * mask.a * smoothstep(0.0, kSoftness, ahead));
}
