#pragma name Hidden/_Z81/SplitCameraBlit
#pragma depth off

uniform sampler2D _ScreenLeftTex = black;
uniform sampler2D _ScreenRightTex = black;
uniform float _SplitRatio = 0.5;

#pragma fragment
void main() {
  vec4 left = texture(_ScreenLeftTex, vec2(vUv.x / _SplitRatio, vUv.y));
  vec4 right = texture(_ScreenRightTex, vec2((vUv.x - _SplitRatio) / (1.0 - _SplitRatio), vUv.y));
  outColor = vec4(vUv.x < _SplitRatio ? left.rgb : right.rgb, 1.0);
}
