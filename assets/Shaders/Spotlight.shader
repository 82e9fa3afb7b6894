// Dims the screen but for a rectangular hole, around which an edge glows.
#pragma name UI/Spotlight
#pragma blend alpha
#pragma depth test

uniform vec4 _Color = vec4(0.0, 0.0, 0.0, 0.7);
uniform vec4 _EdgeColor = vec4(1.0, 1.0, 1.0, 1.0);
// 1 is a tenth of the screen's height.
uniform float _EdgeWidth = 0.1;
// The hole's left, right, bottom and top, as shares of the screen.
uniform vec4 _CornerParams;

#pragma fragment
void main() {
  vec2 low = _CornerParams.xz * uTargetSize.xy;
  vec2 high = _CornerParams.yw * uTargetSize.xy;
  float outside = length(max(max(low - gl_FragCoord.xy, gl_FragCoord.xy - high), 0.0));
  if (outside == 0.0) discard;

  float nearness = max(1.0 - outside / max(_EdgeWidth * 0.1 * uTargetSize.y, 0.001), 0.0);
  float glow = nearness * nearness * _EdgeColor.a;
  float alpha = mix(_Color.a, 1.0, glow);
  vec3 color = mix(_Color.rgb * _Color.a, _EdgeColor.rgb, glow) / max(alpha, 0.001);
  outColor = vec4(color, alpha) * vColor;
}
